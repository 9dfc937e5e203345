library(testthat)
library(wetgas)

test_check("wetgas")
