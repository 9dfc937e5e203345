\name{wg_process}
\alias{wg_process}
\title{Air through equipment}
\description{
  Follows air through a piece of equipment with the library's process
  calls: heating and cooling, cooling coils, steam and spray humidifiers,
  evaporative coolers, fans, adiabatic mixing and heat recovery. The states
  and parameters are vectors, recycled as base R recycles them.
}
\usage{
wg_process(process, state, ..., flow = 0, volume = FALSE, units = "SI",
           datum = NULL, errors = c("raise", "na"))
}
\arguments{
  \item{process}{one of \code{"heat"}, \code{"coil"}, \code{"steam"},
    \code{"spray"}, \code{"fan"}, \code{"mix"} and \code{"recovery"}.}
  \item{state}{the entering air: a list of two inputs with \code{p} or
    \code{z}, as \code{\link{wg_props}} takes them
    (\code{list(tdb = 27, twb = 19.5)}); for \code{"mix"} a list of such
    states, one number each; for \code{"recovery"} the supply air.}
  \item{...}{the parameters of the process, by name, one set of them:
    \describe{
      \item{heat}{\code{tdb} (the leaving dry bulb), \code{heat} (per mass
        of dry air, kJ/kg or Btu/lb; negative cools) or \code{load} (a heat
        flow, kW or Btu/h; needs a flow);}
      \item{coil}{\code{adp} and \code{bypass} (the apparatus dew point and
        the bypass factor), \code{surface} and \code{contact} (the surface
        temperature and the contact factor), or \code{leaving} (the leaving
        state, a list as \code{state});}
      \item{steam}{\code{w} (the leaving humidity ratio) with
        \code{steam_t} (saturated steam at that temperature) or
        \code{steam_h} (steam of that enthalpy);}
      \item{spray}{\code{effectiveness} (a direct evaporative cooler) or
        \code{rh} (an adiabatic spray to that leaving relative humidity);}
      \item{fan}{\code{dp} (the total pressure rise, bar or psi) and
        \code{efficiency};}
      \item{mix}{\code{flows}, one per state;}
      \item{recovery}{\code{exhaust} (the exhaust air, a list as
        \code{state}), \code{sensible} and \code{latent} (the
        effectivenesses) and \code{exhaust_flow}.}
    }}
  \item{flow}{the flow of the entering air: of dry air, kg/s (lb/h in IP),
    or with \code{volume = TRUE} of the air at its state, m3/s (cfm). A flow
    of 0 gives the results per mass of dry air (the flow outputs are then
    0).}
  \item{volume}{whether the flows are volume flows.}
  \item{units, datum, errors}{as for \code{\link{wg_props}}: the datum
    moves the enthalpies (and the steam enthalpy given), never a heat.}
}
\value{
  A data.frame with one row per element and one column per output of
  \code{wg_process_outputs()} (\code{TDB}, \code{W}, \code{HM}, \code{RH},
  \code{DH}, \code{HEAT}, \code{SHR}, \code{KW}, \code{TONS}, ...), in the
  units of \code{wg_process_outputs()}; \code{NaN} where an output does not
  apply to the process, \code{NA} where an input is missing. For
  \code{"recovery"}, a list of two such data.frames, \code{supply} and
  \code{exhaust}. A process that cannot be carried out (fog in the leaving
  air, a coil surface not below the dew point, a factor outside 0 to 1) is
  an error of class \code{wetgas_error} naming the element, the parameter
  where one failed (\code{input}), the stream (\code{stream}: 0 the
  entering air, 1 the leaving state or the exhaust) and the library's
  reason; with \code{errors = "na"} it gives \code{NA} and the codes as the
  attribute \code{"codes"}.
}
\examples{
coil <- wg_process("coil", list(tdb = 27, twb = 19.5),
                   leaving = list(tdb = 13, twb = 12.5), flow = 2)
coil[, c("KW", "TONS", "SHR", "WATER_FLOW", "ADP")]
wg_process("heat", list(tdb = c(0, 5, 10), rh = 0.8), tdb = 22)$HEAT
wg_process("mix", list(list(tdb = 35, twb = 24), list(tdb = 24, rh = 0.5)),
           flows = c(1, 3))$TDB
}
