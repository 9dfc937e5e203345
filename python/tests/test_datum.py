"""The enthalpy and entropy datum (datum="ashrae"), the relative humidity over
liquid water as an input (rhw) and the outputs appended after DS."""

import numpy as np
import pytest

import wetgas

P_IP = 101325 * 0.000145038  # standard pressure as the library converts psi


@pytest.mark.parametrize("tdb, twb, printed, source", [
    (80, 67, 31.5, "ASHRAE IP chart and tables, the indoor rating point, 0.1 Btu/lb"),
    (95, 75, 38.4, "ASHRAE IP chart and tables, the outdoor rating point, 0.1 Btu/lb"),
])
def test_ashrae_datum_matches_the_ip_tables(tdb, twb, printed, source):
    h = wetgas.props("HM", units="IP", tdb=tdb, twb=twb, p=P_IP, datum="ashrae")
    assert abs(h - printed) < 0.05, source
    library = wetgas.props("HM", units="IP", tdb=tdb, twb=twb, p=P_IP, datum="library")
    # IP means the ASHRAE datum unless the library's is asked for.
    assert wetgas.props("HM", units="IP", tdb=tdb, twb=twb) == h
    assert abs(h - library - 7.69) < 0.01
    # Given back as an input in the same datum, the same state.
    w = wetgas.props("W", units="IP", tdb=tdb, twb=twb, p=P_IP)
    w_back = wetgas.props("W", units="IP", tdb=tdb, h=h, p=P_IP, datum="ashrae")
    assert abs(w_back - w) < 1e-12
    s = wetgas.State(units="IP", datum="ashrae", tdb=tdb, twb=twb, p=P_IP)
    assert s.hm == h


def test_the_datum_moves_only_enthalpy_and_entropy():
    # Zero for dry air at 0 degF and 101325 Pa: the datum's own reference.
    dry = wetgas.State(units="IP", datum="ashrae", tdb=0, w=0, p=P_IP)
    assert abs(dry.ha) < 1e-9 and abs(dry.sa) < 1e-9 and abs(dry.hm) < 1e-6
    lib = wetgas.State(tdb=30, rh=0.5).as_dict()
    ash = wetgas.State(tdb=30, rh=0.5, datum="ashrae").as_dict()
    moved = {k for k in lib if lib[k] != ash[k]}
    assert moved == {"HA", "HM", "HW", "HG", "SA", "SM", "SW", "SG", "HMH", "SMH"}
    assert ash["HMH"] == pytest.approx(ash["HM"] / (1 + ash["W"]), rel=1e-14)
    assert wetgas.const("h_air_0f") == pytest.approx(-17.88, abs=0.01)
    with pytest.raises(wetgas.InvalidArgumentError):
        wetgas.props("HM", tdb=30, rh=0.5, datum="ashray")


def test_rhw_input_below_freezing():
    # 90 % over liquid water holds about 9 % (at -10 degC) and 18 % (at
    # -20 degC) more water than 90 % over ice.
    w_water = wetgas.props("W", tdb=[-10, -20], rhw=0.9)
    w_ice = wetgas.props("W", tdb=[-10, -20], rh=0.9)
    assert np.allclose(w_ice, [0.00145, 0.000573], atol=5e-6)
    assert np.allclose(w_water, [0.00159, 0.000698], atol=5e-6)
    assert np.allclose(1 - w_ice / w_water, [0.09, 0.18], atol=0.005)
    assert np.allclose(wetgas.props("RHW", tdb=[-10, -20], rhw=0.9), 0.9, atol=1e-12)
    # Above the triple point the two are one.
    assert wetgas.props("RHW", tdb=20, rh=0.5) == wetgas.props("RH", tdb=20, rh=0.5)
    with pytest.raises(wetgas.WetgasError):
        wetgas.props("W", tdb=-50, rhw=0.5)
    # With the water content, found again at the dry bulbs it came from.
    assert np.allclose(wetgas.props("TDB", w=w_water, rhw=0.9), [-10, -20], atol=1e-9)
    tdew = wetgas.props("TDEW", tdb=[-10, -20], rhw=0.9)
    assert np.allclose(wetgas.props("TDB", tdew=tdew, rhw=0.9), [-10, -20], atol=1e-9)
    # And with the wet bulb, the enthalpy, entropy, volume or absolute
    # humidity: one search in the dry bulb each (80 % over liquid water is
    # below saturation over ice at -20 degC, where a wet bulb exists).
    got = wetgas.props(["TWB", "HM", "SM", "VM", "AH"], tdb=[-10, -20, 25], rhw=0.8)
    for name, given in (("twb", "TWB"), ("h", "HM"), ("s", "SM"), ("v", "VM"), ("ah", "AH")):
        back = wetgas.props("TDB", rhw=0.8, **{name: got[given]})
        assert np.allclose(back, [-10, -20, 25], rtol=0, atol=1e-9), name
    with pytest.raises(wetgas.OutOfRangeError):
        wetgas.props("TDB", twb=-45, rhw=0.5)


def test_appended_outputs_against_their_definitions():
    s = wetgas.State(tdb=25, rh=0.5, p=1.01325)
    assert s.pw == pytest.approx(s.xw * s.p, rel=1e-15)
    assert s.ah == pytest.approx(s.w / s.vm, rel=1e-15)
    assert s.vmh == pytest.approx(s.vm / (1 + s.w), rel=1e-15)
    t = 25 + 273.15
    assert s.zm == pytest.approx(s.p * 1e5 * s.vm * s.xa * 28.9645 / (8314.41 * t), rel=1e-12)
