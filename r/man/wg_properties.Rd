\name{wg_properties}
\alias{wg_properties}
\alias{wg_pairs}
\alias{wg_version}
\title{The library's catalogue}
\description{
  What the loaded library computes, read from it when the package is
  loaded: the properties with their descriptions and units, and the input
  pairs by the names of their inputs.
}
\usage{
wg_properties()
wg_pairs()
wg_version()
}
\value{
  \code{wg_properties()}: a data.frame with the columns \code{code} (the
  library's property code), \code{name}, \code{description},
  \code{unit_si} and \code{unit_ip}. \code{wg_pairs()}: a data.frame with
  the columns \code{code} (the library's pair code), \code{a} and \code{b}
  (the names of its two inputs, as \code{\link{wg_props}} takes them).
  \code{wg_version()}: the version of the library's header the package was
  built with.
}
\examples{
wg_properties()[wg_properties()$name \%in\% c("W", "HM"), ]
head(wg_pairs())
}
