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
  expect_match(conditionMessage(e), paste0("no state at index 2 with tdb = 25 \u00b0C, rh = 50, ",
                                           "p = 1.01325 bar: ", e$sentence), fixed = TRUE)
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

test_that("an altitude out of range fails as the standard atmosphere does", {
  e <- tryCatch(wg_props("W", tdb = 20, rh = 0.5, z = c(0, 20000)), error = function(e) e)
  expect_s3_class(e, "wetgas_out_of_range")
  expect_identical(e$index, 2L)
  expect_identical(e$inputs, list(tdb = 20, rh = 0.5, z = 20000))
  expect_match(conditionMessage(e), "no pressure at index 2 for the altitude z = 20000 m: ")
  e2 <- tryCatch(wg_pz(c(0, 20000)), error = function(e) e)
  expect_identical(c(e2$code, e2$reason, e2$index), c(e$code, e$reason, 2L))
  expect_identical(attr(wg_tz(c(0, 20000), errors = "na"), "codes"), c(0L, 4L))
})
