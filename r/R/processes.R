# Air followed through equipment: the library's process calls over vectors.

# For each process of wg_process, its forms: the parameters that name each
# one (in the order of the library's x and y), and the library's process
# (a code of enum wetgas_process, or the coil by its leaving state).
.process_forms <- list(
  heat = list(list(params = "tdb", code = "heat_to_tdb"),
              list(params = "heat", code = "heat"),
              list(params = "load", code = "heat_flow")),
  coil = list(list(params = c("adp", "bypass"), code = "coil_adp"),
              list(params = c("surface", "contact"), code = "coil_surface"),
              list(params = "leaving", code = "coil")),
  steam = list(list(params = c("steam_t", "w"), code = "steam_t"),
               list(params = c("steam_h", "w"), code = "steam_h")),
  spray = list(list(params = "effectiveness", code = "evaporative"),
               list(params = "rh", code = "spray_rh")),
  fan = list(list(params = c("dp", "efficiency"), code = "fan")))

.processes <- c(names(.process_forms), "mix", "recovery")

# A state given to a process: a list of two inputs, with p or z.
# A data.frame of input columns is such a list.
state_request <- function(state, units, datum, call, what = "state") {
  if (!is.list(state)) {
    refuse(what, " must be a list of two inputs, such as list(tdb = 27, twb = 19.5)",
           call = call)
  }
  request(state, units, datum, call)
}

numbers <- function(x, what, call) {
  if (!is_input_vector(x)) refuse(what, " must be a numeric vector", call = call)
  as.double(x)
}

# The elements of a vectorised process call: run(idx) gives list(values,
# codes) for the elements idx (for a heat recovery, one such list for the
# supply and one for the exhaust). Elements with NA in an input are missing
# (NA, no code); those whose altitude failed carry its code unrun. The
# result is a data.frame of the library's outputs (a list of two for a
# recovery), or the error of the first failed element.
finish <- function(run, n, missing, p_code, errors, call, sides = 1L,
                   params = function(i) list()) {
  template <- matrix(NA_real_, n, nrow(.wg$outputs), dimnames = list(NULL, .wg$outputs$name))
  values <- rep(list(template), sides)
  codes <- rep(NA_integer_, n)
  codes[!missing & p_code != 0L] <- p_code[!missing & p_code != 0L]
  keep <- which(!missing & p_code == 0L)
  if (length(keep)) {
    res <- run(keep)
    if (sides == 1L) res <- list(res)
    for (s in seq_len(sides)) values[[s]][keep, ] <- res[[s]][[1L]]
    codes[keep] <- res[[1L]][[2L]]
  }
  bad <- which(!is.na(codes) & codes != 0L)
  if (length(bad) && errors == "raise") {
    stop(process_failure(bad, n, codes, p_code, call, run, params))
  }
  frames <- lapply(values, function(v) {
    out <- as.data.frame(v)
    if (errors == "na") attr(out, "codes") <- codes
    out
  })
  if (sides == 1L) frames[[1L]] else frames
}

# The condition of the first failed element of a process call, with the
# library's reason, found by running that element again.
# A parameter that failed is named with its value and range ("bypass = 10
# is outside 0 to 1"): params(i) gives the parameters of element i by the
# library's input codes (enum wetgas_input) as list(name, value, unit).
process_failure <- function(bad, n, codes, p_code, call, run, params) {
  i <- bad[1L]
  if (p_code[i] == 0L) run(i)
  failed <- .Call(C_wg_last_failure)
  reason <- as.integer(failed[1L])
  sentence <- .Call(C_wg_reason_text, reason)
  what <- if (p_code[i] != 0L) "no pressure for the altitude" else "the process cannot be carried out"
  where <- if (n > 1L) sprintf(" at index %d", i) else ""
  counted <- if (n > 1L) sprintf("; %d of %d failed", length(bad), n) else ""
  stream <- if (p_code[i] == 0L) as.integer(failed[3L]) else NA_integer_
  param <- params(i)[[as.character(failed[2L])]]
  fault <- if (is.null(param)) NULL else
    outside(param$name, param$value, param$unit, failed[5L], failed[6L])
  text <- if (is.null(fault)) sentence else fault
  wetgas_condition(sprintf("%s%s: %s%s", what, where, text, counted), codes[i], call = call,
                   reason = reason, sentence = sentence, index = i, stream = stream,
                   input = if (is.null(param)) NA_character_ else param$name,
                   count = length(bad), total = n)
}

# The parameters of a process by the library's input codes: x, y, flow,
# sensible and latent (9, 10, 11, 13, 14 of enum wetgas_input).
param_list <- function(...) {
  given <- list(...)
  codes <- c(x = "9", y = "10", flow = "11", sensible = "13", latent = "14")
  stats::setNames(given, codes[names(given)])
}

param <- function(name, value, unit = "1") list(name = name, value = value, unit = unit)

# Recycled to one length n, with the elements that have NA in any of them.
elements <- function(values) {
  lengths <- vapply(values, length, 0L)
  n <- if (any(lengths == 0L)) 0L else max(lengths)
  v <- recycle(values, n)
  v$n <- n
  v$missing <- Reduce(`|`, lapply(v[names(values)], is.na), rep(FALSE, n))
  v
}

