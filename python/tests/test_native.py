"""The C interface through ctypes: the batch export's codes and layout, and
the package's tables, read from the library's catalogue, against the header."""

import ctypes
import os
import re
import subprocess
import sys

import numpy as np
import pytest

import wetgas
from wetgas import _native

lib = _native.lib
raw = _native.raw  # the same exports, pointers as plain addresses
SENTINEL = -12345.678


def call_batch(pair, a, b, p, props, units=0, threads=1, n=None, m=None, null=()):
    a = np.asarray(a, dtype=np.float64)
    b = np.asarray(b, dtype=np.float64)
    p = np.asarray(p, dtype=np.float64)
    props = np.asarray(props, dtype=np.intc)
    n = a.size if n is None else n
    m = props.size if m is None else m
    out = np.full((a.size, props.size), SENTINEL)
    codes = np.full((a.size, props.size), -7, dtype=np.intc)
    ptr = {k: v.ctypes.data for k, v in
           dict(a=a, b=b, p=p, props=props, out=out, codes=codes).items()}
    for k in null:
        ptr[k] = None
    rc = raw.wetgas_eval_batch(pair, n, ptr["a"], ptr["b"], ptr["p"], m, ptr["props"], units,
                               threads, ptr["out"], ptr["codes"])
    return rc, out, codes


def test_batch_layout_and_codes_match_the_scalar_call():
    # Good rows, rows out of range, a NaN; properties with a bad code among them.
    tdb = [25.0, 400.0, 30.0, np.nan, -20.0]
    w = [0.01, 0.01, -0.5, 0.002, 0.0005]
    p = [1.01325, 1.01325, 1.01325, 1.01325, 0.7]
    props = [wetgas.PROPERTIES[11].code, len(wetgas.PROPERTIES), 0, 19, -1, 7]
    rc, out, codes = call_batch(2, tdb, w, p, props, threads=3)
    assert rc == 0
    for i in range(len(tdb)):
        for j, prop in enumerate(props):
            code, value = _native.eval_scalar(2, tdb[i], w[i], p[i], prop, 0)
            assert codes[i, j] == code, (i, j)
            if code == 0:
                assert out[i, j] == value and np.signbit(out[i, j]) == np.signbit(value)
            else:
                assert out[i, j] == SENTINEL, (i, j)
    assert (codes[0] == [0, 1, 0, 0, 1, 0]).all()
    assert (codes[1] == 4).all()


@pytest.mark.parametrize("null", ["a", "b", "p", "props", "out", "codes"])
def test_batch_null_pointer_is_refused_and_nothing_written(null):
    rc, out, codes = call_batch(2, [25.0], [0.01], [1.01325], [0, 7], null=(null,))
    assert rc == 1
    assert (out == SENTINEL).all() and (codes == -7).all()


@pytest.mark.parametrize("pair", [_native.pair_count(), -1, 2**31 - 1])
def test_batch_bad_pair_is_refused_and_nothing_written(pair):
    rc, out, codes = call_batch(pair, [25.0], [0.01], [1.01325], [0])
    assert rc == 1
    assert (out == SENTINEL).all() and (codes == -7).all()


def test_batch_with_nothing_to_do_accepts_null_pointers():
    assert lib.wetgas_eval_batch(2, 0, None, None, None, 3, None, 0, 0, None, None) == 0
    assert lib.wetgas_eval_batch(2, 5, None, None, None, 0, None, 0, 0, None, None) == 0


def test_property_table_agrees_with_the_library_names():
    # Each name of the package's table selects, in the library, the code the
    # package sends for it.
    for prop in wetgas.PROPERTIES:
        by_code = _native.eval_scalar(2, 25.0, 0.01, 1.01325, prop.code, 0)
        by_name = _native.eval_str(2, 25.0, 0.01, 1.01325, prop.name, 0)
        assert by_code == by_name, prop.name
    assert _native.eval_str(2, 25.0, 0.01, 1.01325, "NOPE", 0)[0] == 1
    # A code is the whole text in decimal digits; leading digits of
    # something else spell none.
    hm = _native.eval_scalar(2, 25.0, 0.01, 1.01325, 19, 0)
    for text in ("19", "019", " 19\t", " hm\t"):
        assert _native.eval_str(2, 25.0, 0.01, 1.01325, text, 0) == hm, text
    for text in ("19HM", "1 9", "19.0", "1e1", "0x13", "+19", "-1", ""):
        assert _native.eval_str(2, 25.0, 0.01, 1.01325, text, 0) == (1, None), text
    assert _native.eval_scalar(2, 25.0, 0.01, 1.01325, len(wetgas.PROPERTIES), 0)[0] == 1


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def header_enumerators(prefix):
    with open(os.path.join(ROOT, "include", "wetgas.h"), encoding="utf-8") as f:
        return {name: int(value) for name, value in
                re.findall(rf"^\s*{prefix}(\w+) = (\d+)", f.read(), re.M)}


