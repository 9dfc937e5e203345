#!/usr/bin/env python3
"""A second computation of the two-node model's cooling effect, written
apart from the library's code, for the check values of comfort_test.cpp.

The equations are those of Gagge, Fobelets and Berglund (1986) as ASHRAE
Standard 55-2020, Normative Appendix D states them; this program takes them
in another shape than src/chart/comfort.cpp does: the clothing's surface
temperature and the standard environment's temperature by bisection rather
than by fixed-point and Newton steps, the cooling effect by bisection rather
than Brent's method, Python's floats throughout. Agreement to 1e-6 K says
that both carry the same equations; the SET values of the appendix's table
(comfort_test.cpp) say that the equations are the standard's.

Run: python3 tests/chart/two_node_check.py   (prints the rows of the test)
"""
import math

TORR = 101325.0 / 760.0  # Pa


def psat_torr(t):
    return math.exp(18.6686 - 4030.183 / (t + 235.0))


def bisect(f, lo, hi, tol=1e-12):
    """The root of f between lo and hi, f changing sign there."""
    flo = f(lo)
    assert flo * f(hi) <= 0, (lo, hi)
    while hi - lo > tol:
        mid = 0.5 * (lo + hi)
        fm = f(mid)
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
    return 0.5 * (lo + hi)


def standard_effective_temperature(ta, tr, v, pa_pa, met, clo, p_pa=101325.0):
    v = max(v, 0.1)
    pa = pa_pa / TORR
    atm = p_pa / 101325.0
    mass, area = 69.9, 1.8258
    rcl, facl, lr = 0.155 * clo, 1.0 + 0.15 * clo, 2.2 / atm
    rm = met * 58.2
    if clo <= 0:
        wcrit, icl = 0.38 * v ** -0.29, 1.0
    else:
        wcrit, icl = 0.59 * v ** -0.08, 0.45
    chc = max(3.0 * atm ** 0.53, 8.6 * (v * atm) ** 0.53)

    tsk, tcr, skbf, alfa, esk, m = 33.7, 36.8, 6.3, 0.1, 0.1 * met, rm

    def surface(tcl, tsk):
        # the clothing's balance: conduction from the skin against the
        # radiation and convection at its surface
        chr_ = 4 * 5.6697e-8 * ((tcl + tr) / 2 + 273.15) ** 3 * 0.72
        ctc = chr_ + chc
        top = (chr_ * tr + chc * ta) / ctc
        ra = 1 / (facl * ctc)
        return (tsk - tcl) / rcl if rcl > 0 else 0.0, (tcl - top) / ra, chr_, ra, top

    for _ in range(60):
        if rcl > 0:
            tcl = bisect(lambda x: surface(x, tsk)[0] - surface(x, tsk)[1], -50.0, 60.0)
        else:
            tcl = tsk
        _, _, chr_, ra, top = surface(tcl, tsk)
        dry = (tsk - top) / (ra + rcl)
        hfcs = (tcr - tsk) * (5.28 + 1.163 * skbf)
        eres = 0.0023 * m * (44 - pa)
        cres = 0.0014 * m * (34 - ta)
        scr = m - hfcs - eres - cres
        ssk = hfcs - dry - esk
        tsk = tsk + ssk * area / (0.97 * alfa * mass * 60)
        tcr = tcr + scr * area / (0.97 * (1 - alfa) * mass * 60)
        tb = alfa * tsk + (1 - alfa) * tcr
        warms, colds = max(tsk - 33.7, 0), max(33.7 - tsk, 0)
        warmc, coldc = max(tcr - 36.8, 0), max(36.8 - tcr, 0)
        warmb = max(tb - 36.49, 0)
        skbf = min(max((6.3 + 120 * warmc) / (1 + 0.5 * colds), 0.5), 90.0)
        regsw = min(170 * warmb * math.exp(warms / 10.7), 500.0)
        ersw = 0.68 * regsw
        rea = 1 / (lr * facl * chc)
        recl = rcl / (lr * icl)
        emax = (psat_torr(tsk) - pa) / (rea + recl)
        if emax > 0:
            prsw = ersw / emax
            pwet = 0.06 + 0.94 * prsw
            edif = pwet * emax - ersw
            if pwet > wcrit:
                pwet = wcrit
                prsw = wcrit / 0.94
                ersw = prsw * emax
                edif = 0.06 * (1 - prsw) * emax
        else:
            ersw, edif, pwet = 0.0, 0.0, wcrit
        esk = ersw + edif
        m = rm + 19.4 * colds * coldc
        alfa = 0.0417737 + 0.7451833 / (skbf + 0.585417)

    hsk = dry + esk
    chcs = 3.0 if met < 0.85 else max(3.0, 5.66 * (met - 0.85) ** 0.39)
    ctcs = chcs + chr_
    clos = 1.52 / (met + 0.6944) - 0.1835
    rcls = 0.155 * clos
    facls = 1 + 0.25 * clos
    fcls = 1 / (1 + 0.155 * facls * ctcs * clos)
    icls = 0.45 * chcs / ctcs * (1 - fcls) / (chcs / ctcs - fcls * 0.45)
    hds = 1 / (1 / (facls * ctcs) + rcls)
    hes = 1 / (1 / (lr * facls * chcs) + rcls / (lr * icls))
    pssk = psat_torr(tsk)
    return bisect(lambda x: hds * (tsk - x) + pwet * hes * (pssk - 0.5 * psat_torr(x)) - hsk,
                  -40.0, 60.0)


def cooling_effect(ta, tr, v, pa, met, clo, p=101325.0):
    target = standard_effective_temperature(ta, tr, v, pa, met, clo, p)
    return bisect(lambda ce: standard_effective_temperature(ta - ce, tr - ce, 0.1, pa, met, clo, p)
                  - target, 0.0, 20.0)


# ta = tr (degC), vapour pressure (Pa), air speed (m/s), met, clo, pressure (Pa)
ROWS = [
    (26.0, 1600.0, 0.8, 1.1, 0.5, 101325.0),
    (28.0, 1900.0, 0.4, 1.2, 0.6, 101325.0),
    (30.0, 2500.0, 1.5, 1.0, 0.5, 101325.0),
    (24.0, 1200.0, 2.0, 1.4, 0.8, 101325.0),
    (27.0, 1500.0, 1.0, 1.1, 0.5, 79495.0),   # the standard atmosphere at 2000 m
]

if __name__ == "__main__":
    for ta, pa, v, met, clo, p in ROWS:
        print("{%g, %g, %g, %g, %g, %g, %.9f}," % (ta, pa, v, met, clo, p,
                                                 cooling_effect(ta, ta, v, pa, met, clo, p)))
