"""A program typed against the installed package, for mypy (scripts/suites/
python.sh): it fails if the wheel lacks py.typed or if the hints of the
public calls disagree with how they are documented to be used. Not a test
module: pytest does not collect it."""

import numpy as np

import wetgas
import wetgas.pandas
import wetgas.xarray

t_min: float = wetgas.const("t_min", units="IP")
state = wetgas.State(tdb=30, twb=20, p=1.01325)
rh: float = state.rh
hm: float = state["HM"]
every: dict = state.as_dict()
codes: dict = state.codes()
values = wetgas.props(["W", "HM"], tdb=np.linspace(0, 30, 4), rh=0.5, errors="nan", threads=1)
p = wetgas.pz(np.array([0.0, 1500.0]))
try:
    wetgas.props("HM", tdb=400.0, rh=0.5)
except wetgas.OutOfRangeError as error:
    failed: int = error.count or 0
    reason: int = error.reason or 0
    sentence: str = error.sentence or ""
except wetgas.WetgasError as error:
    code = error.code
