"""wetgas.State: one state, every property as an attribute, a readable table."""

import math
import pickle

import pytest

import wetgas


def test_state_attributes_are_the_vectorised_values():
    s = wetgas.State(tdb=30, twb=20, p=1.01325)
    # The worked example of the C header: 0.3971 to four places.
    assert round(s.rh, 4) == 0.3971
    names = [q.name for q in wetgas.PROPERTIES]
    values, codes = wetgas.props(names, tdb=30.0, twb=20.0, p=1.01325, errors="nan",
                                 return_codes=True)
    for name in names:
        if codes[name] == 0:
            assert getattr(s, name.lower()) == values[name] == s[name] == getattr(s, name)
            assert s.as_dict()[name] == values[name]
        assert s.codes()[name] == codes[name]
    assert "hm" in dir(s)


def test_repr_is_a_table_of_every_property():
    s = wetgas.State(tdb=86, rh=0.4, units="IP")
    text = repr(s)
    lines = text.splitlines()
    # The standard pressure, 101325 Pa, as the library converts it to psi;
    # IP in the ASHRAE datum.
    assert lines[0] == ("wetgas.State: tdb = 86 °F, rh = 0.4, p = 14.69597535 psi (IP; ASHRAE "
                        "datum: dry air zero at 0 °F and 101325 Pa, liquid water zero at 32 °F)")
    assert len(lines) == 1 + len(wetgas.PROPERTIES)
    hm = next(line for line in lines if line.split()[0] == "HM")
    assert f"{s.hm:.6g}" in hm and "Btu/lb" in hm and "enthalpy of humid air" in hm


def test_state_that_cannot_be_fixed_raises_with_the_reason():
    with pytest.raises(wetgas.OutOfRangeError) as err:
        wetgas.State(tdb=25, rh=2.5)
    assert "relative humidity rh = 2.5 is outside 0..2" in str(err.value)
    assert "index" not in str(err.value)
    # NaN is missing data for the array calls; one state needs its numbers.
    with pytest.raises(wetgas.OutOfRangeError, match="no state: the relative humidity rh is NaN"):
        wetgas.State(tdb=25, rh=float("nan"))
    # The errors survive pickling, as Dask's workers send them back.
    again = pickle.loads(pickle.dumps(err.value))
    assert type(again) is wetgas.OutOfRangeError and str(again) == str(err.value)
    assert again.code == 4


def test_limits_as_printed_or_given_back_are_accepted():
    for units, t_min, t_max in (("SI", -100.0, 372.0), ("IP", -148.0, 701.6)):
        for t in (t_min, t_max, wetgas.const("t_min", units=units),
                  wetgas.const("t_max", units=units)):
            s = wetgas.State(tdb=t, w=0.0, units=units)
            # 701.5999999999999 °F is 645.1499999999999 K, inside: used as it is.
            expected = wetgas.const("t_min" if t < 0 else "t_max", units=units)
            assert s.tdb == pytest.approx(expected, rel=1e-15, abs=0)
    with pytest.raises(wetgas.OutOfRangeError, match=r"is outside -148\.\.701\.6 °F"):
        wetgas.State(tdb=-148.00000000000003, w=0.0, units="IP")
    # The altitude limits in feet as printed: the same as -500 m and 10000 m.
    for printed, exact in ((-1640.42, -500.0 * 3.280839895013123),
                           (32808.4, 10000.0 * 3.280839895013123)):
        assert wetgas.pz(printed, units="IP") == wetgas.pz(exact, units="IP")
        assert wetgas.tz(printed, units="IP") == wetgas.tz(exact, units="IP")
    with pytest.raises(wetgas.OutOfRangeError):
        wetgas.pz(-1640.43, units="IP")


def test_one_relative_humidity_rule_in_every_pair():
    # 0 <= rh <= 2 wherever rh is given; above 1 a supersaturated state.
    others = dict(tdb=25.0, w=0.01, twb=20.0, hm=50.0, sm=0.18, vm=0.86)
    for name, value in others.items():
        s = wetgas.State(rh=1.5, **{name: value})
        assert s.rh == pytest.approx(1.5, rel=1e-9), name
        for rh in (2.0000000000000004, 3.0, -0.1):
            with pytest.raises(wetgas.OutOfRangeError, match=r"outside 0\.\.2"):
                wetgas.State(rh=rh, **{name: value})


def test_negative_humidity_ratio_is_refused_however_large():
    # Through the mass fractions W = -1e17 would round to pure vapour.
    for inputs in (dict(tdb=25, w=-1e17), dict(w=-1e17, rh=0.5), dict(w=-1e-300, hm=50)):
        with pytest.raises(wetgas.OutOfRangeError, match="is negative") as err:
            wetgas.State(**inputs)
        assert err.value.code == 4


def test_property_that_fails_on_a_fixed_state_raises_when_read():
    # Dry air is a state, but no temperature of the range saturates it: it
    # has no dew point.
    s = wetgas.State(tdb=20, w=0)
    assert s.tdb == 20 and s.codes()["TDEW"] == 4
    with pytest.raises(wetgas.OutOfRangeError, match=r"TDEW \(dew-point temperature\) "
                       r"cannot be evaluated for tdb = 20 °C"):
        s.tdew
    assert math.isnan(s.as_dict()["TDEW"])
    assert "[an input or an intermediate quantity is outside its valid range]" in repr(s)


def test_state_takes_scalars_only_and_no_unknown_attribute():
    with pytest.raises(TypeError, match="scalar"):
        wetgas.State(tdb=[20, 30], rh=0.5)
    s = wetgas.State(tdb=20, w=0.005)
    with pytest.raises(AttributeError):
        s.enthalpy
