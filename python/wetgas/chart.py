"""The psychrometric chart as data, and hourly data against the zones of the
standards, through the library's wetgas_chart (its request and model are
one JSON schema, docs/chart.md).

    >>> import wetgas.chart
    >>> m = wetgas.chart.model(units="SI", states=[{"pair": "TDB_RH", "a": 30, "b": 0.5}])
    >>> m["pressure"], len(m["curves"])                   # the whole model, a dict
    >>> hours = wetgas.chart.zones(weather, [{"kind": "comfort", "clo": 0.5, "met": 1.1}],
    ...                            tdb="T", rhw="RH")     # a DataFrame

zones() takes a year (or any run) of hourly states as wetgas.props takes
states, from the columns of a DataFrame or from arrays and Series, and gives
a DataFrame indexed by (zone, side): the hours and the fraction of the hours
inside each zone and outside it on each side ("too cold", "too humid",
"too hot and humid", ...), as the chart counts them, each state an hour.
"""

from __future__ import annotations

import ctypes
import json
import math
from collections.abc import Mapping
from typing import Any, Dict, List, Optional, Sequence, Tuple

import numpy as np

from . import _core, _datum, _native, _prototypes
from ._errors import InvalidArgumentError, error_type

_REQUEST_REFUSED = _prototypes.WETGAS_REASON_CHART_REQUEST
# enum wetgas_input: the inputs of a state of the request that a failure names
_STATE_INPUTS = {_prototypes.WETGAS_INPUT_PAIR: "pair", _prototypes.WETGAS_INPUT_A: "a",
                 _prototypes.WETGAS_INPUT_B: "b"}


def _number(x: Any) -> Any:
    """json's default for the numbers numpy and pandas hold."""
    if isinstance(x, (np.integer,)):
        return int(x)
    if isinstance(x, (np.floating,)):
        return float(x)
    if isinstance(x, np.bool_):
        return bool(x)
    if isinstance(x, np.ndarray):
        return x.tolist()
    raise TypeError(f"the chart request holds {type(x).__name__} {x!r}, which is no JSON value")


def _request_text(request: Mapping) -> str:
    try:
        return json.dumps(request, default=_number, allow_nan=False, ensure_ascii=False)
    except ValueError:
        raise ValueError("the chart request holds a NaN or an infinite number, which JSON "
                         "cannot carry: leave out the states without a value") from None


def _refusal(code: int, text: str, units: int) -> Exception:
    """The package's error for a refused chart request, read from the
    library's record of the failure straight after the call."""
    failure = _native.Failure()
    reason = failure.reason
    sentence = _native.reason_text(reason) if reason else _core.RESULTS.get(code, "failure")
    accepted = ""
    if math.isfinite(failure.lower) or math.isfinite(failure.upper):
        unit = _native.property_unit(failure.quantity, units) if failure.quantity >= 0 else "1"
        unit = "" if unit == "1" else f" {unit}"
        accepted = f" (accepted: {failure.lower:.6g} to {failure.upper:.6g}{unit})"
    if reason == _REQUEST_REFUSED:
        # The request around the value at fault, which the library names by
        # its byte offset.
        raw = text.encode("utf-8")
        at = min(failure.index, len(raw))
        before = raw[max(0, at - 32):at].decode("utf-8", errors="replace")
        after = raw[at:at + 32].decode("utf-8", errors="replace")
        shown = (("..." if at > 32 else "") + before + " [here] " + after
                 + ("..." if at + 32 < len(raw) else ""))
        message = (f"the chart request is refused at byte {failure.index}: {shown}: "
                   f"{sentence}{accepted}")
    elif failure.input in _STATE_INPUTS:
        message = (f"the chart's state {failure.index} (the states in order, then the "
                   f"corners of the regions) cannot be fixed, its input "
                   f"{_STATE_INPUTS[failure.input]}: {sentence}{accepted}")
    else:
        message = f"no chart: {sentence}{accepted}"
    return error_type(code)(message, code=code, reason=reason, sentence=sentence)


