"""Loading the shared library and the ctypes signatures of its functions.

The library is looked for, in this order:

1. the file named by the environment variable ``WETGAS_LIBRARY``;
2. next to this package (``libwetgas.so*``, ``wetgas.dll``, ``libwetgas*.dylib``),
   where an install puts it;
3. the build trees of a source checkout (``build/*/`` beside ``python/``);
4. the system's library search path (``ctypes.util.find_library``).

Nothing here needs a compiler: the same code loads ``wetgas.dll`` on Windows.
"""

import ctypes
import ctypes.util
import glob
import os
import sys

import numpy as np

from . import _prototypes

_here = os.path.dirname(os.path.abspath(__file__))

if sys.platform == "win32":
    _patterns = ("wetgas.dll", "libwetgas.dll")
elif sys.platform == "darwin":
    _patterns = ("libwetgas.dylib", "libwetgas.*.dylib")
else:
    _patterns = ("libwetgas.so", "libwetgas.so.*")


def _sanitized(tree):
    # A library built with a sanitizer cannot be loaded into a plain
    # interpreter (the sanitizer's runtime must come first), and trying it
    # aborts the process instead of raising an error.
    try:
        with open(os.path.join(tree, "CMakeCache.txt"), encoding="utf-8") as cache:
            return any(line.startswith("WETGAS_SANITIZE:") and line.strip().split("=", 1)[1]
                       for line in cache)
    except OSError:
        return False


def _candidates():
    env = os.environ.get("WETGAS_LIBRARY")
    if env:
        # An explicit choice is never silently replaced by another library.
        return [env], True
    found = []
    for pattern in _patterns:
        found.extend(sorted(glob.glob(os.path.join(_here, pattern))))
    checkout = os.path.dirname(os.path.dirname(_here))
    trees = []
    for pattern in _patterns:
        for path in glob.glob(os.path.join(checkout, "build", "*", pattern)):
            if not _sanitized(os.path.dirname(path)):
                trees.append(path)
    # The most recently built tree first.
    trees.sort(key=os.path.getmtime, reverse=True)
    found.extend(trees)
    system = ctypes.util.find_library("wetgas")
    if system:
        found.append(system)
    return found, False


def _load():
    paths, explicit = _candidates()
    errors = []
    for path in paths:
        try:
            return ctypes.CDLL(path), path
        except OSError as exc:
            errors.append(f"{path}: {exc}")
            if explicit:
                break
    if explicit:
        raise ImportError(
            f"WETGAS_LIBRARY names {paths[0]!r}, which cannot be loaded: {errors[0]}"
        )
    tried = "; ".join(errors) if errors else "none found"
    raise ImportError(
        "the wetgas shared library was not found: put libwetgas.so (wetgas.dll on "
        "Windows) next to the wetgas package or set WETGAS_LIBRARY to its path "
        f"(tried: {tried})"
    )


lib, library_path = _load()

# The prototypes of every export, generated from include/wetgas.h and shared
# with the Calc add-in: typed pointers for the scalar calls, and a second
# handle whose pointers are plain addresses, for numpy's arrays (the
# cheapest conversion ctypes has).
if not hasattr(lib, "wetgas_eval_batch_datum") or not hasattr(lib, "wetgas_last_failure"):
    raise ImportError(
        f"{library_path} lacks the calls of this package's C interface (the datum per call, "
        "the failed input): it is older than this package; install the matching library")
_prototypes.declare(lib)
raw = _prototypes.declare(ctypes.CDLL(library_path), addresses=True)

_int = ctypes.c_int
_double = ctypes.c_double
_size = ctypes.c_size_t

# WETGAS_TEXT_SIZE of wetgas.h: a buffer this size holds every text.
_TEXT_SIZE = _prototypes.WETGAS_TEXT_SIZE


