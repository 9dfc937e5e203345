# The shared table of requests (tests/bindings/requests.c writes it, with
# the C calls' answers): every pair, SI and IP, both datums, a pressure, an
# altitude and the default pressure, states that fail, and missing inputs.

read_requests <- function(path) {
  lines <- grep("^#", readLines(path), value = TRUE, invert = TRUE)
  fields <- strsplit(lines, " ", fixed = TRUE)
  m <- (length(fields[[1L]]) - 7L) %/% 2L
  cols <- function(k) vapply(fields, `[`, "", k)
  list(units = as.integer(cols(1L)), datum = as.integer(cols(2L)), pair = as.integer(cols(3L)),
       kind = cols(4L), a = from_hex(cols(5L)), b = from_hex(cols(6L)), pz = from_hex(cols(7L)),
       codes = matrix(as.integer(unlist(lapply(fields, `[`, 8L + 2L * (seq_len(m) - 1L)))),
                      ncol = m, byrow = TRUE),
       values = matrix(from_hex(unlist(lapply(fields, `[`, 9L + 2L * (seq_len(m) - 1L)))),
                       ncol = m, byrow = TRUE))
}

test_that("the binding gives the C call's bits and codes for every request", {
  path <- Sys.getenv("WETGAS_REQUESTS")
  skip_if(path == "", "WETGAS_REQUESTS names no table of requests")
  req <- read_requests(path)
  props <- wg_properties()$name
  expect_equal(ncol(req$codes), length(props))
  pairs <- wg_pairs()
  groups <- split(seq_along(req$pair), paste(req$units, req$datum, req$pair, req$kind))
  for (rows in groups) {
    r <- rows[1L]
    args <- list()
    args[[pairs$a[req$pair[r] + 1L]]] <- req$a[rows]
    args[[pairs$b[req$pair[r] + 1L]]] <- req$b[rows]
    if (req$kind[r] != "default") args[[req$kind[r]]] <- req$pz[rows]
    units <- c("SI", "IP")[req$units[r] + 1L]
    datum <- c("library", "ashrae")[req$datum[r] + 1L]
    out <- do.call(wg_props, c(list(props), args,
                               list(units = units, datum = datum, errors = "na")))
    codes <- attr(out, "codes")
    values <- as.matrix(out)
    what <- sprintf("pair %d, %s, %s datum, %s", req$pair[r], units, datum, req$kind[r])
    missing <- is.na(req$a[rows]) | is.na(req$b[rows]) | is.na(req$pz[rows])
    # Missing data: no value, no code, no error.
    expect_true(all(is.na(values[missing, ])), label = what)
    expect_true(all(is.na(codes[missing, ])), label = what)
    given <- !missing
    expect_identical(unname(codes[given, , drop = FALSE]),
                     req$codes[rows[given], , drop = FALSE], label = what)
    ok <- req$codes[rows[given], , drop = FALSE] == 0L
    expect_identical(bits(values[given, , drop = FALSE][ok]),
                     bits(req$values[rows[given], , drop = FALSE][ok]), label = what)
  }
})