def model(request: Optional[Mapping] = None, **members: Any) -> Dict[str, Any]:
    """The chart model of a request, as a dict (schema wetgas-chart-1).

    request and members are the request's members as docs/chart.md lists
    them (units, datum, pressure or altitude, t_min, t_max, w_max, states,
    processes, mixes, zones, regions, points, layout, ...); members given by
    keyword add to or replace those of request. points may also be a
    mapping of two inputs to arrays or Series, {"tdb": t, "rh": rh}, in the
    request's units: their states, those with a missing value (NaN, NA,
    masked) left out. A request the library refuses raises
    InvalidArgumentError naming the byte of the request at fault; a state
    that cannot be fixed or a pressure out of range, OutOfRangeError.
    """
    if request is not None and not isinstance(request, Mapping):
        raise TypeError(f"the chart request is a mapping of its members, not {request!r}")
    full: Dict[str, Any] = dict(request or {})
    full.update(members)
    if isinstance(full.get("points"), Mapping):
        full["points"] = _states(dict(full["points"]), _core._units_flag(full.get("units", "SI")),
                                 full.get("datum"))[0]
    flag = _core._units_flag(full.get("units", "SI")) if full.get("units") in (
        "SI", "IP", "si", "ip") else 0
    text = _request_text(full)
    raw = text.encode("utf-8")
    length = ctypes.c_size_t(0)
    code = _native.lib.wetgas_chart(raw, None, 0, ctypes.byref(length))
    if code != 0 and not (code == 1 and _native.last_reason() == _prototypes.WETGAS_REASON_TEXT_SIZE):
        raise _refusal(code, text, flag)
    size = length.value + 1
    buffer = ctypes.create_string_buffer(size)
    code = _native.lib.wetgas_chart(raw, buffer, size, ctypes.byref(length))
    if code != 0:
        raise _refusal(code, text, flag)
    return json.loads(buffer.raw[:length.value].decode("utf-8"))


def _states(inputs: Dict[str, Any], flag: int, datum: Optional[str]
            ) -> Tuple[List[Dict[str, Any]], int]:
    """The points of a chart request from two inputs in the call's units, and
    the count of states left out for a missing value."""
    names, values, p, z = _core._split_inputs(inputs)
    if p is not None or z is not None:
        raise TypeError("the points of a chart are at the chart's pressure: give it as the "
                        "request's pressure or altitude")
    req = _core._Request(dict(zip(names, values)), "SI" if flag == 0 else "IP", datum)
    a = req.inputs[0].block(req.shape, 0, req.size) if req.size else np.empty(0)
    b = req.inputs[1].block(req.shape, 0, req.size) if req.size else np.empty(0)
    keep = ~(np.isnan(a) | np.isnan(b))
    return ([{"pair": req.pair, "a": x, "b": y}
             for x, y in zip(a[keep].tolist(), b[keep].tolist())], int(np.count_nonzero(~keep)))


def _one_value(key: str, value: Any) -> Optional[float]:
    """The one value of a pressure or altitude given for every state."""
    if value is None:
        return None
    data, mask = _core._as_input(key, value)
    if mask is not None:
        data = data[~np.broadcast_to(mask, data.shape)]
    distinct = np.unique(data[~np.isnan(data)]) if data.size else data
    if distinct.size != 1:
        raise ValueError(
            f"{key}: a chart is at one pressure, and the states are given "
            f"{'no' if distinct.size == 0 else distinct.size} values of it; group them by "
            f"pressure (one call per group) or give one {key}")
    return float(distinct[0])


def _names(zone_models: Sequence[Mapping]) -> List[str]:
    """The zones' names in the model, a name given twice told apart by its
    count ("comfort 0.5 clo (2)")."""
    seen: Dict[str, int] = {}
    names = []
    for z in zone_models:
        seen[z["name"]] = seen.get(z["name"], 0) + 1
        names.append(z["name"] if seen[z["name"]] == 1 else f"{z['name']} ({seen[z['name']]})")
    return names


