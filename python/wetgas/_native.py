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

_double_p = ctypes.POINTER(ctypes.c_double)
_int = ctypes.c_int
_double = ctypes.c_double

lib.wetgas_const.argtypes = (_int, _int, _double_p)
lib.wetgas_const.restype = _int
lib.wetgas_eval.argtypes = (_int, _double, _double, _double, _int, _int, _double_p)
lib.wetgas_eval.restype = _int
lib.wetgas_eval_str.argtypes = (_int, _double, _double, _double, ctypes.c_char_p, _int, _double_p)
lib.wetgas_eval_str.restype = _int
lib.wetgas_pz.argtypes = (_double, _int, _double_p)
lib.wetgas_pz.restype = _int
lib.wetgas_tz.argtypes = (_double, _int, _double_p)
lib.wetgas_tz.restype = _int
# Arrays go as plain addresses: the cheapest conversion ctypes has.
lib.wetgas_eval_batch.argtypes = (
    _int, ctypes.c_size_t, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p,
    ctypes.c_size_t, ctypes.c_void_p, _int, _int, ctypes.c_void_p, ctypes.c_void_p,
)
lib.wetgas_eval_batch.restype = _int

_size = ctypes.c_size_t
_size_p = ctypes.POINTER(_size)
_int_p = ctypes.POINTER(_int)
try:
    lib.wetgas_property_count.argtypes = (_int_p,)
    lib.wetgas_pair_count.argtypes = (_int_p,)
    lib.wetgas_property_name.argtypes = (_int, ctypes.c_char_p, _size, _size_p)
    lib.wetgas_property_description.argtypes = (_int, ctypes.c_char_p, _size, _size_p)
    lib.wetgas_property_unit.argtypes = (_int, _int, ctypes.c_char_p, _size, _size_p)
    lib.wetgas_pair_inputs.argtypes = (_int, _int_p, _int_p)
except AttributeError as exc:
    raise ImportError(
        f"{library_path} has no catalogue functions ({exc}): it is older than this "
        "package; install the matching library"
    ) from None
for _fn in (lib.wetgas_property_count, lib.wetgas_pair_count, lib.wetgas_property_name,
            lib.wetgas_property_description, lib.wetgas_property_unit, lib.wetgas_pair_inputs):
    _fn.restype = _int

# WETGAS_TEXT_SIZE of wetgas.h: a buffer this size holds every text.
_TEXT_SIZE = 128


def eval_scalar(pair, a, b, p, prop, units):
    """wetgas_eval: (code, value); value is None unless code is 0."""
    out = _double()
    code = lib.wetgas_eval(pair, a, b, p, prop, units, ctypes.byref(out))
    return code, (out.value if code == 0 else None)


def eval_str(pair, a, b, p, name, units):
    """wetgas_eval_str: (code, value); value is None unless code is 0."""
    out = _double()
    code = lib.wetgas_eval_str(pair, a, b, p, name.encode("ascii"), units, ctypes.byref(out))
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


def pair_inputs(pair):
    """wetgas_pair_inputs: the property codes of the pair's inputs a and b."""
    a, b = _int(), _int()
    code = lib.wetgas_pair_inputs(pair, ctypes.byref(a), ctypes.byref(b))
    if code != 0:
        raise ValueError(f"wetgas_pair_inputs({pair}) refused the call (result {code})")
    return a.value, b.value


lib.wetgas_last_reason.argtypes = (_int_p,)
lib.wetgas_last_reason.restype = _int
lib.wetgas_reason_text.argtypes = (_int, ctypes.c_char_p, _size, _size_p)
lib.wetgas_reason_text.restype = _int


def last_reason():
    """wetgas_last_reason: the reason code of this thread's last failed call."""
    reason = _int()
    lib.wetgas_last_reason(ctypes.byref(reason))
    return reason.value


def reason_text(reason):
    """wetgas_reason_text: the library's sentence for a reason code."""
    return _text(lib.wetgas_reason_text, reason)


def eval_batch(pair, a, b, p, props, units, threads):
    """wetgas_eval_batch over 1-D float64 arrays a, b, p of one length n.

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
    rc = lib.wetgas_eval_batch(
        pair, n, a.ctypes.data, b.ctypes.data, p.ctypes.data, m, props.ctypes.data,
        units, threads, out.ctypes.data, codes.ctypes.data,
    )
    return rc, out, codes


# The processes: results in an array of PROCESS_OUTPUTS doubles.
PROCESS_OUTPUTS = 23
_outputs = _double * PROCESS_OUTPUTS
lib.wetgas_process.argtypes = (_int, _int, _double, _double, _double, _double, _int, _double,
                               _double, _int, _double_p)
lib.wetgas_process.restype = _int
lib.wetgas_coil.argtypes = (_int, _double, _double, _int, _double, _double, _double, _double,
                            _int, _int, _double_p)
lib.wetgas_coil.restype = _int
lib.wetgas_mix.argtypes = (ctypes.c_size_t, ctypes.POINTER(_int), _double_p, _double_p,
                           _double_p, _int, _double, _int, _double_p)
lib.wetgas_mix.restype = _int
lib.wetgas_recovery.argtypes = (_int, _double, _double, _double, _int, _double, _double, _double,
                                _int, _double, _double, _double, _int, _double_p, _double_p)
lib.wetgas_recovery.restype = _int


def process(code, pair, a, b, p, flow, flow_kind, x, y, units):
    """wetgas_process: (code, list of outputs or None)."""
    out = _outputs()
    rc = lib.wetgas_process(code, pair, a, b, p, flow, flow_kind, x, y, units, out)
    return rc, (list(out) if rc == 0 else None)


def coil(pair, a, b, pair_out, a_out, b_out, p, flow, flow_kind, units):
    out = _outputs()
    rc = lib.wetgas_coil(pair, a, b, pair_out, a_out, b_out, p, flow, flow_kind, units, out)
    return rc, (list(out) if rc == 0 else None)


def mix(pairs, a, b, flows, flow_kind, p, units):
    n = len(pairs)
    out = _outputs()
    rc = lib.wetgas_mix(n, (_int * n)(*pairs), (_double * n)(*a), (_double * n)(*b),
                        (_double * n)(*flows), flow_kind, p, units, out)
    return rc, (list(out) if rc == 0 else None)


def recovery(supply, flow, exhaust, flow_e, flow_kind, p, sensible, latent, units):
    s, e = _outputs(), _outputs()
    rc = lib.wetgas_recovery(supply[0], supply[1], supply[2], flow, exhaust[0], exhaust[1],
                             exhaust[2], flow_e, flow_kind, p, sensible, latent, units, s, e)
    return rc, ((list(s), list(e)) if rc == 0 else None)

