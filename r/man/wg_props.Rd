\name{wg_props}
\alias{wg_props}
\alias{wetgas_error}
\title{Properties of humid-air states over vectors}
\description{
  Evaluates properties of states of humid air, each state given by two
  inputs and a pressure or an altitude. The inputs are vectors, recycled as
  base R recycles them; the values are those of the library's C call, bit
  for bit.
}
\usage{
wg_props(names, ..., units = "SI", datum = NULL, errors = c("raise", "na"),
         threads = getOption("wetgas.threads", 0L))
}
\arguments{
  \item{names}{the properties: a character vector of names of
    \code{wg_properties()$name}, in any case (\code{"HM"}, \code{"rh"}).}
  \item{...}{the inputs, by name: two of \code{tdb}, \code{twb},
    \code{tdew}, \code{rh}, \code{rhw}, \code{w}, \code{hm}, \code{sm},
    \code{vm}, \code{pw} and \code{ah} (the inputs of the pairs of
    \code{wg_pairs()}), and the total pressure \code{p} (bar or psi) or the
    altitude \code{z} (m or ft, through the standard atmosphere). Without
    either the pressure is that of the standard atmosphere at sea level,
    101325 Pa. Relative humidities are fractions (0.5, not 50).}
  \item{units}{\code{"SI"} (degC, bar, kJ/kg, ...) or \code{"IP"} (degF,
    psi, Btu/lb, ...), for inputs and outputs alike.}
  \item{datum}{the datum of enthalpies and entropies, for inputs and
    outputs: \code{"library"} (dry air zero at 0 degC and 101325 Pa, liquid
    water zero at 0.01 degC) or \code{"ashrae"} (dry air zero at 0 degF,
    liquid water zero at 32 degF, as the ASHRAE IP tables). \code{NULL}, the
    default, is the library's datum in SI and ASHRAE's in IP.}
  \item{errors}{\code{"raise"}: an error condition for the first state or
    property that cannot be evaluated; \code{"na"}: \code{NA} there
    instead, and the library's result codes as the attribute
    \code{"codes"}.}
  \item{threads}{0: every core; 1: the calling thread only; k: at most k
    threads. The values are the same either way.}
}
\value{
  For one name, a numeric vector as long as the longest input (zero long
  when an input is); for several, a data.frame with one column per
  property, named in upper case. A state with \code{NA} (or \code{NaN}) in
  an input is not evaluated and gives \code{NA}, with no error.
}
\section{Errors}{
  A failure is signalled as a condition of class \code{wetgas_error}
  (and \code{error}), with a subclass for the library's result code:
  \code{wetgas_invalid_argument} (1: an unknown property, input or unit
  system), \code{wetgas_no_convergence} (2), \code{wetgas_not_applicable}
  (3) or \code{wetgas_out_of_range} (4: an input, or a quantity derived
  from the inputs, outside its valid range). Its fields: \code{code},
  \code{reason} (the library's reason, a stable code of its
  \code{enum wetgas_reason}) and \code{sentence} (its text), \code{index}
  (the first failed element), \code{inputs} (that element's inputs),
  \code{input} (the name of the input the failure concerns, as
  \code{"rh"} or \code{"p"}, or \code{NA} when it concerns the state the
  inputs give together),
  \code{property} (the property that failed on a state that was fixed, or
  \code{NA}), \code{count} and \code{total} (failed and evaluated states).
}
\seealso{\code{\link{wg_state}}, \code{\link{wg_properties}}}
\examples{
wg_props("RH", tdb = 30, twb = 20)
wg_props(c("W", "HM"), tdb = c(20, 25, NA, 30), rh = 0.5, p = 1.01325)
wg_props("HM", tdb = 95, twb = 75, units = "IP")          # ASHRAE datum
wg_props("HM", tdb = 95, twb = 75, units = "IP", datum = "library")

e <- tryCatch(wg_props("W", tdb = c(20, 25), rh = c(0.5, 50)),
              wetgas_error = function(e) e)
c(e$code, e$reason, e$index)
wg_props("W", tdb = c(20, 25), rh = c(0.5, 50), errors = "na")
}
