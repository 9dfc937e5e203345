test_that("a failure is a wetgas_error with the first failed element", {
  e <- tryCatch(wg_props(c("W", "HM"), tdb = c(20, 25, 30, 35), rh = c(0.5, 50, 0.5, 3)),
                error = function(e) e)
  expect_s3_class(e, c("wetgas_out_of_range", "wetgas_error", "error", "condition"),
                  exact = TRUE)
  expect_identical(e$code, 4L)
  expect_identical(e$index, 2L)
  expect_identical(c(e$count, e$total), c(2L, 4L))
  expect_identical(e$inputs, list(tdb = 25, rh = 50, p = 1.01325))
  expect_identical(e$property, NA_character_)
  # The library's reason and its sentence, as the C call gives them.
  expect_true(e$reason > 0L)
  expect_true(nchar(e$sentence) > 0L)
  expect_identical(e$input, "rh")
  expect_match(conditionMessage(e), paste0("no state at index 2: rh = 50 is outside 0 to 2 (a ",
                                           "fraction, not a percentage) (tdb = 25 \u00b0C, ",
                                           "rh = 50, p = 1.01325 bar)"), fixed = TRUE)
  expect_match(conditionMessage(e), "2 of 4 states failed", fixed = TRUE)
})

test_that("errors = \"na\" gives NA where a value failed and the codes beside", {
  out <- wg_props(c("W", "CPW"), tdb = c(20, 25, -60), rh = c(0.5, 50, 0.5), errors = "na")
  expect_identical(is.na(as.matrix(out)), matrix(c(FALSE, TRUE, FALSE, FALSE, TRUE, TRUE), 3L,
                                                 dimnames = list(NULL, c("W", "CPW"))))
  expect_identical(unname(attr(out, "codes")), matrix(c(0L, 4L, 0L, 0L, 4L, 4L), 3L))
  one <- wg_props("W", tdb = c(20, 25), rh = c(0.5, 50), errors = "na")
  expect_identical(attr(one, "codes"), c(0L, 4L))
})

test_that("a property that fails on a fixed state is named", {
  # Liquid water is not taken below -40 degC; the state itself is fixed.
  e <- tryCatch(wg_props(c("W", "CPW"), tdb = -60, rh = 0.5), error = function(e) e)
  expect_s3_class(e, "wetgas_out_of_range")
  expect_identical(e$property, "CPW")
  expect_match(conditionMessage(e), "^CPW \\(heat capacity of liquid water\\) cannot be evaluated")
  expect_identical(is.na(wg_state(tdb = -60, rh = 0.5)$CPW), TRUE)
})

test_that("a failure names the input it concerns, with its range where it is outside", {
  cases <- list(
    list(quote(wg_props("W", tdb = 400, rh = 0.5)), "tdb", "tdb = 400 \u00b0C is outside -100 to 372 \u00b0C"),
    list(quote(wg_props("W", tdb = 20, w = -1)), "w", "w = -1 kg/kg is below 0 kg/kg"),
    list(quote(wg_props("W", tdb = 20, rh = 0.5, p = 60)), "p", "p = 60 bar is outside 0 to 50 bar"),
    list(quote(wg_props("W", tdb = 800, rh = 0.5, units = "IP")), "tdb",
         "tdb = 800 \u00b0F is outside -148 to 701.6 \u00b0F"),
    # Within its own range: the state's failure, in the library's words.
    list(quote(wg_props("W", tdb = 20, twb = 25)), "twb", "p = 1.01325 bar: the wet-bulb"))
  for (case in cases) {
    e <- tryCatch(eval(case[[1L]]), error = function(e) e)
    expect_s3_class(e, "wetgas_out_of_range")
    expect_identical(e$input, case[[2L]])
    expect_match(conditionMessage(e), case[[3L]], fixed = TRUE)
  }
})

test_that("an altitude out of range fails as the standard atmosphere does", {
  e <- tryCatch(wg_props("W", tdb = 20, rh = 0.5, z = c(0, 20000)), error = function(e) e)
  expect_s3_class(e, "wetgas_out_of_range")
  expect_identical(list(e$index, e$input), list(2L, "z"))
  expect_identical(e$inputs, list(tdb = 20, rh = 0.5, z = 20000))
  expect_match(conditionMessage(e), "no state at index 2: z = 20000 m is outside -500 to 10000 m",
               fixed = TRUE)
  e2 <- tryCatch(wg_pz(c(0, 20000)), error = function(e) e)
  expect_identical(c(e2$code, e2$reason, e2$index), c(e$code, e$reason, 2L))
  expect_identical(attr(wg_tz(c(0, 20000), errors = "na"), "codes"), c(0L, 4L))
})
