"""Air followed through equipment: mixing, sensible heating and cooling,
cooling coils, steam and spray humidifiers, evaporative coolers, fans and
heat recovery, through the library's process calls.

    >>> from wetgas import processes
    >>> r = processes.coil({"tdb": 27, "twb": 19.5}, leaving={"tdb": 13, "twb": 12.5},
    ...                    flow=2.0)
    >>> round(r.kw, 1), round(r.shr, 2)
    (-40.1, 0.71)

A state is a dict of two inputs, as State takes them ({"tdb": 30, "rh": 0.4});
all states of a call are at pressure p (bar or psi; the standard sea-level
pressure, 101325 Pa, when neither p nor the altitude z is given). Enthalpies
(the leaving HM, DH, WATER_H, a state given by h, a steam enthalpy) are in
the datum of the call: datum=None is the ASHRAE datum in IP and the
library's in SI, as for wetgas.props. Flows are of dry air,
kg/s (lb/h in IP), or with volume=True volume flows of the air at its state,
m³/s (cfm); a flow of 0 gives the results per mass of dry air only.

Each call returns a ProcessResult (recovery returns two): a read-only mapping
of the outputs by name (TDB, W, HM, RH, DH, DW, HEAT, SHR, WATER, WATER_H, ADP,
BYPASS, DRY_AIR, WATER_FLOW, KW, BTUH, TONS, M3S_IN, M3H_IN, CFM_IN, M3S, M3H,
CFM, FOG, FOG_H, FOG_FLOW), also as lower-case attributes, with NaN for what
does not apply. Heats are added to the air (negative: removed). A process
that cannot happen as asked (a coil surface above the dew point, no
apparatus dew point, a humidifier that dries) raises OutOfRangeError, whose
reason and sentence are the library's (wetgas.h, enum wetgas_reason); the
message names the parameter at fault and its range.

Air that would leave beyond saturation (cold and warm humid air mixed, a
humidifier overfed, air cooled below its dew point) is refused too, unless
the call is given fog=True: then it leaves saturated, at the temperature
where the energy balance closes, carrying the water it cannot hold as
drops, liquid at and above 0.01 °C and ice below. TDB, W and RH are the
saturated air's (W the vapour alone), HM the enthalpy of the air and its
drops per mass of dry air, FOG the drops per mass of dry air, FOG_H their
enthalpy per mass of water and FOG_FLOW their flow; the entering water plus
WATER is W + FOG. Air that leaves as a gas gives FOG 0 and FOG_H NaN;
without fog=True the fog outputs are NaN.
"""

from __future__ import annotations

import math
from collections.abc import Mapping
from typing import Any, Dict, Iterator, Optional, Sequence, Tuple

import numpy as np

from . import _datum, _native, _prototypes
from ._catalog import PAIRS
from ._core import RESULTS, STANDARD_PRESSURE, State, _split_inputs, _units_flag, pz
from ._errors import InvalidArgumentError, error_type

# The outputs of the loaded library's catalogue, in the order of its out
# array: (name, description, SI unit, IP unit).
OUTPUTS = tuple(
    (_native.process_output_name(k), _native.process_output_description(k),
     _native.process_output_unit(k, 0), _native.process_output_unit(k, 1))
    for k in range(_native.PROCESS_OUTPUTS))

# enum wetgas_process
_HEAT_TO_TDB = _prototypes.WETGAS_PROCESS_HEAT_TO_TDB
_HEAT = _prototypes.WETGAS_PROCESS_HEAT
_HEAT_FLOW = _prototypes.WETGAS_PROCESS_HEAT_FLOW
_COIL_ADP = _prototypes.WETGAS_PROCESS_COIL_ADP
_COIL_SURFACE = _prototypes.WETGAS_PROCESS_COIL_SURFACE
_STEAM_T = _prototypes.WETGAS_PROCESS_STEAM_T
_STEAM_H = _prototypes.WETGAS_PROCESS_STEAM_H
_EVAPORATIVE = _prototypes.WETGAS_PROCESS_EVAPORATIVE
_SPRAY_RH = _prototypes.WETGAS_PROCESS_SPRAY_RH
_FAN = _prototypes.WETGAS_PROCESS_FAN

