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
import math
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
if not all(hasattr(lib, name) for name in ("wetgas_eval_batch_datum", "wetgas_last_failure",
                                           "wetgas_process_opt", "wetgas_input_hint_unit")):
    raise ImportError(
        f"{library_path} lacks the calls of this package's C interface (the datum per call, "
        "the failed input, the processes with options, the unit conversions and hints): it "
        "is older than this package; install the matching library")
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


def to_internal(prop, units, value):
    """wetgas_to_internal: (code, value in the internal unit or None), the
    conversion the calls make of an input of property prop's quantity."""
    return _scalar_call(lib.wetgas_to_internal, prop, units, value)


def from_internal(prop, units, value):
    """wetgas_from_internal: (code, value in the caller's unit or None)."""
    return _scalar_call(lib.wetgas_from_internal, prop, units, value)


def _per_value(fn, prop, units):
    """The library's conversion fn of property prop's quantity over an array,
    value by value, each distinct value once (readings repeat; an array of
    one value is one call). A value it refuses is passed on as it is, NaN
    (missing) and infinite alike, or as an infinity of its sign where its
    conversion overflows, so that the evaluation refuses it as it refuses
    any value that is not finite."""
    def convert(x):
        # The answer's double is the call's own: converters are shared by
        # the threads of a scheduler, and the library runs without the GIL.
        out = _double()
        ref = ctypes.byref(out)

        def one(v):
            if fn(prop, units, v, ref) == 0:
                return out.value
            return v if not math.isfinite(v) else math.copysign(math.inf, v)

        x = np.asarray(x, dtype=np.float64)
        if x.size == 1:
            return np.full(x.shape, one(float(x.reshape(-1)[0])))
        distinct, inverse = np.unique(x.reshape(-1), return_inverse=True)
        values = np.fromiter(map(one, distinct.tolist()), dtype=np.float64,
                             count=distinct.size)
        return values[inverse].reshape(x.shape)
    convert.per_value = True  # type: ignore[attr-defined]
    return convert


def _probes(prop, units):
    """Values to hold an elementwise form of a conversion to the library's:
    spread over many magnitudes of both signs, the limits of the quantity's
    range in either system and the doubles beside them, where the library
    brings a value just past a limit back to it."""
    rng = np.random.default_rng(20270104)
    spread = [rng.uniform(-10.0 ** k, 10.0 ** k, 400) for k in (0, 1, 2, 3, 4, 5, 7, 9)]
    edges = [0.0, 1.0, -1.0, 1e300, -1e300, 5e-324]
    for system in (0, 1):
        for end in input_range(prop, system):
            if math.isfinite(end):
                edges += [end, math.nextafter(end, -math.inf), math.nextafter(end, math.inf)]
        for which in (2, 3):  # the temperature limits, in either system's unit
            end = const(which, system)[1]
            edges += [end, math.nextafter(end, -math.inf), math.nextafter(end, math.inf)]
    return np.concatenate(spread + [np.array(edges)])


def _elementwise(fn, inverse, prop, units):
    """A numpy form of the library's conversion fn that gives its bits for
    every probe, or None: a single operation with the constant the library
    itself gives (x + fn(0), x * fn(1), x / inverse(1)). The library's
    conversions are such operations where a unit is a multiple or a shift
    of the internal one; the probes settle which, and a conversion of
    another shape (a limit brought back, two operations) keeps the
    library's own arithmetic value by value."""
    constants = [_scalar_call(fn, prop, units, 0.0)[1], _scalar_call(fn, prop, units, 1.0)[1],
                 _scalar_call(inverse, prop, units, 1.0)[1]]
    if any(c is None or not math.isfinite(c) for c in constants):
        return None
    shift, factor, divisor = constants
    probes = _probes(prop, units)
    want = _per_value(fn, prop, units)(probes)
    with np.errstate(over="ignore", under="ignore"):
        for form in (lambda x: x + shift, lambda x: x * factor, lambda x: x / divisor):
            got = form(probes)
            if np.array_equal(got.view(np.uint64), want.view(np.uint64)):
                return form
    return None


_forms = {}


def converter(steps):
    """The library's conversions steps, a sequence of (fn, prop, units) with
    fn lib.wetgas_to_internal or lib.wetgas_from_internal, applied in turn,
    as a function over float64 arrays that gives the library's bits: each
    step as a numpy operation where one reproduces the library's (found
    once per step and kept), else through the library value by value."""
    done = []
    for fn, prop, units in steps:
        key = (fn.__name__, prop, units)
        if key not in _forms:
            inverse = (lib.wetgas_from_internal if fn.__name__ == "wetgas_to_internal"
                       else lib.wetgas_to_internal)
            _forms[key] = _elementwise(fn, inverse, prop, units) or _per_value(fn, prop, units)
        done.append(_forms[key])

    def convert(x):
        x = np.asarray(x, dtype=np.float64)
        with np.errstate(over="ignore", under="ignore", invalid="ignore"):
            for step in done:
                x = step(x)
        return x
    return convert


def _property_of(fn, text):
    """The property code fn (wetgas_property_lookup or _nearest) gives for a
    text, or None; a text that cannot be one C string (a lone surrogate, a
    NUL) names none."""
    try:
        raw_text = text.encode("utf-8")
    except UnicodeEncodeError:
        return None
    if b"\0" in raw_text:
        return None
    prop = _int()
    return prop.value if fn(raw_text, ctypes.byref(prop)) == 0 else None


def property_lookup(text):
    """wetgas_property_lookup: the property code a name, a code in digits or a
    common word names ("dew point"), or None."""
    return _property_of(lib.wetgas_property_lookup, text)


def property_nearest(text):
    """wetgas_property_nearest: the property to suggest for a text that names
    none, or None when nothing is near it."""
    return _property_of(lib.wetgas_property_nearest, text)


def input_hint_unit(quantity, units, value, lower, upper):
    """wetgas_input_hint_unit: (unit, meant) for a value refused as an input
    of quantity (a property code, -1 for none) with range lower..upper:
    the unit it reads in ("Pa", "K", "%"; "" for none) and the value it is
    taken for in the caller's unit."""
    meant = _double()
    size = _TEXT_SIZE
    buffer = ctypes.create_string_buffer(size)
    length = _size()
    code = lib.wetgas_input_hint_unit(quantity, units, value, lower, upper, ctypes.byref(meant),
                                      buffer, size, ctypes.byref(length))
    if code != 0:
        return "", value
    return buffer.raw[: length.value].decode("utf-8"), meant.value


def input_hint(quantity, units, value, lower, upper):
    """wetgas_input_hint: the library's hint as a sentence ("" for none)."""
    return _text(lib.wetgas_input_hint, quantity, units, value, lower, upper)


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