def eval_scalar(pair, a, b, p, prop, units, datum=0):
    """wetgas_eval_datum: (code, value); value is None unless code is 0."""
    out = _double()
    code = lib.wetgas_eval_datum(pair, a, b, p, prop, units, datum, ctypes.byref(out))
    return code, (out.value if code == 0 else None)


def eval_str(pair, a, b, p, name, units, datum=0):
    """wetgas_eval_str_datum: (code, value); value is None unless code is 0."""
    out = _double()
    code = lib.wetgas_eval_str_datum(pair, a, b, p, name.encode("ascii"), units, datum,
                                     ctypes.byref(out))
    return code, (out.value if code == 0 else None)


def _scalar_call(fn, *args):
    out = _double()
    code = fn(*args, ctypes.byref(out))
    return code, (out.value if code == 0 else None)


def const(which, units):
    return _scalar_call(lib.wetgas_const, which, units)


def pz(z, units):
    return _scalar_call(lib.wetgas_pz, z, units)


def tz(z, units):
    return _scalar_call(lib.wetgas_tz, z, units)


def _count(fn):
    n = _int()
    code = fn(ctypes.byref(n))
    if code != 0:
        raise RuntimeError(f"{fn.__name__} failed (result {code})")
    return n.value


def property_count():
    """wetgas_property_count: the number of property codes."""
    return _count(lib.wetgas_property_count)


def pair_count():
    """wetgas_pair_count: the number of input-pair codes."""
    return _count(lib.wetgas_pair_count)


def process_output_count():
    """wetgas_process_output_count: the length of a process's out array."""
    return _count(lib.wetgas_process_output_count)


def _text(fn, *args):
    size = _TEXT_SIZE
    length = _size()
    while True:
        buffer = ctypes.create_string_buffer(size)
        code = fn(*args, buffer, size, ctypes.byref(length))
        if code == 0:
            return buffer.raw[: length.value].decode("utf-8")
        if code == 1 and length.value >= size:
            size = length.value + 1  # a text longer than this package expects
            continue
        raise ValueError(f"{fn.__name__}{args} refused the call (result {code})")


def property_name(prop):
    """wetgas_property_name: "TDB" for 0."""
    return _text(lib.wetgas_property_name, prop)


def property_description(prop):
    """wetgas_property_description: "dry-bulb temperature" for 0."""
    return _text(lib.wetgas_property_description, prop)


def property_unit(prop, units):
    """wetgas_property_unit: "°C" for 0 in SI (units 0), "°F" in IP."""
    return _text(lib.wetgas_property_unit, prop, units)


def property_datum(prop):
    """wetgas_property_datum: whether the datum moves the property."""
    moves = _int()
    if lib.wetgas_property_datum(prop, ctypes.byref(moves)) != 0:
        raise ValueError(f"wetgas_property_datum({prop}) refused the call")
    return bool(moves.value)


def process_output_name(output):
    return _text(lib.wetgas_process_output_name, output)


def process_output_description(output):
    return _text(lib.wetgas_process_output_description, output)


def process_output_unit(output, units):
    return _text(lib.wetgas_process_output_unit, output, units)


def pair_inputs(pair):
    """wetgas_pair_inputs: the property codes of the pair's inputs a and b."""
    a, b = _int(), _int()
    code = lib.wetgas_pair_inputs(pair, ctypes.byref(a), ctypes.byref(b))
    if code != 0:
        raise ValueError(f"wetgas_pair_inputs({pair}) refused the call (result {code})")
    return a.value, b.value


def input_range(prop, units):
    """wetgas_input_range: (lower, upper) of a property given as an input."""
    lo, hi = _double(), _double()
    if lib.wetgas_input_range(prop, units, ctypes.byref(lo), ctypes.byref(hi)) != 0:
        raise ValueError(f"wetgas_input_range({prop}) refused the call")
    return lo.value, hi.value


def last_reason():
    """wetgas_last_reason: the reason code of this thread's last failed call."""
    reason = _int()
    lib.wetgas_last_reason(ctypes.byref(reason))
    return reason.value