class ProcessResult(Mapping):
    """The outcome of a process: outputs by name, and the leaving state."""

    def __init__(self, values: Sequence[float], units: str, p: float,
                 datum: str = "library") -> None:
        self._values = {name: float(v) for (name, *_), v in zip(OUTPUTS, values)}
        self.units = units
        self.p = p
        self.datum = datum

    def __getitem__(self, name: str) -> float:
        return self._values[name.upper()]

    def __iter__(self) -> Iterator[str]:
        return iter(self._values)

    def __len__(self) -> int:
        return len(self._values)

    def __getattr__(self, name: str) -> float:
        values = self.__dict__.get("_values", {})
        if name.upper() in values and name == name.lower():
            return values[name.upper()]
        raise AttributeError(name)

    def unit(self, name: str) -> str:
        """Unit of an output in the result's unit system."""
        for key, _, si, ip in OUTPUTS:
            if key == name.upper():
                return si if self.units == "SI" else ip
        raise KeyError(name)

    @property
    def leaving(self) -> State:
        """The leaving air as a State, for any other property of it."""
        return State(tdb=self["TDB"], w=self["W"], p=self.p, units=self.units,
                     datum=self.datum)

    def __repr__(self) -> str:
        shown = ", ".join(f"{k}={v:.6g}" for k, v in self._values.items() if not math.isnan(v))
        return f"ProcessResult({shown}; {self.units}, {self.datum} datum)"


# enum wetgas_input: the inputs a failure may concern
_INPUT_A, _INPUT_B = _prototypes.WETGAS_INPUT_A, _prototypes.WETGAS_INPUT_B
_INPUT_P, _INPUT_X, _INPUT_Y = (_prototypes.WETGAS_INPUT_P, _prototypes.WETGAS_INPUT_X,
                                _prototypes.WETGAS_INPUT_Y)
_INPUT_FLOW = _prototypes.WETGAS_INPUT_FLOW
_INPUT_SENSIBLE, _INPUT_LATENT = _prototypes.WETGAS_INPUT_SENSIBLE, _prototypes.WETGAS_INPUT_LATENT


def _options(fog: Any) -> int:
    """The options of enum wetgas_process_option a call asks for."""
    if not isinstance(fog, (bool, np.bool_)):
        raise TypeError(f"fog is True (leaving air beyond saturation leaves as fog) or False "
                        f"(it is refused), not {fog!r}")
    return _prototypes.WETGAS_OPTION_FOG if fog else _prototypes.WETGAS_OPTION_NONE


class _Call:
    """What every process call shares: the unit system, the datum, the
    pressure of its states and the options. The library takes and gives the
    enthalpies in the datum. `given` names the call's inputs as the caller
    gave them, by (enum wetgas_input, index of the stream): a failure that
    concerns one of them names it, its value and its range."""

    def __init__(self, units: str, datum: Optional[str], p: Optional[float],
                 z: Optional[float], fog: Any = False) -> None:
        self.flag = _units_flag(units)
        self.datum = _datum.resolve(datum, self.flag)
        self.code = _datum.CODES[self.datum]
        self.options = _options(fog)
        self.p = _pressure(p, z, self.flag)
        self.given: Dict[Tuple[int, int], Tuple[str, float]] = {}
        if p is not None:
            self.given[(_INPUT_P, 0)] = ("p", self.p)

    def name(self, what: str, stream: int, state: Mapping) -> None:
        """Names the two inputs of a stream's state for the messages."""
        names, values, _, _ = _split_inputs(dict(state))
        for which, key, value in zip((_INPUT_A, _INPUT_B), names, values):
            self.given[(which, stream)] = (f"{key} of {what}", float(value))

    def result(self, process: str, rc_values) -> ProcessResult:
        rc, values = rc_values
        if rc != 0:
            _raise(process, rc, self.flag, self.given)
        return ProcessResult(values, "SI" if self.flag == 0 else "IP", self.p, self.datum)


