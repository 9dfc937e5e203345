test_that("a state holds every property of the catalogue, printed with units", {
  s <- wg_state(tdb = 30, twb = 20, p = 1.01325)
  props <- wg_properties()
  expect_identical(names(s), props$name)
  expect_identical(bits(s$RH), bits(wg_props("RH", tdb = 30, twb = 20, p = 1.01325)))
  printed <- capture.output(print(s))
  expect_match(printed[1L], "tdb = 30 \u00b0C, twb = 20 \u00b0C, p = 1.01325 bar (SI, library datum)",
               fixed = TRUE)
  expect_length(printed, nrow(props) + 1L)
  expect_match(printed[props$code[props$name == "HM"] + 2L], "kJ/kg +enthalpy of humid air")
  ip <- capture.output(print(wg_state(tdb = 86, twb = 68, units = "IP")))
  expect_match(ip[props$code[props$name == "HM"] + 2L], "Btu/lb", fixed = TRUE)
})

test_that("a state that cannot be fixed, or more than one, is refused", {
  expect_error(wg_state(tdb = 20, twb = 25), class = "wetgas_out_of_range")
  expect_error(wg_state(tdb = c(20, 25), rh = 0.5), class = "wetgas_invalid_argument")
  expect_error(wg_state(tdb = NA, rh = 0.5), class = "wetgas_invalid_argument")
})
