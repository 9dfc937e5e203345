"""The tests run against the installed package when WETGAS_TEST_INSTALLED is
set (scripts/suites/python.sh installs the wheel into a fresh venv and sets
it): then a wetgas imported from anywhere but that environment, or a library
loaded from anywhere but the package itself, stops the run. Otherwise they
run against whatever `import wetgas` finds (PYTHONPATH=<build>/python, an
installed wheel) or, failing that, the sources beside this folder, which then
find the library in the checkout's build trees."""

import os
import sys

import pytest

try:
    import wetgas
except ImportError:
    if os.environ.get("WETGAS_TEST_INSTALLED"):
        raise
    sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    import wetgas

_installed = os.environ.get("WETGAS_TEST_INSTALLED")
if _installed:
    prefix = os.path.realpath(_installed)
    package = os.path.realpath(os.path.dirname(wetgas.__file__))
    if os.path.commonpath([prefix, package]) != prefix:
        pytest.exit(f"wetgas was imported from {package}, not from the environment {prefix}",
                    returncode=3)
    if os.path.dirname(os.path.realpath(wetgas.library_path)) != package:
        pytest.exit(f"wetgas loaded {wetgas.library_path}, not the library of its package",
                    returncode=3)


def pytest_configure(config):
    # The package warns of supersaturated states and of rh below 0.01 °C;
    # many tests give such states on purpose. pytest.warns still sees them.
    config.addinivalue_line("filterwarnings", "ignore::wetgas.WetgasWarning")


def library_conversion(name, x, *, given=None, to="SI"):
    """x, a value or array of property `name`'s quantity, converted as the C
    interface converts it, value by value: from the internal unit (K, Pa,
    kJ/kg, ...) or, with given="SI" or "IP", from that system's unit, into
    the unit of the calls in system `to`. The reference the package's own
    conversions are held to."""
    import ctypes

    import numpy as np
    from wetgas import _native

    code = wetgas.PROPERTIES[[p.name for p in wetgas.PROPERTIES].index(name)].code
    flag = {"SI": 0, "IP": 1}
    out = ctypes.c_double()

    def one(v):
        if not np.isfinite(v):
            return v  # missing data, passed on as the package passes it
        if given is not None:
            assert _native.lib.wetgas_to_internal(code, flag[given], v, ctypes.byref(out)) == 0
            v = out.value
        assert _native.lib.wetgas_from_internal(code, flag[to], v, ctypes.byref(out)) == 0
        return out.value

    arr = np.asarray(x, dtype=np.float64)
    return np.array([one(float(v)) for v in arr.reshape(-1)]).reshape(arr.shape)
