"""Properties of humid air from the wetgas library, over scalars and numpy arrays.

    >>> import wetgas
    >>> wetgas.State(tdb=30, twb=20, p=1.01325).rh        # one state
    >>> wetgas.props(["W", "HM"], tdb=t, rh=rh, p=1.01325)  # arrays, broadcast

The package calls the C library through ctypes: it needs no compiler, and
the same code loads wetgas.dll on Windows. wetgas.pandas adds property
columns to DataFrames (and the accessor df.wetgas), wetgas.xarray computes
properties of DataArrays and Datasets, wetgas.dask does the same chunk by
chunk over dask arrays and dataframes. wetgas.processes follows air through
equipment: mixing, heating, coils, humidifiers, fans and heat recovery, with
fog where asked. wetgas.chart gives the psychrometric chart's model as a
dict and counts hourly states in the zones of the standards (a DataFrame).

Failures raise wetgas.OutOfRangeError, ConvergenceError,
InvalidArgumentError or NotApplicableError, all WetgasError; inputs in a
unit that is unknown or plainly not the one the call takes raise UnitError.
Missing inputs (NaN) give NaN. Supersaturated states and rh met below
0.01 °C are warned of (SupersaturatedWarning, IceWarning: WetgasWarning).
"""

from ._core import MISSING, STANDARD_PRESSURE, State, const, props, pz, tz
from ._errors import (
    ChunkSizeWarning,
    ConvergenceError,
    IceWarning,
    InvalidArgumentError,
    NotApplicableError,
    OutOfRangeError,
    SupersaturatedWarning,
    UnitError,
    WetgasError,
    WetgasWarning,
)
from ._native import library_path
from ._catalog import INPUTS, PAIRS, PROPERTIES
from ._core import RESULTS

try:
    # Written by the build beside the staged or installed package.
    from ._version import __version__
except ImportError:
    # Run from a source checkout: the version is set in the C header.
    import os as _os
    import re as _re

    _header = _os.path.join(
        _os.path.dirname(_os.path.dirname(_os.path.dirname(_os.path.abspath(__file__)))),
        "include", "wetgas.h")
    with open(_header, encoding="utf-8") as _f:
        _parts = dict(_re.findall(r"^#define WETGAS_VERSION_(MAJOR|MINOR|PATCH) +(\d+)",
                                  _f.read(), _re.M))
    __version__ = ".".join(_parts[k] for k in ("MAJOR", "MINOR", "PATCH"))

__all__ = [
    "ChunkSizeWarning",
    "ConvergenceError",
    "IceWarning",
    "MISSING",
    "INPUTS",
    "InvalidArgumentError",
    "NotApplicableError",
    "OutOfRangeError",
    "PAIRS",
    "PROPERTIES",
    "RESULTS",
    "STANDARD_PRESSURE",
    "State",
    "SupersaturatedWarning",
    "UnitError",
    "WetgasError",
    "WetgasWarning",
    "const",
    "library_path",
    "props",
    "pz",
    "tz",
]
