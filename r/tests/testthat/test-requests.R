# The shared table of requests (tests/requests/requests.txt, with the C
# call's answers): every pair, SI and IP, both datums, inputs out of range,
# states that do not exist, unknown names. The package must give the C
# call's result code and bits, and for a failure its reason and the input
# it concerns. Two kinds of request are the C interface's alone: a NaN
# input, which is missing data here (NA, no error), and a property named by
# its code in digits ("19"), which the C text call takes and the package,
# which takes names, refuses as it refuses any other unknown name.

read_requests <- function(path) {
  lines <- grep("^#", readLines(path, encoding = "UTF-8"), value = TRUE, invert = TRUE)
  f <- do.call(rbind, strsplit(lines, "\t", fixed = TRUE))
  data.frame(pair = as.integer(f[, 1L]), a_name = tolower(f[, 2L]), a = as.numeric(f[, 3L]),
             b_name = tolower(f[, 4L]), b = as.numeric(f[, 5L]), p = as.numeric(f[, 6L]),
             prop = f[, 7L], units = f[, 8L], datum = f[, 9L], code = as.integer(f[, 10L]),
             reason = as.integer(f[, 11L]), input = as.integer(f[, 12L]), bits = f[, 16L],
             stringsAsFactors = FALSE)
}

test_that("the package gives the C call's codes, bits, reasons and inputs", {
  path <- Sys.getenv("WETGAS_REQUESTS")
  skip_if(path == "", "WETGAS_REQUESTS names no table of requests")
  req <- read_requests(path)
  expect_gt(nrow(req), 0L)
  named <- toupper(trimws(req$prop)) %in% wg_properties()$name
  missing <- is.na(req$a) | is.na(req$b) | is.na(req$p)
  for (i in seq_len(nrow(req))) {
    r <- req[i, ]
    what <- paste(unlist(r[1:9]), collapse = " ")
    args <- list(r$prop, r$a, r$b, p = r$p, units = r$units, datum = r$datum)
    names(args)[2:3] <- c(r$a_name, r$b_name)
    got <- tryCatch(do.call(wg_props, args), wetgas_error = function(e) e)
    if (missing[i]) {
      expect_identical(got, NA_real_, label = what)
    } else if (!named[i]) {
      expect_s3_class(got, "wetgas_invalid_argument")
      expect_match(conditionMessage(got), "unknown property", fixed = TRUE)
    } else if (r$code == 0L) {
      expect_identical(bits(got), bits(from_hex(r$bits)), label = what)
    } else {
      expect_identical(got$code, r$code, label = what)
      expect_identical(got$reason, r$reason, label = what)
      input <- switch(as.character(r$input), "2" = r$a_name, "3" = r$b_name, "4" = "p",
                      NA_character_)
      expect_identical(got$input, input, label = what)
      if (r$input == 5L) expect_identical(got$property, toupper(trimws(r$prop)), label = what)
    }
  }
  # The same requests as vectors, one call per pair, units and datum: the
  # batch path gives the same bits.
  ok <- named & !missing & req$code == 0L
  groups <- split(which(ok), paste(req$pair, req$units, req$datum)[ok])
  for (rows in groups) {
    r <- req[rows[1L], ]
    args <- list(toupper(trimws(req$prop[rows])), req$a[rows], req$b[rows], p = req$p[rows],
                 units = r$units, datum = r$datum)
    names(args)[2:3] <- c(r$a_name, r$b_name)
    out <- as.matrix(do.call(wg_props, args))
    expect_identical(bits(out[cbind(seq_along(rows), seq_along(rows))]),
                     bits(from_hex(req$bits[rows])), label = paste(r$pair, r$units, r$datum))
  }
})
