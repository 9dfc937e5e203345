"""The exceptions: one table of failures through every front end, with the
class, the message and the attributes each one carries."""

import pickle

import numpy as np
import pandas as pd
import pytest

import wetgas
import wetgas.pandas  # noqa: F401  (the df.wetgas accessor)

HOURS = pd.date_range("2026-01-01", periods=6, freq="H")
FRAME = pd.DataFrame({"T": [20.0, 21.0, 22.0, 23.0, 24.0, 25.0],
                      "RH": [0.5, 0.5, 50.0, 0.5, 60.0, 0.5]}, index=HOURS)

# (call, class, pieces of the message, attributes)
CASES = [
    (lambda: wetgas.props("HM", tdb=25.0, rh=2.5),
     wetgas.OutOfRangeError,
     ["no state: the relative humidity rh = 2.5 is outside 0..2",
      "errors='nan' gives NaN for failed values instead"],
     dict(code=4, index=(), count=1, total=1, inputs={"tdb": 25.0, "rh": 2.5, "p": 1.01325},
          units="SI", label=None, reason=15, sentence="the relative humidity is outside 0 to 2")),
    (lambda: wetgas.props(["W", "HM"], tdb=[20.0, 800.0, 30.0, 900.0], w=0.01, units="IP"),
     wetgas.OutOfRangeError,
     ["no state at index (1,): the dry-bulb temperature tdb = 800 °F is outside",
      "2 of 4 states failed"],
     dict(code=4, index=(1,), count=2, total=4, units="IP", reason=12,
          inputs={"tdb": 800.0, "w": 0.01, "p": 14.69597535})),
    (lambda: wetgas.State(tdb=25, twb=30),
     wetgas.OutOfRangeError,
     ["no state: the thermodynamic wet-bulb temperature twb = 30 °C is above the dry-bulb temperature"],
     dict(code=4, index=(), count=1, reason=21)),
    (lambda: wetgas.State(tdb=20, w=0).tdew,
     wetgas.OutOfRangeError,
     ["TDEW (dew-point temperature) cannot be evaluated for tdb = 20 °C"],
     dict(code=4, property="TDEW", reason=44)),  # no water vapour, no dew point
    (lambda: FRAME.wetgas.props("W", tdb="T", rh="RH"),
     wetgas.OutOfRangeError,
     ["no state at row 2026-01-01 02:00:00: the relative humidity rh = 50 is outside 0..2",
      "2 of 6 rows failed"],
     dict(code=4, index=(2,), label=HOURS[2], count=2, total=6)),
    (lambda: wetgas.pz([0.0, 20000.0, 1000.0]),
     wetgas.OutOfRangeError,
     ["no standard-atmosphere pressure at index (1,): the altitude z = 20000 m is outside "
      "-500..10000 m", "1 of 3 altitudes failed"],
     dict(code=4, index=(1,), count=1, inputs={"z": 20000.0}, reason=24,
          sentence="the altitude is outside -500 to 10000 m")),
    (lambda: wetgas.props("HMM", tdb=20.0, rh=0.5),
     wetgas.InvalidArgumentError, ["unknown property 'HMM'; did you mean HM"], dict(code=1)),
    (lambda: wetgas.props("HM", tdb=20.0, rh=0.5, units="metric"),
     wetgas.InvalidArgumentError, ["units must be 'SI' or 'IP', not 'metric'"], dict(code=1)),
    (lambda: wetgas.const("t_mid"),
     wetgas.InvalidArgumentError, ["unknown constant 't_mid'"], dict(code=1)),
    # A number beyond the largest double is out of range, as an infinity is.
    (lambda: wetgas.props("W", tdb=10**400, rh=0.5),
     wetgas.OutOfRangeError,
     ["no state: the dry-bulb temperature tdb is +infinite (or beyond the largest double; "
      "accepted: -100..372 °C)"],
     dict(code=4, reason=11, inputs={"tdb": float("inf"), "rh": 0.5, "p": 1.01325})),
    (lambda: wetgas.State(tdb=20.0, w=-10**400),
     wetgas.OutOfRangeError, ["the humidity ratio w is -infinite (or beyond the largest "
                              "double; accepted: 0 and above)"], dict(code=4, reason=11)),
    # A state the library finds no way to: its sentence, not a guess.
    (lambda: wetgas.props("HM", tdb=372.0, rh=0.01),
     wetgas.OutOfRangeError,
     ["no state with tdb = 372 °C, rh = 0.01, p = 1.01325 bar: the mole fraction of water "
      "vapour is outside 0 to 1"],
     dict(code=4, reason=14)),
]


@pytest.mark.parametrize("call, cls, pieces, attributes", CASES)
def test_failures_raise_their_class_with_message_and_attributes(call, cls, pieces, attributes):
    with pytest.raises(cls) as err:
        call()
    e = err.value
    assert type(e) is cls and isinstance(e, wetgas.WetgasError) and isinstance(e, ValueError)
    for piece in pieces:
        assert piece in str(e)
    for name, value in attributes.items():
        assert getattr(e, name) == value, name
    if e.code != 1:
        # The library's reason for every failure it reports, with its sentence.
        assert isinstance(e.reason, int) and e.reason > 0 and e.sentence
    # State has no errors= option, so it does not suggest one.
    if "State" in repr(call.__code__.co_names):
        assert "errors=" not in str(e)
    # Dask's workers send errors back pickled: class, message and attributes survive.
    again = pickle.loads(pickle.dumps(e))
    assert type(again) is cls and str(again) == str(e) and again.__dict__ == e.__dict__


def test_the_classes_are_the_package_s_own():
    for cls in (wetgas.WetgasError, wetgas.OutOfRangeError, wetgas.ConvergenceError,
                wetgas.InvalidArgumentError, wetgas.NotApplicableError):
        assert cls.__module__ == "wetgas" and getattr(wetgas, cls.__name__) is cls
        assert cls.__name__ in wetgas.__all__
    assert issubclass(wetgas.ConvergenceError, ArithmeticError)
    assert [wetgas.InvalidArgumentError.code, wetgas.ConvergenceError.code,
            wetgas.NotApplicableError.code, wetgas.OutOfRangeError.code] == [1, 2, 3, 4]


def test_errors_nan_returns_the_codes_the_error_would_have_raised():
    t = np.array([20.0, 500.0, 30.0])
    vals, codes = wetgas.props("HM", tdb=t, rh=0.5, errors="nan", return_codes=True)
    assert np.isnan(vals[1]) and codes.tolist() == [0, 4, 0]
    vals, codes = wetgas.props("HM", tdb=[20.0, -10**400], rh=0.5, errors="nan",
                               return_codes=True)
    assert np.isnan(vals[1]) and codes.tolist() == [0, 4]
