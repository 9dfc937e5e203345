"""The ctypes prototypes generated from the header, against a built library:
every exported function is declared, and a call of each shape the
prototypes hold (scalars, a text buffer, out-parameters, arrays) gives what
the C tests give.

    prototypes_check.py LIBRARY PYTHON_PACKAGE_DIR
"""

import ctypes
import importlib.util
import math
import os
import sys

# The module alone, without the package around it (which needs numpy).
_spec = importlib.util.spec_from_file_location(
    "_prototypes", os.path.join(sys.argv[2], "wetgas", "_prototypes.py"))
c = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(c)

lib = c.declare(ctypes.CDLL(os.path.abspath(sys.argv[1])))
missing = [name for name in c.PROTOTYPES if not hasattr(lib, name)]
assert not missing, f"not exported: {missing}"

out = ctypes.c_double(-1.0)
rc = lib.wetgas_eval_datum(c.WETGAS_PAIR_TDB_TWB, 30.0, 20.0, 1.01325, c.WETGAS_PROP_RH, c.WETGAS_SI,
                           c.WETGAS_DATUM_LIBRARY, ctypes.byref(out))
assert rc == c.WETGAS_OK and abs(out.value - 0.3971) < 5e-5, (rc, out.value)

assert lib.wetgas_eval(c.WETGAS_PAIR_TDB_RH, 400.0, 0.5, 1.01325, c.WETGAS_PROP_HM, c.WETGAS_SI,
                       ctypes.byref(out)) == c.WETGAS_OUT_OF_RANGE
reason, which, quantity = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
index, lower, upper = ctypes.c_size_t(), ctypes.c_double(), ctypes.c_double()
assert lib.wetgas_last_failure(ctypes.byref(reason), ctypes.byref(which), ctypes.byref(index),
                               ctypes.byref(quantity), ctypes.byref(lower),
                               ctypes.byref(upper)) == c.WETGAS_OK
assert (reason.value, which.value, quantity.value, lower.value, upper.value) == (
    c.WETGAS_REASON_T_RANGE, c.WETGAS_INPUT_A, c.WETGAS_PROP_TDB, -100.0, 372.0)

text = ctypes.create_string_buffer(c.WETGAS_TEXT_SIZE)
length = ctypes.c_size_t()
assert lib.wetgas_process_output_unit(c.WETGAS_PROC_CFM, c.WETGAS_SI, text, len(text),
                                      ctypes.byref(length)) == c.WETGAS_OK
assert text.value == b"cfm" and length.value == 3

# Arrays, through the typed pointers and as plain addresses.
n = 2
a = (ctypes.c_double * n)(30.0, 400.0)
b = (ctypes.c_double * n)(0.5, 0.5)
p = (ctypes.c_double * n)(1.01325, 1.01325)
props = (ctypes.c_int * 1)(c.WETGAS_PROP_HM)
values = (ctypes.c_double * n)()
codes = (ctypes.c_int * n)()
assert lib.wetgas_eval_batch_datum(c.WETGAS_PAIR_TDB_RH, n, a, b, p, 1, props, c.WETGAS_SI,
                                   c.WETGAS_DATUM_ASHRAE, 1, values, codes) == c.WETGAS_OK
assert list(codes) == [c.WETGAS_OK, c.WETGAS_OUT_OF_RANGE] and math.isfinite(values[0])
addressed = c.declare(ctypes.CDLL(os.path.abspath(sys.argv[1])), addresses=True)
again = (ctypes.c_double * n)()
assert addressed.wetgas_eval_batch_datum(
    c.WETGAS_PAIR_TDB_RH, n, ctypes.addressof(a), ctypes.addressof(b), ctypes.addressof(p), 1,
    ctypes.addressof(props), c.WETGAS_SI, c.WETGAS_DATUM_ASHRAE, 1, ctypes.addressof(again),
    ctypes.addressof(codes)) == c.WETGAS_OK
assert again[0] == values[0]
print(f"{len(c.PROTOTYPES)} prototypes declared and called")
