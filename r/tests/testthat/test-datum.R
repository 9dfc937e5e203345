test_that("IP takes the ASHRAE datum and SI the library's, unless one is named", {
  ip <- function(...) wg_props(c("HM", "SM", "W"), tdb = 95, twb = 75, units = "IP", ...)
  expect_identical(bits(unlist(ip())), bits(unlist(ip(datum = "ashrae"))))
  expect_false(identical(bits(ip()$HM), bits(ip(datum = "library")$HM)))
  # The datum moves enthalpies and entropies, not the state.
  expect_identical(bits(ip()$W), bits(ip(datum = "library")$W))
  si <- function(...) wg_props("HM", tdb = 30, rh = 0.5, ...)
  expect_identical(bits(si()), bits(si(datum = "library")))
  # An enthalpy given in a datum fixes the state that has it in that datum.
  h <- ip()$HM
  expect_equal(wg_props("TDB", hm = h, w = ip()$W, units = "IP"), 95, tolerance = 1e-9)
  expect_error(si(datum = "ASHRAE 2021"), class = "wetgas_invalid_argument")
  expect_match(capture.output(print(wg_state(tdb = 95, twb = 75, units = "IP")))[1L],
               "(IP, ashrae datum)", fixed = TRUE)
})