class Failure:
    """wetgas_last_failure: the reason of this thread's last call, the input it
    concerns (enum wetgas_input), which of several, the property code whose
    value and unit the input takes (-1 for none) and the input's range."""

    def __init__(self):
        reason, which, quantity = _int(), _int(), _int()
        index = _size()
        lower, upper = _double(), _double()
        lib.wetgas_last_failure(ctypes.byref(reason), ctypes.byref(which), ctypes.byref(index),
                                ctypes.byref(quantity), ctypes.byref(lower), ctypes.byref(upper))
        self.reason = reason.value
        self.input = which.value
        self.index = index.value
        self.quantity = quantity.value
        self.lower = lower.value
        self.upper = upper.value


def reason_text(reason):
    """wetgas_reason_text: the library's sentence for a reason code."""
    return _text(lib.wetgas_reason_text, reason)


def eval_batch(pair, a, b, p, props, units, threads, datum=0):
    """wetgas_eval_batch_datum over 1-D float64 arrays a, b, p of one length n.

    Returns (call code, out, codes) with out and codes of shape (n, m); out is
    NaN wherever its code is not 0.
    """
    a = np.ascontiguousarray(a, dtype=np.float64)
    b = np.ascontiguousarray(b, dtype=np.float64)
    p = np.ascontiguousarray(p, dtype=np.float64)
    props = np.ascontiguousarray(props, dtype=np.intc)
    n = a.shape[0]
    m = props.shape[0]
    if b.shape != (n,) or p.shape != (n,) or a.ndim != 1 or props.ndim != 1:
        raise ValueError("a, b and p must be 1-D arrays of one length, props a 1-D array")
    out = np.full((n, m), np.nan)
    codes = np.empty((n, m), dtype=np.intc)
    rc = raw.wetgas_eval_batch_datum(
        pair, n, a.ctypes.data, b.ctypes.data, p.ctypes.data, m, props.ctypes.data,
        units, datum, threads, out.ctypes.data, codes.ctypes.data,
    )
    return rc, out, codes


# The processes: results in an array of PROCESS_OUTPUTS doubles, the length
# the loaded library gives.
PROCESS_OUTPUTS = process_output_count()
_outputs = _double * PROCESS_OUTPUTS


# The calls with options, which write every output of the catalogue (the fog
# outputs NaN unless options asks for fog).
def process(code, pair, a, b, p, flow, flow_kind, x, y, units, datum=0, options=0):
    """wetgas_process_opt: (code, list of outputs or None)."""
    out = _outputs()
    rc = lib.wetgas_process_opt(code, pair, a, b, p, flow, flow_kind, x, y, units, datum,
                                options, out)
    return rc, (list(out) if rc == 0 else None)


def coil(pair, a, b, pair_out, a_out, b_out, p, flow, flow_kind, units, datum=0, options=0):
    out = _outputs()
    rc = lib.wetgas_coil_opt(pair, a, b, pair_out, a_out, b_out, p, flow, flow_kind, units,
                             datum, options, out)
    return rc, (list(out) if rc == 0 else None)


def mix(pairs, a, b, flows, flow_kind, p, units, datum=0, options=0):
    n = len(pairs)
    out = _outputs()
    rc = lib.wetgas_mix_opt(n, (_int * n)(*pairs), (_double * n)(*a), (_double * n)(*b),
                            (_double * n)(*flows), flow_kind, p, units, datum, options, out)
    return rc, (list(out) if rc == 0 else None)


def recovery(supply, flow, exhaust, flow_e, flow_kind, p, sensible, latent, units, datum=0,
             options=0):
    s, e = _outputs(), _outputs()
    rc = lib.wetgas_recovery_opt(supply[0], supply[1], supply[2], flow, exhaust[0],
                                 exhaust[1], exhaust[2], flow_e, flow_kind, p, sensible,
                                 latent, units, datum, options, s, e)
    return rc, ((list(s), list(e)) if rc == 0 else None)
