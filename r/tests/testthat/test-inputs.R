test_that("inputs recycle as base R recycles, in any order and case", {
  t <- c(10, 20, 30, 40)
  one <- vapply(t, function(x) wg_props("HM", tdb = x, rh = 0.5, p = 1.01325), 0)
  expect_identical(bits(wg_props("HM", tdb = t, rh = 0.5, p = 1.01325)), bits(one))
  expect_identical(bits(wg_props("hm", RH = 0.5, Tdb = t, p = 1.01325)), bits(one))
  expect_identical(bits(wg_props("HM", tdb = t, rh = c(0.5, 0.5), p = 1.01325)), bits(one))
  expect_warning(out <- wg_props("HM", tdb = t, rh = c(0.5, 0.5, 0.5)),
                 "not a multiple of shorter")
  expect_length(out, 4L)
  expect_identical(wg_props("HM", tdb = numeric(), rh = 0.5), numeric())
  expect_identical(nrow(wg_props(c("W", "HM"), tdb = numeric(), rh = 0.5)), 0L)
})

test_that("NA and NaN in give NA out, and the other states their own values", {
  t <- c(10, NA, 30, NaN)
  p <- c(1.01325, 1.01325, NA, 1.01325)
  out <- wg_props(c("W", "HM"), tdb = t, rh = 0.5, p = p)
  expect_true(is.data.frame(out))
  expect_identical(names(out), c("W", "HM"))
  expect_identical(is.na(out$W), c(FALSE, TRUE, TRUE, TRUE))
  expect_identical(bits(out$HM[1L]), bits(wg_props("HM", tdb = 10, rh = 0.5, p = 1.01325)))
  expect_identical(is.na(wg_props("W", tdb = 20, rh = 0.5, z = c(0, NA))), c(FALSE, TRUE))
  expect_identical(wg_pz(c(0, NA))[2L], NA_real_)
})

test_that("the default pressure is the standard atmosphere at sea level", {
  for (units in c("SI", "IP")) {
    t <- if (units == "SI") 25 else 77
    expect_identical(bits(wg_props("W", tdb = t, rh = 0.5, units = units)),
                     bits(wg_props("W", tdb = t, rh = 0.5, p = wg_pz(0, units), units = units)))
    expect_identical(bits(wg_props("W", tdb = t, rh = 0.5, units = units)),
                     bits(wg_props("W", tdb = t, rh = 0.5, z = 0, units = units)))
  }
})

test_that("calls the package cannot make are invalid arguments, saying why", {
  bad <- list(
    list(quote(wg_props("ENTHALPY", tdb = 20, rh = 0.5)), "unknown property \"ENTHALPY\""),
    list(quote(wg_props("HM", tdb = 20, humidity = 0.5)), "unknown input humidity"),
    list(quote(wg_props("HM", tdb = 20)), "exactly two inputs"),
    list(quote(wg_props("HM", tdb = 20, rh = 0.5, w = 0.01)), "exactly two inputs"),
    list(quote(wg_props("HM", tdb = 20, TDB = 21)), "tdb is given twice"),
    list(quote(wg_props("HM", tdew = 10, w = 0.01)), "no input pair takes"),
    list(quote(wg_props("HM", tdb = 20, rh = 0.5, p = 1, z = 0)), "p or the altitude z"),
    list(quote(wg_props("HM", tdb = "20", rh = 0.5)), "tdb must be a numeric vector"),
    list(quote(wg_props("HM", 20, 0.5)), "inputs are named"),
    list(quote(wg_props("HM", tdb = 20, rh = 0.5, units = "metric")), "units must be"),
    list(quote(wg_props("HM", tdb = 20, rh = 0.5, threads = -1)), "threads must be"),
    list(quote(wg_props(character(), tdb = 20, rh = 0.5)), "character vector"))
  for (case in bad) {
    e <- tryCatch(eval(case[[1L]]), error = function(e) e)
    expect_s3_class(e, "wetgas_invalid_argument")
    expect_s3_class(e, "wetgas_error")
    expect_identical(e$code, 1L)
    expect_match(conditionMessage(e), case[[2L]], fixed = TRUE)
  }
})