def zones(data: Any = None, zones: Sequence[Mapping] = (), *, units: Any = "SI",
          datum: Optional[str] = None, errors: str = "raise",
          threads: Optional[int] = None, **inputs: Any):
    """Hours inside each zone of the standards and outside it on each side.

    data    a DataFrame whose columns the inputs name, or None for inputs
            given as arrays or Series
    zones   the zones as the chart request takes them: {"kind": "comfort",
            "clo": 0.5, "met": 1.1} (ASHRAE 55 by the PMV model), {"kind":
            "adaptive", "t_outdoor": 20, "acceptability": 80}, {"kind":
            "envelope", "envelope": "A1", "edition": 2021} (the thermal
            guidelines' data-centre envelopes); each may have a "name"
    inputs  two of the state inputs of wetgas.props (tdb, rh, rhw, w, ...),
            and the pressure p or altitude z, one value for all states (a
            chart is at one pressure; the standard sea-level pressure
            without either); column names, Series, arrays or numbers
    units, datum  as for wetgas.props (units may state the unit of an input:
            {"tdb": "K", "p": "Pa"})
    errors  "raise": a state that cannot be fixed raises, naming its row;
            "nan": it is left out and counted as failed

    Returns a DataFrame indexed by (zone, side) with the columns hours and
    fraction (of the hours counted): the sides "inside", "too cold", "too
    hot", "too dry", "too humid" and the four corners ("too hot and humid",
    ...), exclusive, each state an hour. A state with a missing input (NaN,
    NA) is no hour. attrs["wetgas"] holds the unit system, the datum, the
    chart's pressure, each zone's kind, inputs and source (the standard and
    edition), and the counts of hours, missing and failed states;
    .unstack("side") gives a zone a row.
    """
    import pandas as pd

    from . import pandas as _wpandas

    if data is not None:
        if not isinstance(data, pd.DataFrame):
            raise TypeError(f"data is a DataFrame whose columns the inputs name, not "
                            f"{type(data).__name__}")
        values, nullable = _wpandas._inputs_of(data, inputs)
        where = _core._Where(labels=data.index, noun="rows", nan="NA" if nullable else "NaN")
    else:
        _, values, _ = _core._from_series(inputs)
        where = _core._EVERYWHERE
    if not isinstance(zones, Sequence) or isinstance(zones, (str, Mapping)) or not zones:
        raise InvalidArgumentError("zones is a list of one or more zones, such as "
                                   "[{'kind': 'comfort', 'clo': 0.5, 'met': 1.1}]")
    # The states, checked and converted as wetgas.props takes them, at the
    # one pressure (or altitude) given.
    for key in [k for k in values if k.lower() in ("p", "z")]:
        one = _one_value(key, values.pop(key))
        if one is not None:
            values[key] = one
    _, _, codes, req = _core._evaluate(["TDB"], units, errors, True, threads, values, where,
                                       datum=datum, nan_says="leaves them out")
    flat = np.ma.getdata(codes["TDB"]).reshape(-1) if req.size else np.empty(0, np.intc)
    a = req.inputs[0].block(req.shape, 0, req.size) if req.size else np.empty(0)
    b = req.inputs[1].block(req.shape, 0, req.size) if req.size else np.empty(0)
    fixed = flat == 0
    request: Dict[str, Any] = {"units": "SI" if req.flag == 0 else "IP", "datum": req.datum,
                               "zones": list(zones),
                               "points": [{"pair": req.pair, "a": x, "b": y}
                                          for x, y in zip(a[fixed].tolist(), b[fixed].tolist())]}
    # The pressure or altitude in the call's units, as the states took it.
    if req.p is not None:
        request["pressure"] = float(req.p.block((), 0, 1)[0])
    elif req.z is not None:
        request["altitude"] = float(req.z.block((), 0, 1)[0])
    chart = model(request)
    names = _names(chart["zones"])
    index, rows = [], []
    for name, z in zip(names, chart["zones"]):
        for side in z["hours"]["sides"]:
            index.append((name, side["side"]))
            rows.append((int(side["hours"]), float(side["fraction"])))
    # Both levels keep the model's order (zones as asked, sides inside first)
    # through unstack and groupby.
    levels = [pd.CategoricalIndex([i[k] for i in index],
                                  categories=list(dict.fromkeys(i[k] for i in index)),
                                  ordered=True) for k in (0, 1)]
    frame = pd.DataFrame(rows, columns=["hours", "fraction"],
                         index=pd.MultiIndex.from_arrays(levels, names=["zone", "side"]))
    frame.attrs["wetgas"] = {
        "units": request["units"], "datum": _datum.describe(req.datum),
        "pressure": chart["pressure"], "pressure_unit": chart["pressure_unit"],
        "zones": {name: {"kind": z["kind"], "inputs": z["inputs"], "source": z["source"]}
                  for name, z in zip(names, chart["zones"])},
        "hours": chart["zones"][0]["hours"]["total"],
        "missing": int(np.count_nonzero(flat == _core.MISSING)),
        "failed": int(np.count_nonzero(flat > 0)),
    }
    return frame


__all__ = ["model", "zones"]
