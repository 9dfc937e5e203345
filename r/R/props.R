# Properties of states given by two inputs and a pressure or an altitude,
# over vectors recycled as base R recycles them.

# The library's result codes and the condition class of each.
.error_class <- c("wetgas_invalid_argument", "wetgas_no_convergence",
                  "wetgas_not_applicable", "wetgas_out_of_range")

wetgas_condition <- function(message, code, call = NULL, ...) {
  cls <- if (code %in% 1:4) .error_class[code] else character()
  structure(class = c(cls, "wetgas_error", "error", "condition"),
            list(message = message, call = call, code = as.integer(code), ...))
}

# An argument the package refuses before the library is called: the library's
# result code for it is 1, an invalid argument.
refuse <- function(..., call = sys.call(-1)) {
  stop(wetgas_condition(paste0(...), 1L, call = call, reason = NA_integer_,
                        sentence = NA_character_, index = NA_integer_))
}

units_flag <- function(units, call = sys.call(-1)) {
  if (is.character(units) && length(units) == 1L && !is.na(units)) {
    u <- toupper(trimws(units))
    if (u == "SI") return(0L)
    if (u == "IP") return(1L)
  }
  refuse("units must be \"SI\" or \"IP\", not ", deparse(units), call = call)
}

unit_of <- function(code, flag) {
  p <- .wg$properties
  if (flag == 0L) p$unit_si[code + 1L] else p$unit_ip[code + 1L]
}

# The datum of enthalpies and entropies: the library's in SI and ASHRAE's
# in IP unless the caller names one.
datum_flag <- function(datum, flag, call) {
  if (is.null(datum)) {
    return(if (flag == 0L) .wg$enum[["datum_library"]] else .wg$enum[["datum_ashrae"]])
  }
  if (is.character(datum) && length(datum) == 1L && !is.na(datum)) {
    d <- tolower(trimws(datum))
    if (d == "library") return(.wg$enum[["datum_library"]])
    if (d == "ashrae") return(.wg$enum[["datum_ashrae"]])
  }
  refuse("datum must be \"library\" (dry air zero at 0 \u00b0C and 101325 Pa, liquid water ",
         "at 0.01 \u00b0C) or \"ashrae\" (dry air zero at 0 \u00b0F, liquid water at 32 \u00b0F), ",
         "not ", deparse(datum), call = call)
}

# Altitudes are no property of a state, so not in the catalogue; the
# standard-atmosphere calls take metres in SI and feet in IP.
altitude_unit <- function(flag) if (flag == 0L) "m" else "ft"

property_codes <- function(names, call) {
  if (!is.character(names) || length(names) == 0L || anyNA(names)) {
    refuse("properties are named by a character vector such as c(\"W\", \"HM\")", call = call)
  }
  key <- toupper(trimws(names))
  codes <- .wg$codes[key]
  if (anyNA(codes)) {
    bad <- names[is.na(codes)][1L]
    refuse("unknown property \"", bad, "\"; the properties are ",
           paste(.wg$properties$name, collapse = ", "), call = call)
  }
  stats::setNames(as.integer(codes), key)
}

pair_list <- function(with = NULL) {
  pairs <- .wg$pairs[match(.wg$pair_of, .wg$pairs$code), ]
  if (!is.null(with)) pairs <- pairs[pairs$a %in% with | pairs$b %in% with, ]
  paste(pairs$a, pairs$b, sep = "+", collapse = ", ")
}

is_input_vector <- function(x) {
  (is.numeric(x) && !is.object(x)) || (is.logical(x) && all(is.na(x)))
}

# Recycled to n elements as base R recycles; a warning, as arithmetic gives
# one, where a length does not divide n.
recycle <- function(values, n) {
  lengths <- vapply(values, length, 0L)
  if (any(lengths > 0L & n %% lengths != 0L)) {
    warning("longer object length is not a multiple of shorter object length", call. = FALSE)
  }
  lapply(values, function(v) rep_len(as.double(v), n))
}