def _pressure(p, z, flag):
    if p is not None and z is not None:
        raise TypeError("give the pressure p or the altitude z, not both")
    if p is not None:
        return float(p)
    if z is not None:
        return float(pz(z, units="SI" if flag == 0 else "IP"))
    return STANDARD_PRESSURE[flag]


def _state(what: str, given: Any) -> Tuple[int, float, float]:
    if not isinstance(given, Mapping):
        raise TypeError(f"{what} is a dict of two inputs such as {{'tdb': 30, 'rh': 0.4}}, "
                        f"not {given!r}")
    names, values, p, z = _split_inputs(dict(given))
    if p is not None or z is not None:
        raise TypeError(f"{what}: the pressure is given once for the whole process (p= or z=)")
    return PAIRS[names], float(values[0]), float(values[1])


def _flow_kind(volume: bool) -> int:
    return 1 if volume else 0


def _raise(process: str, code: int, flag: int,
           given: Optional[Dict[Tuple[int, int], Tuple[str, float]]] = None):
    # Called straight after the failed call, on its thread: the library's
    # record of the failure is still that call's.
    failure = _native.Failure()
    reason = failure.reason
    sentence = _native.reason_text(reason) if reason else None
    why = sentence or RESULTS.get(code, "failure")
    fault = ""
    named = (given or {}).get((failure.input, failure.index))
    if named is not None and not (math.isnan(failure.lower) or math.isnan(failure.upper)):
        key, value = named
        lo, hi = failure.lower, failure.upper
        unit = _native.property_unit(failure.quantity, flag) if failure.quantity >= 0 else "1"
        unit = "" if unit == "1" else f" {unit}"
        if lo == 0.0 and math.isinf(hi) and value < 0:
            fault = f"{key} = {value:.10g}{unit} is negative (accepted: 0 and above): "
        else:
            fault = (f"{key} = {value:.10g}{unit} is outside {lo:.6g}..{hi:.6g}{unit}"
                     f"{_hint(failure.quantity, value, lo, hi, flag)}: ")
    raise error_type(code)(f"{process}: {fault}{why}", code=code, reason=reason,
                           sentence=sentence, units="SI" if flag == 0 else "IP")


def _hint(quantity: int, value: float, lower: float, upper: float, flag: int) -> str:
    """The library's hint for a refused parameter or state input, which
    reads as a percentage or as another unit: " (for 10 % write 0.1)"."""
    unit, meant = _native.input_hint_unit(quantity, flag, value, lower, upper)
    if not unit:
        return ""
    if unit == "%":
        return f" (for {value:g} % write {meant:g})"
    shown = (_native.property_unit(quantity, flag) if quantity >= 0 else "")
    return f" ({value:g} looks like {unit}, {meant:.6g} {shown})".replace(" )", ")")


def _one(process, name, state, x, y, flow, volume, p, z, units, datum, fog, x_name,
         y_name=None):
    call = _Call(units, datum, p, z, fog)
    pair, a, b = _state("the entering state", state)
    call.name("the entering state", 0, state)
    call.given[(_INPUT_X, 0)] = (x_name, float(x))
    if y_name is not None:
        call.given[(_INPUT_Y, 0)] = (y_name, float(y))
    call.given[(_INPUT_FLOW, 0)] = ("flow", float(flow))
    return call.result(name, _native.process(process, pair, a, b, call.p, float(flow),
                                             _flow_kind(volume), float(x), float(y), call.flag,
                                             call.code, call.options))


def _exactly_one(process: str, **given: Optional[float]) -> str:
    named = [k for k, v in given.items() if v is not None]
    if len(named) != 1:
        raise InvalidArgumentError(
            f"{process} takes one of {', '.join(given)}; given: {', '.join(named) or 'none'}")
    return named[0]


