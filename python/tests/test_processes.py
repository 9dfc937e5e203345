"""wetgas.processes: the textbook processes with their balances from the
states' own properties, SI against IP, the outputs in the header's order,
and the refusals as the package's errors."""

import math
import os
import re

import pytest

import wetgas
from wetgas import processes

TOL = 1e-12  # balances, relative to the largest term


def balanced(terms):
    scale = max(abs(t) for t in terms)
    return abs(sum(terms)) <= TOL * scale


def test_mixing_one_to_three():
    a, b = {"tdb": 35, "twb": 24}, {"tdb": 24, "rh": 0.5}
    r = processes.mix([a, b], [1.0, 3.0])
    sa, sb, out = wetgas.State(**a), wetgas.State(**b), r.leaving
    assert r.dry_air == 4.0
    assert balanced([sa.w, 3 * sb.w, -4 * out.w])
    assert balanced([sa.hm, 3 * sb.hm, -4 * out.hm])
    assert r.tdb == pytest.approx(26.77, abs=0.05)  # by hand, ideal gas
    assert math.isnan(r.shr)  # no load acts on the air: no sensible heat ratio


@pytest.mark.parametrize("units", ["SI", "IP"])
def test_coil_with_its_condensate(units):
    si = units == "SI"
    t = (lambda c: c) if si else (lambda c: c * 1.8 + 32)
    flow = 2.0 if si else 2.0 * 3600 / 0.45359237
    entering = {"tdb": t(27), "twb": t(19.5)}
    r = processes.coil(entering, leaving={"tdb": t(13), "twb": t(12.5)}, flow=flow, units=units)
    s = wetgas.State(units=units, **entering)
    out = r.leaving
    m = r.dry_air
    assert balanced([m * s.w, m * r.water, -m * out.w])
    assert balanced([m * s.hm, m * r.heat, m * r.water * r.water_h, -m * out.hm])
    assert r.kw == pytest.approx(-40.13, abs=0.01)
    assert r.tons == pytest.approx(r.btuh / 12000)
    assert r.shr == pytest.approx(0.71, abs=0.01)
    assert r.water_flow < 0 and r.adp < r.tdb and 0 < r.bypass < 1
    assert r.unit("KW") == "kW" and r.unit("DRY_AIR") == ("kg/s" if si else "lb/h")


def test_steam_at_zero_outside():
    r = processes.steam({"tdb": 0, "rh": 0.5}, w=0.0035, steam_t=100, flow=1.5)
    s = wetgas.State(tdb=0, rh=0.5)
    assert r.heat == 0
    assert balanced([s.hm, r.water * r.water_h, -r.leaving.hm])
    assert r.tdb == pytest.approx(0.28, abs=0.03)  # by hand


def test_other_processes_give_what_they_were_asked():
    office = {"tdb": 30, "rh": 0.3}
    assert processes.heat(office, tdb=40).tdb == pytest.approx(40, abs=1e-12)
    assert processes.heat(office, heat=5).dh == pytest.approx(5, abs=1e-12)
    assert processes.heat(office, load=10, flow=2).heat == pytest.approx(5, abs=1e-12)
    assert processes.spray(office, rh=0.7).rh == pytest.approx(0.7, abs=1e-12)
    e = processes.evaporative(office, effectiveness=0.8, flow=1.0, volume=True)
    assert e.m3s_in == pytest.approx(1.0, abs=1e-14)
    assert e.dry_air == pytest.approx(1.0 / wetgas.State(**office).vm, rel=1e-14)
    assert math.isnan(e.shr) and math.isnan(processes.spray(office, rh=0.7).shr)
    assert processes.fan(office, dp=0.01, efficiency=0.65).tdb > 30
    c = processes.coil({"tdb": 27, "twb": 19.5}, adp=10, bypass=0.15)
    assert c.adp == pytest.approx(10, abs=1e-12) and c.bypass == 0.15
    assert math.isnan(processes.heat(office, tdb=40).adp)
    supply, exhaust = processes.recovery({"tdb": -5, "rh": 0.8}, {"tdb": 22, "rh": 0.4},
                                         sensible=0.75, latent=0.6, flow=1.0, exhaust_flow=1.0)
    assert supply.kw == pytest.approx(-exhaust.kw, rel=1e-12)


