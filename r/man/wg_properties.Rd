\name{wg_properties}
\alias{wg_properties}
\alias{wg_pairs}
\alias{wg_process_outputs}
\alias{wg_version}
\title{The library's catalogue}
\description{
  What the loaded library computes, read from it when the package is
  loaded: the properties with their descriptions and units, the input
  pairs by the names of their inputs, and the outputs of the processes.
}
\usage{
wg_properties()
wg_pairs()
wg_process_outputs()
wg_version()
}
\value{
  \code{wg_properties()}: a data.frame with the columns \code{code} (the
  library's property code), \code{name}, \code{description},
  \code{unit_si} and \code{unit_ip}. \code{wg_pairs()}: a data.frame with
  the columns \code{code} (the library's pair code), \code{a} and \code{b}
  (the names of its two inputs, as \code{\link{wg_props}} takes them).
  \code{wg_process_outputs()}: the outputs of \code{\link{wg_process}},
  with the columns \code{code}, \code{name}, \code{description},
  \code{unit_si} and \code{unit_ip}.
  \code{wg_version()}: the version of the library's header the package was
  built with.
}
\examples{
wg_properties()[wg_properties()$name \%in\% c("W", "HM"), ]
head(wg_pairs())
}