def mix(streams: Sequence[Mapping], flows: Sequence[float], *, volume: bool = False,
        p: Optional[float] = None, z: Optional[float] = None,
        units: str = "SI", datum: Optional[str] = None, fog: bool = False) -> ProcessResult:
    """Adiabatic mixing of two or more streams, each with its flow. DH and DW
    are taken from the first stream."""
    call = _Call(units, datum, p, z, fog)
    states = [_state(f"stream {i + 1}", s) for i, s in enumerate(streams)]
    flows = [float(f) for f in flows]
    if len(states) < 1 or len(flows) != len(states):
        raise InvalidArgumentError(
            f"mix takes a flow for each stream: {len(states)} streams, {len(flows)} flows")
    for i, (stream, flow) in enumerate(zip(streams, flows)):
        call.name(f"stream {i + 1}", i, stream)
        call.given[(_INPUT_FLOW, i)] = (f"the flow of stream {i + 1}", flow)
    return call.result("mix", _native.mix([s[0] for s in states], [s[1] for s in states],
                                          [s[2] for s in states], flows, _flow_kind(volume),
                                          call.p, call.flag, call.code, call.options))


def heat(state: Mapping, *, tdb: Optional[float] = None, heat: Optional[float] = None,
         load: Optional[float] = None, flow: float = 0.0, volume: bool = False,
         p: Optional[float] = None, z: Optional[float] = None, units: str = "SI",
         datum: Optional[str] = None, fog: bool = False) -> ProcessResult:
    """Sensible heating or cooling to a leaving dry bulb tdb, by heat per mass of
    dry air (kJ/kg, Btu/lb; negative cools), or by a heat flow load (kW, Btu/h)
    spread over the flow. Cooled below its dew point, the air is refused, or
    with fog=True leaves saturated with the condensed water as drops."""
    which = _exactly_one("heat", tdb=tdb, heat=heat, load=load)
    code = {"tdb": _HEAT_TO_TDB, "heat": _HEAT, "load": _HEAT_FLOW}[which]
    x = {"tdb": tdb, "heat": heat, "load": load}[which]
    return _one(code, "heat", state, x, 0.0, flow, volume, p, z, units, datum, fog, which)


def coil(state: Mapping, *, leaving: Optional[Mapping] = None, adp: Optional[float] = None,
         bypass: Optional[float] = None, surface: Optional[float] = None,
         contact: Optional[float] = None, flow: float = 0.0, volume: bool = False,
         p: Optional[float] = None, z: Optional[float] = None, units: str = "SI",
         datum: Optional[str] = None, fog: bool = False) -> ProcessResult:
    """A cooling and dehumidifying coil given its leaving state, its apparatus dew
    point adp with the bypass factor, or its surface temperature with the
    contact factor. The condensate leaves at the apparatus dew point. Where
    the bypassed and the saturated air mix beyond saturation, fog=True gives
    the drops; a coil given its leaving state makes none."""
    by = [leaving is not None, adp is not None or bypass is not None,
          surface is not None or contact is not None]
    if sum(by) != 1 or (by[1] and (adp is None or bypass is None)) or \
            (by[2] and (surface is None or contact is None)):
        raise InvalidArgumentError(
            "coil takes leaving=, or adp= with bypass=, or surface= with contact=")
    if leaving is None:
        if adp is not None:
            return _one(_COIL_ADP, "coil", state, adp, bypass, flow, volume, p, z, units,
                        datum, fog, "adp", "bypass")
        return _one(_COIL_SURFACE, "coil", state, surface, contact, flow, volume, p, z, units,
                    datum, fog, "surface", "contact")
    call = _Call(units, datum, p, z, fog)
    pair, a, b = _state("the entering state", state)
    pair_out, a_out, b_out = _state("the leaving state", leaving)
    call.name("the entering state", 0, state)
    call.name("the leaving state", 1, leaving)
    call.given[(_INPUT_FLOW, 0)] = ("flow", float(flow))
    return call.result("coil", _native.coil(pair, a, b, pair_out, a_out, b_out, call.p,
                                            float(flow), _flow_kind(volume), call.flag,
                                            call.code, call.options))