def test_outputs_in_the_order_of_the_header():
    header = os.path.join(os.path.dirname(__file__), "..", "..", "include", "wetgas.h")
    if not os.path.exists(header):
        pytest.skip("no source tree beside the tests")
    text = open(header, encoding="utf-8").read()
    named = [(n, int(i)) for n, i in re.findall(r"WETGAS_PROC_(\w+) = (\d+)", text)
             if n != "OUTPUTS"]
    assert named == [(name, i) for i, (name, *_) in enumerate(processes.OUTPUTS)]


# Processes whose air would leave beyond saturation: (call with the fog
# keyword, the entering streams as (state, flow) for the balances). Cold and
# warm humid air mixed (drops of water; in IP; of ice below 0.01 degC), steam
# overfed, air cooled below its dew point, a heat recovery's exhaust cooled by
# winter air.
FOG_CASES = [
    ("mix", lambda fog: processes.mix([{"tdb": -10, "rh": 0.9}, {"tdb": 30, "rh": 0.95}],
                                      [1.0, 1.0], fog=fog),
     [({"tdb": -10, "rh": 0.9}, 1.0), ({"tdb": 30, "rh": 0.95}, 1.0)], "SI"),
    ("mix IP", lambda fog: processes.mix([{"tdb": 14, "rh": 0.9}, {"tdb": 86, "rh": 0.95}],
                                         [3600.0, 7200.0], units="IP", fog=fog),
     [({"tdb": 14, "rh": 0.9}, 3600.0), ({"tdb": 86, "rh": 0.95}, 7200.0)], "IP"),
    ("mix to ice", lambda fog: processes.mix([{"tdb": -25, "rh": 0.9}, {"tdb": 8, "rh": 1.0}],
                                             [1.0, 1.0], fog=fog),
     [({"tdb": -25, "rh": 0.9}, 1.0), ({"tdb": 8, "rh": 1.0}, 1.0)], "SI"),
    ("steam", lambda fog: processes.steam({"tdb": 20, "rh": 0.5}, w=0.03, steam_t=100, flow=1.5,
                                          fog=fog),
     [({"tdb": 20, "rh": 0.5}, 1.5)], "SI"),
    ("cooling", lambda fog: processes.heat({"tdb": 20, "rh": 0.8}, tdb=5, flow=2.0, fog=fog),
     [({"tdb": 20, "rh": 0.8}, 2.0)], "SI"),
    ("recovery", lambda fog: processes.recovery(
        {"tdb": -15, "rh": 0.8}, {"tdb": 22, "rh": 0.6}, sensible=0.85, latent=0.0, flow=1.0,
        exhaust_flow=1.0, fog=fog)[1],
     [({"tdb": 22, "rh": 0.6}, 1.0)], "SI"),
]


@pytest.mark.parametrize("name, call, streams, units", FOG_CASES,
                         ids=[c[0] for c in FOG_CASES])
def test_fog_closes_the_balances_of_dry_air_water_and_energy(name, call, streams, units):
    with pytest.raises(wetgas.OutOfRangeError) as refused:
        call(False)  # refusal is the default
    assert refused.value.reason == 36 and "supersaturated" in str(refused.value)
    r = call(True)
    assert r.rh == 1.0 and r.fog > 0 and math.isfinite(r.fog_h)
    # Drops of liquid water at and above the triple point, of ice below it.
    triple = 0.01 if units == "SI" else 32.018
    assert (r.fog_h > 0) == (r.tdb > triple)
    entering = [(wetgas.State(units=units, **state), flow) for state, flow in streams]
    m = sum(flow for _, flow in entering)
    assert r.dry_air == pytest.approx(m, rel=1e-15)
    assert r.fog_flow == pytest.approx(r.fog * r.dry_air, rel=1e-14)
    water = [f * s.w for s, f in entering] + [m * r.water, -m * (r.w + r.fog)]
    energy = [f * s.hm for s, f in entering] + [m * r.heat, -m * r.hm]
    if r.water != 0:
        energy.append(m * r.water * r.water_h)
    assert balanced(water) and balanced(energy)
    # The leaving air is the saturated gas, the drops apart.
    assert r.leaving.rh == pytest.approx(1.0, abs=1e-9)