wg_process <- function(process, state, ..., flow = 0, volume = FALSE, units = "SI",
                       datum = NULL, errors = c("raise", "na")) {
  call <- sys.call()
  errors <- match.arg(errors)
  if (!is.character(process) || length(process) != 1L || !(process %in% .processes)) {
    refuse("process must be one of ", paste(.processes, collapse = ", "), call = call)
  }
  kind <- if (isTRUE(volume)) .wg$enum[["flow_volume"]] else .wg$enum[["flow_mass"]]
  params <- list(...)
  given <- names(params)
  if (length(params) && (is.null(given) || any(given == ""))) {
    refuse("the parameters of a process are named", call = call)
  }
  if (process == "mix") return(mix(state, params, kind, units, datum, errors, call))
  if (process == "recovery") {
    return(recovery(state, params, flow, kind, units, datum, errors, call))
  }
  forms <- .process_forms[[process]]
  fits <- vapply(forms, function(f) setequal(f$params, given), TRUE)
  if (!any(fits)) {
    refuse(sprintf("%s takes %s; given: %s", process,
                   paste(vapply(forms, function(f) paste(f$params, collapse = " and "), ""),
                         collapse = ", or "),
                   if (length(given)) paste(given, collapse = ", ") else "none"), call = call)
  }
  form <- forms[[which(fits)]]
  req <- state_request(state, units, datum, call)
  flow <- numbers(flow, "flow", call)
  if (form$code == "coil") {
    out <- state_request(params$leaving, units, datum, call, "leaving")
    v <- elements(list(a = req$a, b = req$b, p = req$p, a_out = out$a, b_out = out$b,
                       flow = flow))
    run <- function(idx) {
      .Call(C_wg_coil, req$pair, v$a[idx], v$b[idx], out$pair, v$a_out[idx], v$b_out[idx],
            v$p[idx], v$flow[idx], kind, req$flag, req$datum)
    }
  } else {
    values <- list(a = req$a, b = req$b, p = req$p, flow = flow,
                   x = numbers(params[[form$params[1L]]], form$params[1L], call))
    if (length(form$params) > 1L) {
      values$y <- numbers(params[[form$params[2L]]], form$params[2L], call)
    }
    v <- elements(values)
    y <- if (is.null(v$y)) rep(NaN, v$n) else v$y
    code <- .wg$enum[[form$code]]
    run <- function(idx) {
      .Call(C_wg_process, code, req$pair, v$a[idx], v$b[idx], v$p[idx], v$flow[idx], kind,
            v$x[idx], y[idx], req$flag, req$datum)
    }
  }
  params <- function(i) {
    out <- list(flow = param("flow", v$flow[i]))
    if (!is.null(v$x)) out$x <- param(form$params[1L], v$x[i])
    if (!is.null(v$y)) out$y <- param(form$params[2L], v$y[i])
    do.call(param_list, out)
  }
  finish(run, v$n, v$missing, rep_len(req$p_code, v$n), errors, call, params = params)
}

mix <- function(states, params, kind, units, datum, errors, call) {
  if (!identical(names(params), "flows")) refuse("mix takes flows, one per state", call = call)
  if (!is.list(states) || !length(states) || !all(vapply(states, is.list, TRUE))) {
    refuse("mix takes a list of states, each a list of two inputs", call = call)
  }
  flows <- numbers(params$flows, "flows", call)
  if (length(flows) != length(states)) {
    refuse(sprintf("mix takes one flow per state: %d states, %d flows", length(states),
                   length(flows)), call = call)
  }
  reqs <- lapply(states, function(s) state_request(s, units, datum, call))
  if (any(vapply(reqs, function(r) r$n, 0L) != 1L)) {
    refuse("each state of a mix is one state, one number per input", call = call)
  }
  p <- vapply(reqs, function(r) r$p, 0)
  if (length(unique(p)) != 1L) refuse("the states of a mix share one pressure", call = call)
  a <- vapply(reqs, function(r) r$a, 0)
  b <- vapply(reqs, function(r) r$b, 0)
  run <- function(idx) {
    .Call(C_wg_mix, vapply(reqs, function(r) r$pair, 0L), a, b, flows, kind, p[1L],
          reqs[[1L]]$flag, reqs[[1L]]$datum)
  }
  p_code <- max(vapply(reqs, function(r) r$p_code, 0L))
  finish(run, 1L, anyNA(c(a, b, p, flows)) && p_code == 0L, p_code, errors, call)
}

recovery <- function(supply, params, flow, kind, units, datum, errors, call) {
  want <- c("exhaust", "sensible", "latent", "exhaust_flow")
  if (!setequal(names(params), want)) {
    refuse("recovery takes exhaust, sensible, latent and exhaust_flow, with flow", call = call)
  }
  s <- state_request(supply, units, datum, call, "supply")
  e <- state_request(params$exhaust, units, datum, call, "exhaust")
  v <- elements(list(a = s$a, b = s$b, p = s$p, a_e = e$a, b_e = e$b, p_e = e$p,
                     flow = numbers(flow, "flow", call),
                     flow_e = numbers(params$exhaust_flow, "exhaust_flow", call),
                     sensible = numbers(params$sensible, "sensible", call),
                     latent = numbers(params$latent, "latent", call)))
  if (any(v$p != v$p_e, na.rm = TRUE)) {
    refuse("the supply and the exhaust share one pressure", call = call)
  }
  run <- function(idx) {
    .Call(C_wg_recovery, s$pair, v$a[idx], v$b[idx], v$flow[idx], e$pair, v$a_e[idx],
          v$b_e[idx], v$flow_e[idx], kind, v$p[idx], v$sensible[idx], v$latent[idx],
          s$flag, s$datum)
  }
  p_code <- pmax(rep_len(s$p_code, v$n), rep_len(e$p_code, v$n))
  params <- function(i) {
    param_list(flow = param("flow", v$flow[i]), sensible = param("sensible", v$sensible[i]),
               latent = param("latent", v$latent[i]))
  }
  out <- finish(run, v$n, v$missing, p_code, errors, call, sides = 2L, params = params)
  list(supply = out[[1L]], exhaust = out[[2L]])
}