def steam(state: Mapping, *, w: float, steam_t: Optional[float] = None,
          steam_h: Optional[float] = None, flow: float = 0.0, volume: bool = False,
          p: Optional[float] = None, z: Optional[float] = None, units: str = "SI",
          datum: Optional[str] = None, fog: bool = False) -> ProcessResult:
    """Steam, saturated at temperature steam_t or of enthalpy steam_h, added until
    the air holds the water w per mass of dry air (with fog=True, vapour and
    drops together, so w may lie beyond saturation; water sprayed by an
    atomiser is steam_h with the water's enthalpy)."""
    which = _exactly_one("steam", steam_t=steam_t, steam_h=steam_h)
    if which == "steam_t":
        return _one(_STEAM_T, "steam", state, steam_t, w, flow, volume, p, z, units, datum, fog,
                    "steam_t", "w")
    return _one(_STEAM_H, "steam", state, steam_h, w, flow, volume, p, z, units, datum, fog,
                "steam_h", "w")


def spray(state: Mapping, *, effectiveness: Optional[float] = None, rh: Optional[float] = None,
          flow: float = 0.0, volume: bool = False, p: Optional[float] = None,
          z: Optional[float] = None, units: str = "SI",
          datum: Optional[str] = None, fog: bool = False) -> ProcessResult:
    """Adiabatic spray humidification by recirculated water, given the
    effectiveness (share of the wet-bulb depression removed, 0..1) or the
    leaving relative humidity."""
    which = _exactly_one("spray", effectiveness=effectiveness, rh=rh)
    if which == "rh":
        return _one(_SPRAY_RH, "spray", state, rh, 0.0, flow, volume, p, z, units, datum, fog,
                    "rh")
    return _one(_EVAPORATIVE, "spray", state, effectiveness, 0.0, flow, volume, p, z, units,
                datum, fog, "effectiveness")


def evaporative(state: Mapping, *, effectiveness: float, flow: float = 0.0,
                volume: bool = False, p: Optional[float] = None, z: Optional[float] = None,
                units: str = "SI", datum: Optional[str] = None,
                fog: bool = False) -> ProcessResult:
    """Direct evaporative cooling with the given effectiveness (0..1)."""
    return _one(_EVAPORATIVE, "evaporative", state, effectiveness, 0.0, flow, volume, p, z,
                units, datum, fog, "effectiveness")


def fan(state: Mapping, *, dp: float, efficiency: float, flow: float = 0.0,
        volume: bool = False, p: Optional[float] = None, z: Optional[float] = None,
        units: str = "SI", datum: Optional[str] = None, fog: bool = False) -> ProcessResult:
    """A fan's heat: total pressure rise dp (bar, psi) at total efficiency 0..1."""
    return _one(_FAN, "fan", state, dp, efficiency, flow, volume, p, z, units, datum, fog,
                "dp", "efficiency")


def recovery(supply: Mapping, exhaust: Mapping, *, sensible: float, latent: float,
             flow: float = 0.0, exhaust_flow: float = 0.0, volume: bool = False,
             p: Optional[float] = None, z: Optional[float] = None,
             units: str = "SI", datum: Optional[str] = None,
             fog: bool = False) -> Tuple[ProcessResult, ProcessResult]:
    """A heat-recovery device of sensible and latent effectiveness between supply
    and exhaust air: (supply result, exhaust result). With fog=True a side
    cooled beyond saturation (the exhaust of a cold winter's day) leaves with
    drops."""
    call = _Call(units, datum, p, z, fog)
    s = _state("the supply state", supply)
    e = _state("the exhaust state", exhaust)
    call.name("the supply state", 0, supply)
    call.name("the exhaust state", 1, exhaust)
    call.given.update({(_INPUT_FLOW, 0): ("flow", float(flow)),
                       (_INPUT_FLOW, 1): ("exhaust_flow", float(exhaust_flow)),
                       (_INPUT_SENSIBLE, 0): ("sensible", float(sensible)),
                       (_INPUT_LATENT, 0): ("latent", float(latent))})
    rc, values = _native.recovery(s, float(flow), e, float(exhaust_flow), _flow_kind(volume),
                                  call.p, float(sensible), float(latent), call.flag, call.code,
                                  call.options)
    if rc != 0:
        _raise("recovery", rc, call.flag, call.given)
    return call.result("recovery", (0, values[0])), call.result("recovery", (0, values[1]))


__all__ = ["OUTPUTS", "ProcessResult", "coil", "evaporative", "fan", "heat", "mix", "recovery",
           "spray", "steam"]
