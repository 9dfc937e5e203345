# The library's catalogue, read when the package is loaded: the package
# keeps no copy of the properties, their units or the input pairs.

.wg <- new.env(parent = emptyenv())

.onLoad <- function(libname, pkgname) {
  cat <- .Call(C_wg_catalog)
  props <- data.frame(code = seq_along(cat$name) - 1L, name = cat$name,
                      description = cat$description, unit_si = cat$unit_si,
                      unit_ip = cat$unit_ip, stringsAsFactors = FALSE)
  .wg$properties <- props
  .wg$codes <- stats::setNames(props$code, props$name)
  # The quantities a state is given by: the inputs of the pairs, named in
  # lower case ("tdb", "rh", ...), in property code order.
  used <- sort(unique(c(cat$pair_a, cat$pair_b)))
  .wg$inputs <- stats::setNames(used, tolower(props$name[used + 1L]))
  a <- tolower(props$name[cat$pair_a + 1L])
  b <- tolower(props$name[cat$pair_b + 1L])
  .wg$pairs <- data.frame(code = seq_along(a) - 1L, a = a, b = b, stringsAsFactors = FALSE)
  # The pair code of each ordered pair of inputs. A pair the library lists
  # twice, with its inputs exchanged (TDB_W and W_TDB), fixes the same
  # state: the first code serves both orders.
  pair_of <- integer()
  for (i in seq_along(a)) {
    if (is.na(pair_of[paste(b[i], a[i])])) pair_of[paste(a[i], b[i])] <- i - 1L
  }
  .wg$pair_of <- pair_of
  .wg$outputs <- data.frame(code = seq_along(cat$output_name) - 1L, name = cat$output_name,
                            description = cat$output_description,
                            unit_si = cat$output_unit_si, unit_ip = cat$output_unit_ip,
                            stringsAsFactors = FALSE)
  .wg$enum <- .Call(C_wg_codes)
}

wg_properties <- function() {
  .wg$properties
}

wg_pairs <- function() {
  .wg$pairs
}

wg_process_outputs <- function() {
  .wg$outputs
}

wg_version <- function() {
  .Call(C_wg_version)
}
