"""The worked example of docs/python.md, run as it stands there: a year of
hourly weather from CSV, through the pandas accessor, to a plot."""

import os
import re

import numpy as np
import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GUIDE = os.path.join(ROOT, "docs", "python.md")


def example(title):
    with open(GUIDE, encoding="utf-8") as f:
        text = f.read()
    section = text.split(f"### {title}\n", 1)[1]
    return re.search(r"```python\n(.*?)```", section, re.S).group(1)


@pytest.mark.skipif(not os.path.exists(GUIDE), reason="the guide is not beside these tests")
def test_year_of_hourly_weather(tmp_path, monkeypatch, capsys):
    pytest.importorskip("matplotlib")
    monkeypatch.chdir(tmp_path)
    scope = {}
    exec(compile(example("A year of hourly weather"), GUIDE, "exec"), scope)
    out, daily = scope["out"], scope["daily"]
    assert capsys.readouterr().out.startswith("6 hours without a value")
    assert len(out) == 8760 and out["HM"].dtype == "Float64"
    assert out["HM"].isna().to_numpy().nonzero()[0].tolist() == list(range(4000, 4006))
    assert len(daily) == 365 and (tmp_path / "weather.png").stat().st_size > 10000
    ok = ~out["TWB"].isna().to_numpy()
    t, twb, tdew = (out[c].to_numpy(dtype=float, na_value=np.nan)[ok] for c in ("T", "TWB", "TDEW"))
    assert (tdew <= twb + 1e-9).all() and (twb <= t + 1e-9).all()