def test_tables_are_the_catalogue_of_the_header():
    props = header_enumerators("WETGAS_PROP_")
    assert [p.name for p in wetgas.PROPERTIES] == sorted(props, key=props.get)
    assert [p.code for p in wetgas.PROPERTIES] == list(range(len(props)))
    assert header_enumerators("WETGAS_PROPERTY_")["COUNT"] == len(wetgas.PROPERTIES)
    hm = wetgas.PROPERTIES[props["HM"]]
    assert (hm.si_unit, hm.ip_unit) == ("kJ/kg", "Btu/lb")
    assert wetgas.INPUTS["rh"].description == "relative humidity"
    # Each keyword pair is the first pair code of the header spelled that way
    # (H, S, V stand for HM, SM, VM), in either order.
    pairs = header_enumerators("WETGAS_PAIR_")
    del pairs["COUNT"]
    spelled = {}
    for name, code in sorted(pairs.items(), key=lambda item: item[1]):
        a, b = ({"H": "hm", "S": "sm", "V": "vm"}.get(x, x.lower()) for x in name.split("_"))
        if (b, a) not in spelled:
            spelled.setdefault((a, b), code)
    assert wetgas.PAIRS == spelled


def test_a_text_longer_than_the_first_buffer_is_read_again(monkeypatch):
    monkeypatch.setattr(_native, "_TEXT_SIZE", 2)
    assert _native.property_name(wetgas.PROPERTIES[2].code) == "TDEW"
    assert _native.property_unit(22, 1) == "Btu/(lb·°F)"
    with pytest.raises(ValueError, match="result 1"):
        _native.property_name(len(wetgas.PROPERTIES))


def _import_with(env_value):
    env = dict(os.environ, WETGAS_LIBRARY=env_value)
    code = "import wetgas; print(wetgas.library_path)"
    return subprocess.run([sys.executable, "-c", code], env=env, capture_output=True, text=True,
                          cwd=os.path.dirname(os.path.dirname(wetgas.__file__)), timeout=60)


def test_library_named_by_the_environment_is_loaded_or_the_import_says_why():
    ok = _import_with(wetgas.library_path)
    assert ok.returncode == 0, ok.stderr
    assert ok.stdout.strip() == wetgas.library_path
    bad = _import_with("/nonexistent/libwetgas.so")
    assert bad.returncode != 0
    assert "WETGAS_LIBRARY names '/nonexistent/libwetgas.so'" in bad.stderr


REQUESTS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "tests", "requests", "requests.txt")


@pytest.mark.skipif(not os.path.exists(REQUESTS), reason="the checkout is not beside the tests")
def test_the_shared_requests_give_the_c_calls_bits():
    # The table every front end asks (tests/requests): through wetgas.props by
    # the inputs' names, with the units and datum of each request.
    rows = [line.rstrip("\n").split("\t") for line in open(REQUESTS, encoding="utf-8")
            if not line.startswith("#")]
    asked = 0
    for row in rows:
        pair, a_name, a, b_name, b, p, prop, units, datum, code, _, _, _, _, _, bits_hex = row
        inputs = {a_name.lower(): float(a), b_name.lower(): float(b), "p": float(p)}
        where = f"request {row[:9]}"
        if prop.strip().isdigit() and int(prop) < len(wetgas.PROPERTIES):
            prop = wetgas.PROPERTIES[int(prop)].name  # the C call takes codes as digits too
        if int(code) == 1:
            # A name or code the library refuses: refused before any call.
            with pytest.raises((wetgas.InvalidArgumentError, TypeError)):
                wetgas.props(prop, units=units, datum=datum, **inputs)
            continue
        value, got = wetgas.props(prop, units=units, datum=datum, errors="nan",
                                  return_codes=True, **inputs)
        if any(np.isnan(v) for v in inputs.values()):
            assert got == wetgas.MISSING, where  # a NaN input is missing data
        else:
            assert got == int(code), where
        if int(code) == 0:
            assert np.float64(value).view(np.uint64) == np.uint64(int(bits_hex, 16)), where
        asked += 1
    assert asked > 400
