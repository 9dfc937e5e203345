# The processes give what the library's process calls give; these check the
# binding: the forms and their parameters, vectors, datum and failures.

test_that("each form of a process is the library's process, over vectors", {
  outs <- wg_process_outputs()
  coil <- wg_process("coil", list(tdb = 27, twb = 19.5), leaving = list(tdb = 13, twb = 12.5),
                     flow = 1)
  expect_identical(names(coil), outs$name)
  expect_equal(coil$KW, -20.1, tolerance = 0.01)
  two <- wg_process("coil", list(tdb = c(27, 30), twb = 19.5), adp = 11, bypass = 0.1, flow = 2)
  one <- wg_process("coil", list(tdb = 30, twb = 19.5), adp = 11, bypass = 0.1, flow = 2)
  expect_identical(bits(unlist(two[2L, ])), bits(unlist(one)))
  heat <- wg_process("heat", list(tdb = 10, rh = 0.5), tdb = 30)
  expect_identical(heat$TDB, 30)
  expect_true(is.nan(heat$BYPASS))               # an output that does not apply
  load <- wg_process("heat", list(tdb = 10, rh = 0.5), load = heat$HEAT * 2, flow = 2)
  expect_equal(load$TDB, 30, tolerance = 1e-9)
  expect_equal(wg_process("spray", list(tdb = 35, rh = 0.2), rh = 0.6)$RH, 0.6, tolerance = 1e-9)
  expect_equal(wg_process("steam", list(tdb = 0, rh = 0.5), steam_t = 100, w = 0.0035)$W, 0.0035,
               tolerance = 1e-12)
  expect_true(wg_process("fan", list(tdb = 20, rh = 0.5), dp = 0.01, efficiency = 0.7)$TDB > 20)
  mixed <- wg_process("mix", list(list(tdb = 35, twb = 24), list(tdb = 24, rh = 0.5)),
                      flows = c(1, 3))
  expect_true(mixed$TDB > 24 && mixed$TDB < 35)
  r <- wg_process("recovery", list(tdb = -5, rh = 0.8), exhaust = list(tdb = 22, rh = 0.4),
                  sensible = 0.75, latent = 0.6, flow = 1, exhaust_flow = 0.9)
  expect_true(r$supply$TDB > -5 && r$exhaust$TDB < 22)
  # IP's ASHRAE datum moves the enthalpies, not the heat.
  a <- wg_process("heat", list(tdb = 50, rh = 0.5), tdb = 86, units = "IP")
  l <- wg_process("heat", list(tdb = 50, rh = 0.5), tdb = 86, units = "IP", datum = "library")
  expect_identical(bits(a$HEAT), bits(l$HEAT))
  expect_false(identical(bits(a$HM), bits(l$HM)))
})

test_that("a process that cannot be carried out names what failed", {
  e <- tryCatch(wg_process("coil", list(tdb = 27, twb = 19.5), adp = 11, bypass = c(0.1, 10)),
                error = function(e) e)
  expect_s3_class(e, "wetgas_out_of_range")
  expect_identical(list(e$index, e$input), list(2L, "bypass"))
  expect_match(conditionMessage(e), "at index 2: bypass = 10 is outside 0 to 1", fixed = TRUE)
  e <- tryCatch(wg_process("coil", list(tdb = 27, twb = 19.5), adp = 30, bypass = 0.1),
                error = function(e) e)
  expect_identical(e$input, NA_character_)
  expect_identical(conditionMessage(e), paste("the process cannot be carried out:", e$sentence))
  out <- wg_process("coil", list(tdb = c(27, 27, NA), twb = 19.5), adp = c(11, 30, 11),
                    bypass = 0.1, errors = "na")
  expect_identical(attr(out, "codes"), c(0L, 4L, NA))
  expect_identical(is.na(out$TDB), c(FALSE, TRUE, TRUE))
  bad <- list(
    list(quote(wg_process("boil", list(tdb = 20, rh = 0.5))), "process must be one of"),
    list(quote(wg_process("coil", list(tdb = 20, rh = 0.5), adp = 11)), "coil takes adp and bypass"),
    list(quote(wg_process("mix", list(list(tdb = 20, rh = 0.5)), flows = c(1, 2))), "one flow per state"),
    list(quote(wg_process("heat", c(tdb = 20, rh = 0.5), tdb = 30)), "must be a list of two inputs"))
  for (case in bad) {
    e <- tryCatch(eval(case[[1L]]), error = function(e) e)
    expect_s3_class(e, "wetgas_invalid_argument")
    expect_match(conditionMessage(e), case[[2L]], fixed = TRUE)
  }
})

test_that("a data.frame of input columns is a state", {
  df <- data.frame(tdb = c(27, 30), twb = c(19.5, 21))
  expect_identical(bits(unlist(wg_process("heat", df, tdb = 35))),
                   bits(unlist(wg_process("heat", list(tdb = c(27, 30), twb = c(19.5, 21)),
                                          tdb = 35))))
})
