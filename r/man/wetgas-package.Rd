\name{wetgas-package}
\alias{wetgas-package}
\alias{wetgas}
\docType{package}
\title{Real-gas properties of humid air}
\description{
  A binding of the wetgas C library: thermodynamic and transport properties
  of humid air, dry air and water vapour treated as a real-gas mixture
  (Hyland and Wexler 1983, IAPWS transport properties), over vectors.
  \code{\link{wg_props}} evaluates properties of many states,
  \code{\link{wg_state}} every property of one, \code{\link{wg_properties}}
  and \code{\link{wg_pairs}} list what the library computes.
}
\keyword{package}
