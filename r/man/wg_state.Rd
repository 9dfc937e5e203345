\name{wg_state}
\alias{wg_state}
\alias{print.wetgas_state}
\title{Every property of one humid-air state}
\description{
  Fixes one state and evaluates every property of the library's catalogue
  for it; printing it gives a table of them with their units.
}
\usage{
wg_state(..., units = "SI", datum = NULL)
\method{print}{wetgas_state}(x, ...)
}
\arguments{
  \item{...}{for \code{wg_state}, two inputs and \code{p} or \code{z}, one
    number each, as \code{\link{wg_props}} takes them; ignored by
    \code{print}.}
  \item{units, datum}{as for \code{\link{wg_props}}.}
  \item{x}{a state made by \code{wg_state}.}
}
\value{
  A list of class \code{wetgas_state}, one number per property named as in
  \code{wg_properties()} (\code{s$HM}, \code{s[["RH"]]}); \code{NA} where a
  property cannot be evaluated for the state (the properties of liquid
  water below -40 degC), with the library's codes as the attribute
  \code{"codes"}. A state that cannot be fixed is an error of class
  \code{wetgas_error}.
}
\examples{
s <- wg_state(tdb = 30, twb = 20)
s$RH
s
}