# The request a call makes: the pair and its inputs, the pressures, and
# which states are missing (NA or NaN in an input) and not evaluated.
request <- function(inputs, units, datum, call) {
  flag <- units_flag(units, call)
  datum <- datum_flag(datum, flag, call)
  given <- names(inputs)
  if (length(inputs) && (is.null(given) || any(given == ""))) {
    refuse("the inputs are named: tdb = 25, rh = 0.5, ...", call = call)
  }
  inputs <- inputs[!vapply(inputs, is.null, TRUE)]
  given <- tolower(names(inputs))
  if (anyDuplicated(given)) refuse(given[anyDuplicated(given)], " is given twice", call = call)
  for (k in seq_along(inputs)) {
    if (!is_input_vector(inputs[[k]])) {
      refuse(names(inputs)[k], " must be a numeric vector, not ", class(inputs[[k]])[1L],
             call = call)
    }
  }
  unknown <- setdiff(given, c(names(.wg$inputs), "p", "z"))
  if (length(unknown)) {
    refuse("unknown input ", unknown[1L], ": a state is given by two of ",
           paste(names(.wg$inputs), collapse = ", "), " and by p or z", call = call)
  }
  state <- given[given %in% names(.wg$inputs)]
  if (length(state) != 2L) {
    refuse("a state needs exactly two inputs, one of the pairs ", pair_list(), "; given: ",
           if (length(state)) paste(state, collapse = ", ") else "none", call = call)
  }
  if (all(c("p", "z") %in% given)) refuse("give the pressure p or the altitude z, not both",
                                          call = call)
  code <- .wg$pair_of[paste(state[1L], state[2L])]
  if (is.na(code)) {
    code <- .wg$pair_of[paste(state[2L], state[1L])]
    state <- rev(state)
  }
  if (is.na(code)) {
    refuse("no input pair takes ", state[1L], " and ", state[2L], " together; the pairs with ",
           "either are ", pair_list(state), call = call)
  }
  values <- list(a = inputs[[match(state[1L], given)]], b = inputs[[match(state[2L], given)]])
  where <- if ("z" %in% given) "z" else "p"
  if (where %in% given) {
    values[[where]] <- inputs[[match(where, given)]]
  } else {
    values$p <- default_pressure(flag)
  }
  lengths <- vapply(values, length, 0L)
  n <- if (any(lengths == 0L)) 0L else max(lengths)
  values <- recycle(values, n)
  req <- list(pair = unname(code), names = state, flag = flag, datum = datum, n = n, a = values$a,
              b = values$b, z = NULL, p_code = rep(0L, n), p_reason = rep(0L, n))
  if (where == "z") {
    req$z <- values$z
    atm <- .Call(C_wg_atmosphere, 0L, ifelse(is.na(req$z), 0, req$z), flag)
    # A state whose altitude failed is not evaluated and carries the
    # altitude's code; its pressure is left infinite, not NA (missing).
    req$p_code <- ifelse(is.na(req$z), 0L, atm[[2L]])
    req$p <- ifelse(req$p_code != 0L, Inf, atm[[1L]])
    req$p[is.na(req$z)] <- NA_real_
  } else {
    req$p <- values$p
  }
  req$missing <- is.na(req$a) | is.na(req$b) | is.na(if (is.null(req$z)) req$p else req$z)
  req
}

# The pressure without p or z: the standard atmosphere at sea level,
# 101325 Pa, in the caller's unit as the library converts it.
default_pressure <- function(flag) {
  atm <- .Call(C_wg_atmosphere, 0L, 0, flag)
  atm[[1L]]
}

# Values and codes (n x m matrices) of the properties `codes` of every
# state of the request; NA and code NA where a state is missing.
evaluate <- function(req, codes, threads) {
  m <- length(codes)
  values <- matrix(NA_real_, req$n, m, dimnames = list(NULL, names(codes)))
  result <- matrix(NA_integer_, req$n, m, dimnames = list(NULL, names(codes)))
  run <- which(!req$missing & req$p_code == 0L)
  if (length(run)) {
    out <- .Call(C_wg_batch, req$pair, req$a[run], req$b[run], req$p[run], unname(codes),
                 req$flag, req$datum, as.integer(threads))
    values[run, ] <- out[[1L]]
    result[run, ] <- out[[2L]]
  }
  failed_z <- which(!req$missing & req$p_code != 0L)
  result[failed_z, ] <- req$p_code[failed_z]
  list(values = values, codes = result)
}

format_value <- function(x, unit) {
  unit <- if (unit == "1") "" else paste0(" ", unit)
  paste0(format(x, digits = 10), unit)
}

describe_state <- function(req, i) {
  parts <- c(sprintf("%s = %s", req$names[1L],
                     format_value(req$a[i], unit_of(.wg$inputs[[req$names[1L]]], req$flag))),
             sprintf("%s = %s", req$names[2L],
                     format_value(req$b[i], unit_of(.wg$inputs[[req$names[2L]]], req$flag))))
  if (is.null(req$z)) {
    parts <- c(parts, sprintf("p = %s", format_value(req$p[i], unit_of(.wg$codes[["P"]],
                                                                       req$flag))))
  } else {
    parts <- c(parts, sprintf("z = %s", format_value(req$z[i], altitude_unit(req$flag))))
  }
  paste(parts, collapse = ", ")
}

inputs_of <- function(req, i) {
  out <- stats::setNames(list(req$a[i], req$b[i]), req$names)
  if (is.null(req$z)) out$p <- req$p[i] else out$z <- req$z[i]
  out
}

# What the library's last failure says of the input it concerns: the
# input's name and value and, where the value lies outside the input's own
# range, that range ("rh = 50 is outside 0 to 2"); NULL where the failure
# concerns no single input of the request.
input_fault <- function(req, i, failed) {
  input <- failed[2L]
  names <- c(req$names, if (is.null(req$z)) "p" else "z")
  values <- c(req$a[i], req$b[i], if (is.null(req$z)) req$p[i] else req$z[i])
  k <- match(input, .input_codes)
  if (is.na(k) || (k == 4L) != !is.null(req$z)) return(NULL)
  k <- min(k, 3L)
  unit <- if (names[k] == "z") altitude_unit(req$flag) else
    unit_of(if (k == 3L) .wg$codes[["P"]] else .wg$inputs[[names[k]]], req$flag)
  v <- values[k]
  lo <- failed[5L]
  hi <- failed[6L]
  list(name = names[k], text = outside(names[k], v, unit, failed[5L], failed[6L]))
}

