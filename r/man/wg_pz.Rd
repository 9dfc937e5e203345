\name{wg_pz}
\alias{wg_pz}
\alias{wg_tz}
\title{The standard atmosphere}
\description{
  Pressure and temperature of the standard atmosphere at altitudes from
  -500 to 10000 m.
}
\usage{
wg_pz(z, units = "SI", errors = c("raise", "na"))
wg_tz(z, units = "SI", errors = c("raise", "na"))
}
\arguments{
  \item{z}{altitudes, m (\code{"SI"}) or ft (\code{"IP"}).}
  \item{units}{\code{"SI"} or \code{"IP"}: the pressure in bar or psi, the
    temperature in degC or degF.}
  \item{errors}{\code{"raise"} or \code{"na"}, as for \code{\link{wg_props}}.}
}
\value{A numeric vector as long as \code{z}; \code{NA} where \code{z} is.}
\examples{
wg_pz(c(0, 1500))
wg_tz(5000, units = "IP")
}
