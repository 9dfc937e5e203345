"""The Python examples of the README and the guides (docs/*.md, the package's
README), run against the package under test, each of a page in the page's
order and namespace, must print what the page shows (docs/check_examples.py
reads the pages and compares). The worked example of docs/python.md is
checked further: the rows of its gap, the file and the plot it writes."""

import importlib.util
import os

import numpy as np
import pytest
from conftest import library_conversion

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHECKER = os.path.join(ROOT, "docs", "check_examples.py")

if not os.path.exists(CHECKER):
    pytest.skip("the docs are not beside these tests", allow_module_level=True)
_spec = importlib.util.spec_from_file_location("check_examples", CHECKER)
check_examples = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_examples)

EXAMPLES = check_examples.examples(["python"])


@pytest.fixture(scope="module")
def pages(tmp_path_factory):
    """A working folder and a namespace per page, as a reader who runs a
    page's examples in order has."""
    made = {}

    def page(name):
        if name not in made:
            made[name] = (tmp_path_factory.mktemp("page"), {"__name__": "__main__"})
        return made[name]
    return page


def _worked_example(namespace, folder):
    out, daily = namespace["out"], namespace["daily"]
    assert len(out) == 8760 and out["HM"].dtype == np.float64
    assert out["HM"].isna().to_numpy().nonzero()[0].tolist() == list(range(4000, 4006))
    assert len(daily) == 365 and (folder / "weather.png").stat().st_size > 10000
    ok = ~out["TWB"].isna().to_numpy()
    t, twb, tdew = (out[c].to_numpy(dtype=float, na_value=np.nan)[ok] for c in ("T", "TWB", "TDEW"))
    assert (tdew <= twb + 1e-9).all() and (twb <= t + 1e-9).all()


def _gridded_example(namespace, folder):
    import wetgas
    import xarray as xr

    ds, out = namespace["ds"], xr.open_zarr(folder / "july.zarr")
    t, d, p = (ds[v].values.astype(np.float64) for v in ("t2m", "d2m", "sp"))
    want = wetgas.props(["RH", "W", "HM", "TWB"], tdb=library_conversion("TDB", t),
                        tdew=library_conversion("TDEW", d), p=library_conversion("P", p),
                        dtype="float32")
    for name, values in want.items():
        got = out[name].values
        assert got.dtype == np.float32
        assert (got.view(np.uint32)[~np.isnan(got)] == values.view(np.uint32)[~np.isnan(got)]
                ).all(), name
        assert np.isnan(got).sum() == 1 and np.isnan(got[5, 10, 20])
    assert out["RH"].attrs["standard_name"] == "relative_humidity"
    assert out.attrs["source"] == "made for this example"
    assert (folder / "stull.png").stat().st_size > 10000


@pytest.mark.parametrize("example", EXAMPLES, ids=[e.id for e in EXAMPLES])
def test_example(example, pages, monkeypatch):
    if example.skip:
        pytest.skip(f"not checked: {example.skip}")
    folder, namespace = pages(example.block.page)
    monkeypatch.chdir(folder)
    if check_examples.is_session(example):
        bad = check_examples.session_failures(example, check_examples.run_python(example, namespace))
        assert not bad, "\n\n".join(text for _, text in bad)
        return
    printed, failure = check_examples.run_python(example, namespace)
    assert failure is None, f"{example.id} failed:\n{failure}"
    if example.expected is not None:
        assert check_examples.matches(example.expected, printed), \
            check_examples.diff(example.expected, printed, example.id)
    if example.block.page == "docs/python.md" and '"weather.png"' in example.code:
        _worked_example(namespace, folder)
    if example.block.page == "docs/python.md" and '"stull.png"' in example.code:
        _gridded_example(namespace, folder)
