# One state with every property, and the standard atmosphere.

wg_state <- function(..., units = "SI", datum = NULL) {
  call <- sys.call()
  req <- request(list(...), units, datum, call)
  if (req$n != 1L) refuse("wg_state takes one state; wg_props takes vectors", call = call)
  if (req$missing) refuse("a missing input (NA) fixes no state", call = call)
  codes <- .wg$codes
  result <- evaluate(req, codes, 1L)
  if (result$codes[1L, "P"] != 0L) stop(failure(req, result, call))
  structure(as.list(result$values[1L, ]), class = "wetgas_state",
            codes = result$codes[1L, ], units = if (req$flag == 0L) "SI" else "IP",
            datum = if (req$datum == .wg$enum[["datum_ashrae"]]) "ashrae" else "library",
            label = describe_state(req, 1L))
}

print.wetgas_state <- function(x, ...) {
  props <- .wg$properties
  flag <- if (attr(x, "units") == "SI") 0L else 1L
  codes <- attr(x, "codes")
  values <- unlist(x)
  shown <- ifelse(codes == 0L, formatC(values, digits = 6, format = "g"), "-")
  unit <- if (flag == 0L) props$unit_si else props$unit_ip
  note <- ifelse(codes == 0L, "", sprintf("  [%s]", vapply(codes, function(code) {
    .error_class[code]
  }, "")))
  cat(sprintf("wetgas state: %s (%s, %s datum)\n", attr(x, "label"), attr(x, "units"),
              attr(x, "datum")))
  lines <- paste0("  ", format(props$name, width = 5), " ", format(shown, width = 12, justify = "right"),
                  "  ", format(unit, width = 13), " ", props$description, note)
  cat(lines, sep = "\n")
  invisible(x)
}

atmosphere <- function(which, what, z, units, errors, call) {
  flag <- units_flag(units, call)
  if (!is_input_vector(z)) refuse("z must be a numeric vector of altitudes", call = call)
  z <- as.double(z)
  out <- .Call(C_wg_atmosphere, which, ifelse(is.na(z), 0, z), flag)
  values <- out[[1L]]
  codes <- out[[2L]]
  values[is.na(z)] <- NA_real_
  codes[is.na(z)] <- NA_integer_
  failed <- which(!is.na(codes) & codes != 0L)
  if (length(failed) && errors == "raise") {
    i <- failed[1L]
    again <- .Call(C_wg_atmosphere, which, z[i], flag)
    where <- if (length(z) > 1L) sprintf(" at index %d", i) else ""
    counted <- if (length(z) > 1L) sprintf("; %d of %d altitudes failed", length(failed),
                                           length(z)) else ""
    sentence <- .Call(C_wg_reason_text, again[[3L]])
    stop(wetgas_condition(
      sprintf("no %s%s for z = %s: %s%s", what, where, format_value(z[i], altitude_unit(flag)),
              sentence, counted),
      codes[i], call = call, reason = again[[3L]], sentence = sentence, index = i,
      inputs = list(z = z[i]), count = length(failed), total = length(z)))
  }
  if (errors == "na") attr(values, "codes") <- codes
  values
}

wg_pz <- function(z, units = "SI", errors = c("raise", "na")) {
  atmosphere(0L, "standard-atmosphere pressure", z, units, match.arg(errors), sys.call())
}

wg_tz <- function(z, units = "SI", errors = c("raise", "na")) {
  atmosphere(1L, "standard-atmosphere temperature", z, units, match.arg(errors), sys.call())
}