def test_fog_is_asked_by_a_boolean_and_makes_none_where_the_air_stays_a_gas():
    r = processes.heat({"tdb": 20, "rh": 0.5}, tdb=30, fog=True)
    assert r.fog == 0 and math.isnan(r.fog_h) and r.fog_flow == 0
    c = processes.coil({"tdb": 27, "twb": 19.5}, leaving={"tdb": 13, "twb": 12.5}, fog=True)
    assert c.fog == 0 and math.isnan(c.fog_h)
    assert [processes.heat({"tdb": 20, "rh": 0.5}, tdb=30, fog=f)[k] for f in (True, False)
            for k in ("TDB", "W", "HM")] == [processes.heat(
                {"tdb": 20, "rh": 0.5}, tdb=30)[k] for _ in range(2) for k in ("TDB", "W", "HM")]
    with pytest.raises(TypeError, match="fog is True"):
        processes.heat({"tdb": 20, "rh": 0.5}, tdb=30, fog="yes")


def test_fog_outputs_nan_without_the_fog_option():
    # The package makes the calls with options, which write every output;
    # without the fog option the fog outputs do not apply.
    r = processes.heat({"tdb": 20, "rh": 0.5}, tdb=30)
    assert all(math.isnan(r[k]) for k in ("FOG", "FOG_H", "FOG_FLOW"))


# (call, error, reason of enum wetgas_reason, a piece of its sentence)
@pytest.mark.parametrize("call, error, reason, words", [
    (lambda: processes.coil({"tdb": 27, "twb": 19.5}, adp=20, bypass=0.1),
     wetgas.OutOfRangeError, 37, "dew point"),
    (lambda: processes.coil({"tdb": 27, "twb": 19.5}, leaving={"tdb": 26.5, "w": 0.007}),
     wetgas.OutOfRangeError, 38, "apparatus dew point"),
    (lambda: processes.mix([{"tdb": 40, "rh": 1}, {"tdb": -10, "rh": 1}], [1, 1]),
     wetgas.OutOfRangeError, 36, "supersaturated"),
    (lambda: processes.steam({"tdb": 20, "rh": 0.5}, w=0.001, steam_t=100),
     wetgas.OutOfRangeError, 40, "humidifier"),
    (lambda: processes.evaporative({"tdb": 35, "rh": 0.2}, effectiveness=1.5),
     wetgas.OutOfRangeError, 33, "effectiveness"),
    (lambda: processes.heat({"tdb": 20, "rh": 2.5}, tdb=30), wetgas.OutOfRangeError, 15,
     "relative humidity"),
    (lambda: processes.heat({"tdb": 20, "rh": 0.5}, tdb=30, heat=2), wetgas.InvalidArgumentError,
     None, "heat takes one of"),
    (lambda: processes.coil({"tdb": 27, "twb": 19.5}, adp=10), wetgas.InvalidArgumentError,
     None, "coil takes"),
    (lambda: processes.mix([{"tdb": 20, "rh": 0.5}], [1, 2]), wetgas.InvalidArgumentError,
     None, "a flow for each stream"),
    (lambda: processes.heat({"tdb": 20}, tdb=30), TypeError, None, "two inputs"),
])
def test_refusals(call, error, reason, words):
    with pytest.raises(error) as info:
        call()
    assert words in str(info.value)
    if reason is not None:
        assert info.value.reason == reason and info.value.code == 4


def test_ip_processes_are_in_the_ashrae_datum_unless_asked():
    entering = {"tdb": 95, "twb": 75}
    ashrae = processes.heat(entering, tdb=100, units="IP")
    library = processes.heat(entering, tdb=100, units="IP", datum="library")
    assert ashrae.datum == "ashrae" and library.datum == "library"
    # The leaving enthalpy as a state's in each datum, the heat the same.
    assert ashrae.hm == pytest.approx(wetgas.State(units="IP", tdb=100, w=ashrae.w).hm,
                                      abs=1e-9)
    assert library.hm == pytest.approx(
        wetgas.State(units="IP", datum="library", tdb=100, w=library.w).hm, abs=1e-9)
    assert ashrae.hm - library.hm == pytest.approx(
        -wetgas.const("h_air_0f", "IP") - library.w * wetgas.const("h_water_32f", "IP"),
        rel=1e-12)
    assert ashrae.heat == library.heat and ashrae.w == library.w
    # A steam enthalpy and a state given by h in the datum of the call.
    h = wetgas.State(units="IP", **entering).hm
    s_ashrae = processes.steam({"tdb": 95, "h": h}, w=0.02, steam_h=1150, units="IP")
    hw = wetgas.const("h_water_32f", units="IP")
    s_library = processes.steam(entering, w=0.02, steam_h=1150 + hw, units="IP",
                                datum="library")
    assert s_ashrae.tdb == pytest.approx(s_library.tdb, abs=1e-9)
    assert s_ashrae.water_h == pytest.approx(s_library.water_h - hw, abs=1e-9)