# "rh = 50 is outside 0 to 2 (a fraction, not a percentage)": an input's
# value against its range as the library gives it; NULL where the value
# lies within the range (the failure is then of the state, not of it).
outside <- function(name, v, unit, lo, hi) {
  if (is.na(lo) || is.na(hi) || is.na(v) || (v >= lo && v <= hi)) return(NULL)
  u <- if (unit == "1") "" else paste0(" ", unit)
  range <- if (is.finite(lo) && is.finite(hi)) {
    sprintf("is outside %s to %s%s", format(lo, digits = 10), format(hi, digits = 10), u)
  } else if (is.finite(lo)) {
    sprintf("is below %s%s", format(lo, digits = 10), u)
  } else {
    sprintf("is above %s%s", format(hi, digits = 10), u)
  }
  hint <- if (unit == "1" && hi <= 2 && v > hi && v <= 100) " (a fraction, not a percentage)" else ""
  paste0(name, " = ", format_value(v, unit), " ", range, hint)
}

# The library's codes of the inputs a, b, p and z (enum wetgas_input).
.input_codes <- c(2L, 3L, 4L, 7L)

# The condition for the first failed state of a result: its index, its
# inputs, and the library's reason, found by asking the library again for
# that state alone (the state first, then the property that failed).
failure <- function(req, result, call, hint = "") {
  bad <- which(rowSums(result$codes != 0L, na.rm = TRUE) > 0L)
  i <- bad[1L]
  j <- which(!is.na(result$codes[i, ]) & result$codes[i, ] != 0L)[1L]
  name <- colnames(result$codes)[j]
  where <- if (req$n > 1L) sprintf(" at index %d", i) else ""
  counted <- if (req$n > 1L) sprintf("; %d of %d states failed", length(bad), req$n) else ""
  state <- describe_state(req, i)
  property <- NA_character_
  if (req$p_code[i] != 0L) {
    code <- req$p_code[i]
    .Call(C_wg_atmosphere, 0L, req$z[i], req$flag)
  } else {
    fixed <- .Call(C_wg_eval, req$pair, req$a[i], req$b[i], req$p[i], .wg$codes[["P"]],
                   req$flag, req$datum)
    code <- fixed[1L]
    if (code == 0) {
      property <- name
      code <- .Call(C_wg_eval, req$pair, req$a[i], req$b[i], req$p[i], .wg$codes[[name]],
                    req$flag, req$datum)[1L]
    }
  }
  failed <- .Call(C_wg_last_failure)
  reason <- as.integer(failed[1L])
  sentence <- .Call(C_wg_reason_text, reason)
  fault <- input_fault(req, i, failed)
  if (!is.na(property)) {
    text <- sprintf("%s (%s) cannot be evaluated%s for %s: %s", name,
                    .wg$properties$description[.wg$codes[[name]] + 1L], where, state, sentence)
  } else if (!is.null(fault$text)) {
    text <- sprintf("no state%s: %s (%s)", where, fault$text, state)
  } else {
    text <- sprintf("no state%s with %s: %s", where, state, sentence)
  }
  wetgas_condition(paste0(text, counted, hint), code, call = call,
                   reason = reason, sentence = sentence, index = i,
                   input = if (is.null(fault)) NA_character_ else fault$name,
                   property = property, inputs = inputs_of(req, i),
                   count = length(bad), total = req$n)
}

check_threads <- function(threads, call) {
  if (!is.numeric(threads) || length(threads) != 1L || is.na(threads) || threads < 0 ||
      threads != round(threads)) {
    refuse("threads must be 0 (every core), 1 or more", call = call)
  }
  as.integer(threads)
}

wg_props <- function(names, ..., units = "SI", datum = NULL, errors = c("raise", "na"),
                     threads = getOption("wetgas.threads", 0L)) {
  call <- sys.call()
  errors <- match.arg(errors)
  codes <- property_codes(names, call)
  threads <- check_threads(threads, call)
  req <- request(list(...), units, datum, call)
  result <- evaluate(req, codes, threads)
  if (errors == "raise" && any(result$codes != 0L, na.rm = TRUE)) {
    stop(failure(req, result, call, "; errors = \"na\" gives NA for failed values instead"))
  }
  if (length(codes) == 1L) {
    out <- as.vector(result$values[, 1L])
    if (errors == "na") attr(out, "codes") <- as.vector(result$codes[, 1L])
  } else {
    out <- as.data.frame(result$values, stringsAsFactors = FALSE)
    if (errors == "na") attr(out, "codes") <- result$codes
  }
  out
}
