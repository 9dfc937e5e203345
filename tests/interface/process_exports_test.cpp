// The process exports: textbook processes in SI and in IP with their mass
// and energy balances recomputed through wetgas_eval from the states'
// own properties, the flow and load conversions, every refusal with its
// result code, its reason and untouched outputs, NaN exactly where an output
// does not apply, a flow of 0, and the answers under a hostile
// floating-point environment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "caller_fp_environment.hpp"
#include "wetgas.h"

namespace {

// Outputs start at this value and are compared with it by exact equality to prove that a call
// wrote nothing. It has to be an ordinary finite number: a NaN is unequal to itself, and NaN is
// also a real answer for outputs that do not apply.
constexpr double untouched = -12345.678;
constexpr double balance_tolerance = 1e-12;  // relative to the largest term
using outputs = std::vector<double>;

// A value given in SI and its conversion to IP: temperature (degC), energy
// per mass (kJ/kg), mass flow (kg/s), volume flow (m3/s), heat flow (kW),
// pressure (bar), or a number without unit.
enum class kind { t, e, m, v, q, p, none };

// Units 0 returns the SI value as it stands, and anything else converts to IP. The temperature
// case carries the offset of 32, so it suits temperatures but not temperature differences: 35 degC
// gives 35 * 1.8 + 32 = 95 degF.
double in_units(double si, kind k, int units) {
    if (units == 0) return si;
    switch (k) {
        case kind::t: return si * 1.8 + 32.0;
        // One Btu/lb is 2.326 kJ/kg, and the factor is its reciprocal. There is no offset, so the
        // same case serves heats added, such as -3 kJ/kg, as well as enthalpies.
        case kind::e: return si * 0.42992261392949266;
        // From kg/s to lb/h: the divisor is one lb/h expressed in kg/s, so 1 kg/s becomes about
        // 7936.6 lb/h. The balances below use the same constant to go back, which keeps the two
        // directions consistent.
        case kind::m: return si / (0.45359237 / 3600.0);
        // From m3/s to cubic feet per minute, so 1 m3/s becomes about 2118.9 cfm.
        case kind::v: return si / (0.028316846592 / 60.0);
        // From kW to Btu/h: joules per Btu, over seconds per hour, over watts per kW. 10 kW
        // becomes about 34121 Btu/h.
        case kind::q: return si / (1055.05585262 / 3600.0 / 1000.0);
        // Through pascals to psi with a factor rounded to six digits: 1.01325 bar becomes about
        // 14.696 psi.
        case kind::p: return si * 1e5 * 0.000145038;
        case kind::none: return si;
    }
    // Reached only by a value that is none of the enumerators; it gives the function a return on
    // that path too.
    return si;
}

// One entering air stream, always held in SI. The two kinds say how a and b are converted when a
// case runs in IP; the pressure is not part of it, since the streams of a case share one.
struct stream {
    int pair;
    double a, b;
    kind a_kind, b_kind;
    double flow;  // SI, of the case's flow kind
};

// Reads one property of a state. It returns a value, so it can use only the non-fatal EXPECT:
// after a failed call the test goes on, and the sentinel start value makes the sums that use it
// visibly wrong.
double eval(int pair, double a, double b, double p, int prop, int units) {
    double v = untouched;
    EXPECT_EQ(wetgas_eval(pair, a, b, p, prop, units, &v), 0);
    return v;
}

// Sum of signed terms against the largest of them.
void expect_balanced(const std::vector<double>& terms, const std::string& what) {
    // The signs are the caller's: what enters or is added is positive and what leaves is negative,
    // so a closed balance sums to zero up to rounding.
    double sum = 0, scale = 0;
    for (double t : terms) {
        sum += t;
        scale = std::max(scale, std::fabs(t));
    }
    // With a largest term of 100 the residual may be 1e-10. Terms that are all zero pass as 0 <=
    // 0, and a NaN term fails, because it makes the sum NaN and no comparison with NaN holds.
    EXPECT_LE(std::fabs(sum), balance_tolerance * scale) << what << ": residual " << sum;
}

// Pairs the call under test with the data needed to check it independently: run() computes the
// expected flows and balances from the streams and the flow kind here, not from what the call was
// really given. The two descriptions must therefore be changed together.
struct textbook_case {
    const char* name;
    std::vector<stream> in;  // mixing takes them all; other processes the first
    // Tells run() whether the flow of a stream is a mass of dry air or a volume. It must be the
    // kind that the call passes to the library, or the dry air check in run() fails.
    int flow_kind;
    // Calls the export in a unit system with the inputs converted.
    std::function<int(int units, double p, double* out)> call;
};

const double p_si = 1.01325;  // bar

// Builds the table of processes. The lambdas capture the streams and helpers by value because the
// std::function objects outlive this function; capturing by reference would leave them dangling.
std::vector<textbook_case> cases() {
    auto conv = [](const stream& s, int units) {
        return std::make_pair(in_units(s.a, s.a_kind, units), in_units(s.b, s.b_kind, units));
    };
    // Makes the call for a process on one stream. The parameters x and y mean something different
    // for each process, so each comes with its own kind. A flow kind other than 0 has the flow
    // converted as a volume.
    auto single = [conv](int process, stream s, int flow_kind, double x, kind xk, double y,
                         kind yk) {
        return [=](int units, double p, double* out) {
            const auto ab = conv(s, units);
            return wetgas_process(process, s.pair, ab.first, ab.second, p,
                                  in_units(s.flow, flow_kind ? kind::v : kind::m, units),
                                  flow_kind, in_units(x, xk, units), in_units(y, yk, units),
                                  units, out);
        };
    };
    // The flows 1.0 and 3.0 of this stream and the next give the 1:3 mixing ratio.
    const stream hot{WETGAS_PAIR_TDB_TWB, 35, 24, kind::t, kind::t, 1.0};
    const stream room{WETGAS_PAIR_TDB_RH, 24, 0.5, kind::t, kind::none, 3.0};
    const stream coil_in{WETGAS_PAIR_TDB_TWB, 27, 19.5, kind::t, kind::t, 2.0};
    const stream outside{WETGAS_PAIR_TDB_RH, 0, 0.5, kind::t, kind::none, 1.5};
    // The flow has no fixed unit here: the two volume cases below read 1.2 as m3/s and the cooling
    // case reads it as kg/s. The flow kind of the list entry decides.
    const stream office{WETGAS_PAIR_TDB_RH, 20, 0.5, kind::t, kind::none, 1.2};
    const stream dry{WETGAS_PAIR_TDB_RH, 35, 0.2, kind::t, kind::none, 0.9};
    const stream fan_in{WETGAS_PAIR_TDB_W, 25, 0.01, kind::t, kind::none, 2.0};
    std::vector<textbook_case> list;
    list.push_back({"mixing 1:3 of 35/24 degC wet bulb with 24 degC/50 %", {hot, room},
                    WETGAS_FLOW_MASS, [=](int units, double p, double* out) {
                        // The library takes the streams as parallel arrays, so entry i of the
                        // pairs, values and flows must belong to the same stream.
                        const int pairs[] = {hot.pair, room.pair};
                        const double a[] = {conv(hot, units).first, conv(room, units).first};
                        const double b[] = {conv(hot, units).second, conv(room, units).second};
                        // The flows are written out again instead of being taken from the streams.
                        // They must equal hot.flow and room.flow, from which run() computes the
                        // dry air it expects.
                        const double f[] = {in_units(1.0, kind::m, units),
                                            in_units(3.0, kind::m, units)};
                        return wetgas_mix(2, pairs, a, b, f, WETGAS_FLOW_MASS, p, units, out);
                    }});
    list.push_back({"coil 27/19.5 to 13/12.5 degC", {coil_in}, WETGAS_FLOW_MASS,
                    [=](int units, double p, double* out) {
                        const auto ab = conv(coil_in, units);
                        // A coil with a known leaving state: entering pair and values, then
                        // leaving pair and values. The flow of 2.0 repeats coil_in.flow and has to
                        // follow it if that changes.
                        return wetgas_coil(coil_in.pair, ab.first, ab.second,
                                           WETGAS_PAIR_TDB_TWB, in_units(13, kind::t, units),
                                           in_units(12.5, kind::t, units), p,
                                           in_units(2.0, kind::m, units), WETGAS_FLOW_MASS,
                                           units, out);
                    }});
    // The second parameter is the humidity ratio to reach, not the amount added: 0.0035 against
    // roughly 0.0019 in the entering air at 0 degC and 50 %. A ratio of masses is the same number
    // in both unit systems, hence no conversion.
    list.push_back({"steam at 100 degC into 0 degC outside air", {outside}, WETGAS_FLOW_MASS,
                    single(WETGAS_PROCESS_STEAM_T, outside, 0, 100, kind::t, 0.0035,
                           kind::none)});
    list.push_back({"steam of 2700 kJ/kg", {outside}, WETGAS_FLOW_MASS,
                    single(WETGAS_PROCESS_STEAM_H, outside, 0, 2700, kind::e, 0.003,
                           kind::none)});
    // The flow kind stands twice in these entries, once for run() and once as the argument 1 that
    // goes to the library; both have to say volume.
    list.push_back({"10 kW into 1.2 m3/s", {office}, WETGAS_FLOW_VOLUME,
                    single(WETGAS_PROCESS_HEAT_FLOW, office, 1, 10, kind::q, 0, kind::none)});
    list.push_back({"reheat to 30 degC", {office}, WETGAS_FLOW_VOLUME,
                    single(WETGAS_PROCESS_HEAT_TO_TDB, office, 1, 30, kind::t, 0, kind::none)});
    // Cooling is a negative heat per mass of dry air.
    list.push_back({"cool by 3 kJ/kg", {office}, WETGAS_FLOW_MASS,
                    single(WETGAS_PROCESS_HEAT, office, 0, -3, kind::e, 0, kind::none)});
    list.push_back({"coil at 10 degC apparatus dew point, bypass 0.15", {coil_in},
                    WETGAS_FLOW_MASS,
                    single(WETGAS_PROCESS_COIL_ADP, coil_in, 0, 10, kind::t, 0.15, kind::none)});
    list.push_back({"coil surface 8 degC, contact 0.9", {coil_in}, WETGAS_FLOW_MASS,
                    single(WETGAS_PROCESS_COIL_SURFACE, coil_in, 0, 8, kind::t, 0.9,
                           kind::none)});
    list.push_back({"evaporative cooler 0.85", {dry}, WETGAS_FLOW_VOLUME,
                    single(WETGAS_PROCESS_EVAPORATIVE, dry, 1, 0.85, kind::none, 0, kind::none)});
    list.push_back({"spray to 90 %", {dry}, WETGAS_FLOW_MASS,
                    single(WETGAS_PROCESS_SPRAY_RH, dry, 0, 0.9, kind::none, 0, kind::none)});
    // The first parameter is the pressure rise, converted like any pressure: 1000 Pa is 0.01 bar.
    // The second is the efficiency, a plain ratio.
    list.push_back({"fan 1000 Pa at 0.65", {fan_in}, WETGAS_FLOW_VOLUME,
                    single(WETGAS_PROCESS_FAN, fan_in, 1, 0.01, kind::p, 0.65, kind::none)});
    return list;
}

// One unit system: balances from the entering states and the leaving state
// (fixed again from its dry bulb and humidity ratio), and the loads and
// volume flows against each other.
outputs run(const textbook_case& c, int units) {
    // The pressure goes to the library in the units of the case, while the specific volumes
    // further down are read in SI at p_si; both are the same pressure.
    const double p = in_units(p_si, kind::p, units);
    outputs out(WETGAS_PROC_OUTPUTS, untouched);
    // A gtest ASSERT returns without a value and cannot be used in a function that returns one, so
    // a failed call is reported here and the checks below go on.
    EXPECT_EQ(c.call(units, p, out.data()), 0);
    const double m = out[WETGAS_PROC_DRY_AIR];
    // The leaving enthalpy is read afresh from the leaving dry bulb and humidity ratio instead of
    // being taken from the outputs. The energy balance then tests whether the reported state
    // agrees with the reported heat.
    const double h_out = eval(WETGAS_PAIR_TDB_W, out[WETGAS_PROC_TDB], out[WETGAS_PROC_W], p,
                              WETGAS_PROP_HM, units);
    const double w_out = eval(WETGAS_PAIR_TDB_W, out[WETGAS_PROC_TDB], out[WETGAS_PROC_W], p,
                              WETGAS_PROP_W, units);
    // Volumes from the SI state: the IP specific volume carries the
    // library's ft3/lb factor, 6.6e-8 away from the exact one that cfm uses.
    const double t_si = units ? (out[WETGAS_PROC_TDB] - 32) / 1.8 : out[WETGAS_PROC_TDB];
    const double v_out = eval(WETGAS_PAIR_TDB_W, t_si, out[WETGAS_PROC_W], p_si, WETGAS_PROP_VM, 0);
    // Starts the water balance with the vapour leaving and the water added or removed; the loop
    // over the streams appends what enters.
    std::vector<double> water{-m * w_out, m * out[WETGAS_PROC_WATER]};
    // The water's enthalpy is NaN for a process that adds or removes no water. It counts as 0
    // here, since a NaN would spoil the whole energy sum even when multiplied by a water amount of
    // 0.
    const double hw = std::isnan(out[WETGAS_PROC_WATER_H]) ? 0.0 : out[WETGAS_PROC_WATER_H];
    // Everything is per mass of dry air times the dry air flow: the air leaving, the heat added,
    // and the enthalpy that the added water brings or the condensate carries away.
    std::vector<double> energy{-m * h_out, m * out[WETGAS_PROC_HEAT],
                               m * out[WETGAS_PROC_WATER] * hw};
    // Every case needs at least one stream, because front() of an empty vector is undefined.
    const std::vector<stream> streams =
        c.in.size() > 1 ? c.in : std::vector<stream>{c.in.front()};
    double mass_in = 0, volume_in = 0;
    for (const stream& s : streams) {
        const double a = in_units(s.a, s.a_kind, units), b = in_units(s.b, s.b_kind, units);
        // Volume per mass of dry air, read from the unconverted SI values so that the rounding of
        // the IP factors stays out of the flow checks.
        const double vm = eval(s.pair, s.a, s.b, p_si, WETGAS_PROP_VM, 0);
        // A mass flow already counts dry air. A volume flow is divided by the volume per mass of
        // dry air: 1.2 m3/s at 20 degC and 50 %, about 0.84 m3/kg, is about 1.43 kg/s.
        const double mi_si = c.flow_kind == WETGAS_FLOW_MASS ? s.flow : s.flow / vm;
        // Mass flow in the units of the case, to match the properties it multiplies below.
        const double mi = units ? mi_si / (0.45359237 / 3600.0) : mi_si;
        mass_in += mi;
        volume_in += mi_si * vm;
        water.push_back(mi * eval(s.pair, a, b, p, WETGAS_PROP_W, units));
        energy.push_back(mi * eval(s.pair, a, b, p, WETGAS_PROP_HM, units));
    }
    // Dry air is neither gained nor lost, so the one flow reported must be the sum over the
    // entering streams.
    EXPECT_NEAR(m, mass_in, 1e-13 * mass_in);
    expect_balanced(water, std::string(c.name) + ", water");
    expect_balanced(energy, std::string(c.name) + ", energy");
    // Loads in kW, Btu/h and tons; volume flows in m3/s, m3/h and cfm.
    EXPECT_NEAR(out[WETGAS_PROC_BTUH] * 1055.05585262 / 3600.0 / 1000.0, out[WETGAS_PROC_KW],
                1e-13 * (1 + std::fabs(out[WETGAS_PROC_KW])));
    // A ton of refrigeration is 12000 Btu/h.
    EXPECT_NEAR(out[WETGAS_PROC_TONS] * 12000.0, out[WETGAS_PROC_BTUH],
                1e-12 * (1 + std::fabs(out[WETGAS_PROC_BTUH])));
    EXPECT_NEAR(out[WETGAS_PROC_M3H_IN], out[WETGAS_PROC_M3S_IN] * 3600.0,
                1e-12 * out[WETGAS_PROC_M3H_IN]);
    EXPECT_NEAR(out[WETGAS_PROC_CFM] * 0.028316846592 / 60.0, out[WETGAS_PROC_M3S],
                1e-13 * out[WETGAS_PROC_M3S]);
    const double cfm = 0.028316846592 / 60.0;  // m3/s
    // The entering volume flow is the total over the streams, each at its own state, not the
    // volume of the mixture.
    EXPECT_NEAR(out[WETGAS_PROC_CFM_IN] * cfm, volume_in, 1e-12 * volume_in);
    const double m_si = units ? m * 0.45359237 / 3600.0 : m;
    // The leaving volume follows from the dry air in kg/s and the leaving specific volume in SI,
    // so a reported volume that still belonged to the entering state would fail here.
    EXPECT_NEAR(out[WETGAS_PROC_CFM] * cfm, m_si * v_out, 1e-12 * m_si * v_out);
    return out;
}

TEST(ProcessExports, TextbookProcessesBalanceInSiAndIp) {
    for (const textbook_case& c : cases()) {
        SCOPED_TRACE(c.name);
        // The balances have been checked in each system separately; comparing the two results adds
        // that both describe the same process.
        const outputs si = run(c, 0), ip = run(c, 1);
        // The same process in either system: the leaving state and the loads.
        EXPECT_NEAR(ip[WETGAS_PROC_TDB], si[WETGAS_PROC_TDB] * 1.8 + 32, 1e-9);
        EXPECT_NEAR(ip[WETGAS_PROC_W], si[WETGAS_PROC_W], 1e-12);
        // This output and the next keep their SI units in an IP call too, so they compare without
        // conversion.
        EXPECT_NEAR(ip[WETGAS_PROC_KW], si[WETGAS_PROC_KW], 1e-9 * (1 + std::fabs(si[14])));
        EXPECT_NEAR(ip[WETGAS_PROC_M3S], si[WETGAS_PROC_M3S], 1e-12);
        // Mixing and adiabatic humidifying give NaN here, which no tolerance accepts; those cases
        // are passed over.
        if (!std::isnan(si[WETGAS_PROC_SHR])) {
            EXPECT_NEAR(ip[WETGAS_PROC_SHR], si[WETGAS_PROC_SHR], 1e-9);
        }
    }
}

// The documented coil: 1 kg/s, W 0.011155 -> 0.008856 (0.0023 kg/s of
// condensate), h 55.61 -> 35.43 kJ/kg less the condensate's enthalpy.
TEST(ProcessExports, CoilAsDocumented) {
    double r[WETGAS_PROC_OUTPUTS];
    ASSERT_EQ(wetgas_coil(WETGAS_PAIR_TDB_TWB, 27, 19.5, WETGAS_PAIR_TDB_TWB, 13, 12.5, 1.01325,
                          1.0, WETGAS_FLOW_MASS, WETGAS_SI, r),
              0);
    // The air's enthalpy falls by 55.61 - 35.43 = 20.18 kJ/kg. About 0.11 of that leaves with the
    // 0.0023 kg/s of condensate and is not load on the coil, which leaves 20.07 kW. The sign is
    // negative for cooling.
    EXPECT_NEAR(r[WETGAS_PROC_KW], -20.07, 0.01);
    EXPECT_NEAR(r[WETGAS_PROC_SHR], 0.71, 0.01);
    EXPECT_NEAR(r[WETGAS_PROC_WATER_FLOW], -0.0023, 0.00005);
    // 3.516852842 kW is one ton, so the expected value is about -5.71 tons.
    EXPECT_NEAR(r[WETGAS_PROC_TONS], -20.07 / 3.516852842, 0.01);
    // Only a bound: the surface temperature that explains this cooling must lie below the wet bulb
    // of the leaving air.
    EXPECT_LT(r[WETGAS_PROC_ADP], 12.5);
}

// A refused call: its result code, the reason it records, and both output
// arrays (the exhaust side of a recovery, unused by the other calls) left as
// they were.
struct refusal {
    // One signature for all the exports: calls with a single output array ignore the second
    // argument, which then must stay untouched just as the first.
    const char* what;
    std::function<int(double* out, double* exhaust)> call;
    // In the table 1 goes with an unusable argument (a null pointer, an unknown code, no streams)
    // and 4 with numbers for which there is no state or no such process.
    int expected;
    int reason;
};

std::vector<refusal> refusals() {
    // These arrays are static because the lambdas that name them run after this function has
    // returned. Static objects need no capture, which also lets those lambdas have an empty
    // capture list.
    static const int pairs[] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_RH};
    // Two saturated streams far apart in temperature: the saturation curve bends upwards, so their
    // mixture lies above it and fogs. The zero flows leave the mixture without any dry air to
    // weigh by.
    static const double a[] = {40, -10}, b[] = {1.0, 1.0}, flows[] = {1, 1}, zero[] = {0, 0};
    // The first code is valid and only the second is past the end, so the refusal shows that the
    // later streams are checked too.
    static const int bad_pairs[] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_COUNT};
    // Builds a refused wetgas_process call in SI from dry bulb and relative humidity, varying just
    // the arguments that the rows are about.
    auto process = [](int code, double t, double rh, double flow, int kind, double x, double y) {
        return [=](double* o, double*) {
            return wetgas_process(code, WETGAS_PAIR_TDB_RH, t, rh, 1.01325, flow, kind, x, y, 0,
                                  o);
        };
    };
    // The supply side stays at -5 degC, 80 % and a flow of 1; the rows vary the exhaust side and
    // the effectivenesses. The last argument swaps the exhaust array for a null pointer.
    auto recovery = [](double t_e, double rh_e, double flow_e, int kind, double sensible,
                       double latent, bool null_exhaust) {
        return [=](double* o, double* e) {
            return wetgas_recovery(WETGAS_PAIR_TDB_RH, -5, 0.8, 1, WETGAS_PAIR_TDB_RH, t_e, rh_e,
                                   flow_e, kind, 1.01325, sensible, latent, 0, o,
                                   null_exhaust ? nullptr : e);
        };
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row breaks one condition and keeps the rest valid, so that one reason can be expected.
    // Air at 20 degC and 50 % has its dew point near 9.3 degC, so cooling it to 5 degC would fog;
    // it holds about 0.0073 kg/kg, so steaming it to 0.001 would mean drying it.
    return {
        {"process null out", [](double*, double*) { return wetgas_process(0, 1, 20, 0.5, 1.01325, 1, 0, 25, 0, 0, nullptr); }, 1, WETGAS_REASON_NULL_POINTER},
        {"process code -1", process(-1, 20, 0.5, 1, 0, 25, 0), 1, WETGAS_REASON_PROCESS_CODE},
        {"process code past the fan", process(WETGAS_PROCESS_FAN + 1, 20, 0.5, 1, 0, 25, 0), 1, WETGAS_REASON_PROCESS_CODE},
        {"pair past the last", [](double* o, double*) { return wetgas_process(0, WETGAS_PAIR_COUNT, 20, 0.5, 1.01325, 1, 0, 25, 0, 0, o); }, 1, WETGAS_REASON_PAIR_CODE},
        {"flow kind 2", process(0, 20, 0.5, 1, 2, 25, 0), 1, WETGAS_REASON_FLOW_KIND},
        {"entering state out of range", process(0, 20, 2.5, 1, 0, 25, 0), 4, WETGAS_REASON_RH_RANGE},
        {"negative flow", process(0, 20, 0.5, -1, 0, 25, 0), 4, WETGAS_REASON_PROCESS_PARAMETER},
        {"NaN flow", process(0, 20, 0.5, nan, 1, 25, 0), 4, WETGAS_REASON_PROCESS_PARAMETER},
        {"NaN parameter", process(WETGAS_PROCESS_HEAT, 20, 0.5, 1, 0, nan, 0), 4, WETGAS_REASON_PROCESS_PARAMETER},
        {"sensible cooling below the dew point", process(0, 20, 0.5, 1, 0, 5, 0), 4, WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"supersaturated air heated too little", process(0, 20, 1.5, 1, 0, 25, 0), 4, WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"heat flow without a flow", process(WETGAS_PROCESS_HEAT_FLOW, 20, 0.5, 0, 0, 5, 0), 4, WETGAS_REASON_PROCESS_NO_FLOW},
        {"heat beyond the highest temperature", process(WETGAS_PROCESS_HEAT, 20, 0.5, 1, 0, 1e5, 0), 4, WETGAS_REASON_PROCESS_NO_LEAVING_STATE},
        {"coil surface above the dew point", process(WETGAS_PROCESS_COIL_ADP, 27, 0.5, 1, 0, 20, 0.1), 4, WETGAS_REASON_PROCESS_NOT_BELOW_DEW_POINT},
        {"bypass factor above 1", process(WETGAS_PROCESS_COIL_ADP, 27, 0.5, 1, 0, 8, 1.2), 4, WETGAS_REASON_PROCESS_PARAMETER},
        {"contact factor 0", process(WETGAS_PROCESS_COIL_SURFACE, 27, 0.5, 1, 0, 8, 0), 4, WETGAS_REASON_PROCESS_PARAMETER},
        {"steam that dries", process(WETGAS_PROCESS_STEAM_T, 20, 0.5, 1, 0, 100, 0.001), 4, WETGAS_REASON_PROCESS_DRYING},
        {"steam to fog", process(WETGAS_PROCESS_STEAM_H, 20, 0.5, 1, 0, 2676, 0.03), 4, WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"effectiveness 1.5", process(WETGAS_PROCESS_EVAPORATIVE, 35, 0.2, 1, 0, 1.5, 0), 4, WETGAS_REASON_PROCESS_PARAMETER},
        {"spray to 120 %", process(WETGAS_PROCESS_SPRAY_RH, 35, 0.2, 1, 0, 1.2, 0), 4, WETGAS_REASON_PROCESS_PARAMETER},
        {"fan efficiency 0", process(WETGAS_PROCESS_FAN, 25, 0.5, 1, 0, 0.01, 0), 4, WETGAS_REASON_PROCESS_PARAMETER},
        {"coil null out", [](double*, double*) { return wetgas_coil(0, 27, 19.5, 0, 13, 12.5, 1.01325, 1, 0, 0, nullptr); }, 1, WETGAS_REASON_NULL_POINTER},
        {"coil leaving pair past the last", [](double* o, double*) { return wetgas_coil(0, 27, 19.5, WETGAS_PAIR_COUNT, 13, 12.5, 1.01325, 1, 0, 0, o); }, 1, WETGAS_REASON_PAIR_CODE},
        {"coil leaving warmer", [](double* o, double*) { return wetgas_coil(0, 27, 19.5, 1, 30, 0.2, 1.01325, 1, 0, 0, o); }, 4, WETGAS_REASON_PROCESS_NOT_COOLED},
        {"coil leaving wetter", [](double* o, double*) { return wetgas_coil(0, 27, 19.5, 1, 25, 0.9, 1.01325, 1, 0, 0, o); }, 4, WETGAS_REASON_PROCESS_NOT_COOLED},
        {"coil with no apparatus dew point", [](double* o, double*) { return wetgas_coil(0, 27, 19.5, 2, 26.5, 0.007, 1.01325, 1, 0, 0, o); }, 4, WETGAS_REASON_PROCESS_NO_APPARATUS_DEW_POINT},
        {"mix null out", [](double*, double*) { return wetgas_mix(2, pairs, a, b, flows, 0, 1.01325, 0, nullptr); }, 1, WETGAS_REASON_NULL_POINTER},
        {"mix of no streams", [](double* o, double*) { return wetgas_mix(0, pairs, a, b, flows, 0, 1.01325, 0, o); }, 1, WETGAS_REASON_NO_STREAMS},
        {"mix null flows", [](double* o, double*) { return wetgas_mix(2, pairs, a, b, nullptr, 0, 1.01325, 0, o); }, 1, WETGAS_REASON_NULL_POINTER},
        {"mix pair past the last", [](double* o, double*) { return wetgas_mix(2, bad_pairs, a, b, flows, 0, 1.01325, 0, o); }, 1, WETGAS_REASON_PAIR_CODE},
        {"mix to fog", [](double* o, double*) { return wetgas_mix(2, pairs, a, b, flows, 0, 1.01325, 0, o); }, 4, WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"mix of no dry air", [](double* o, double*) { return wetgas_mix(2, pairs, a, b, zero, 1, 1.01325, 0, o); }, 4, WETGAS_REASON_PROCESS_NO_FLOW},
        {"recovery null exhaust", recovery(22, 0.4, 1, 0, 0.7, 0.5, true), 1, WETGAS_REASON_NULL_POINTER},
        {"recovery null supply", [](double*, double* e) { return wetgas_recovery(1, -5, 0.8, 1, 1, 22, 0.4, 1, 0, 1.01325, 0.7, 0.5, 0, nullptr, e); }, 1, WETGAS_REASON_NULL_POINTER},
        {"recovery exhaust pair past the last", [](double* o, double* e) { return wetgas_recovery(1, -5, 0.8, 1, WETGAS_PAIR_COUNT, 22, 0.4, 1, 0, 1.01325, 0.7, 0.5, 0, o, e); }, 1, WETGAS_REASON_PAIR_CODE},
        {"recovery flow kind -1", recovery(22, 0.4, 1, -1, 0.7, 0.5, false), 1, WETGAS_REASON_FLOW_KIND},
        {"recovery exhaust out of range", recovery(400, 0.4, 1, 0, 0.7, 0.5, false), 4, WETGAS_REASON_T_RANGE},
        {"recovery effectiveness -0.1", recovery(22, 0.4, 1, 0, -0.1, 0.5, false), 4, WETGAS_REASON_PROCESS_PARAMETER},
        {"recovery with one flow", recovery(22, 0.4, 0, 0, 0.7, 0.5, false), 4, WETGAS_REASON_PROCESS_NO_FLOW},
        // The supply side is found first; the exhaust, cooled at its own
        // humidity ratio, would fog.
        {"recovery whose exhaust fogs", recovery(30, 0.9, 1, 0, 0.9, 0.0, false), 4, WETGAS_REASON_PROCESS_SUPERSATURATED},
    };
}

TEST(ProcessExports, RefusalsGiveTheirReasonAndLeaveTheOutputsUntouched) {
    for (const refusal& c : refusals()) {
        // Fresh arrays for each row; reused ones would let a value written by one row be blamed on
        // the next.
        outputs out(WETGAS_PROC_OUTPUTS, untouched), exhaust(WETGAS_PROC_OUTPUTS, untouched);
        double before = 0;
        ASSERT_EQ(wetgas_const(0, 0, &before), 0);  // a success first: the reason is the call's
        EXPECT_EQ(c.call(out.data(), exhaust.data()), c.expected) << c.what;
        int reason = -1;
        // Read straight after the call under test, with no other library call between them that
        // could record a reason of its own.
        ASSERT_EQ(wetgas_last_reason(&reason), 0);
        EXPECT_EQ(reason, c.reason) << c.what;
        for (double v : out) EXPECT_EQ(v, untouched) << c.what;
        for (double v : exhaust) EXPECT_EQ(v, untouched) << c.what << ": exhaust side";
    }
}

// A result-0 answer is finite: flows whose heat flow in Btu/h or volume
// flow in m3/h or cfm would overflow are refused (they came back infinite,
// or as -1.6e308 kW with an infinite Btu/h), and so are coils whose
// bypassed air mixes with the saturated air beyond saturation (they came
// back with RH 1.077, 1.091 and 1.011). Both outputs of a refused recovery
// stay untouched.
TEST(ProcessExports, OverflowAndFogAreRefusedWithTheirReasons) {
    // The expected result code is not a field because each of these rows gives the same one.
    struct row {
        const char* what;
        std::function<int(double*, double*)> call;
        int reason;
    };
    const row rows[] = {
        {"heating 1e306 kg/s",
         [](double* o, double*) {
             // Heating by 8 K takes about 8e306 kW, which a double still holds, but in Btu/h that
             // is about 2.7e310, above the largest double of about 1.8e308. The refusal has to
             // consider the converted outputs, not just the first one.
             return wetgas_process(WETGAS_PROCESS_HEAT_TO_TDB, WETGAS_PAIR_TDB_RH, 27, 0.5, 1.01325,
                                   1e306, WETGAS_FLOW_MASS, 35, 0, WETGAS_SI, o);
         },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"heating 1e308 lb/h in IP",
         [](double* o, double*) {
             // Here the load overflows directly: 1e308 lb/h times 5 Btu/lb is 5e308 Btu/h,
             // although the flow itself is only about 1.3e304 kg/s.
             return wetgas_process(WETGAS_PROCESS_HEAT, WETGAS_PAIR_TDB_RH, 80, 0.5, 14.696, 1e308,
                                   WETGAS_FLOW_MASS, 5, 0, WETGAS_IP, o);
         },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"recovery of 1e307 kg/s",
         [](double* o, double* e) {
             return wetgas_recovery(WETGAS_PAIR_TDB_RH, -5, 0.8, 1e307, WETGAS_PAIR_TDB_RH, 22,
                                    0.4, 1e307, WETGAS_FLOW_MASS, 1.01325, 0.7, 0.5, WETGAS_SI,
                                    o, e);
         },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"mix of 1e308 and 1e308 kg/s",
         [](double* o, double*) {
             // Each flow is a valid double, but their sum of 2e308 is not. The arrays are local to
             // the lambda, which is enough because the call has finished with them when it
             // returns.
             const int pairs[] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_RH};
             const double a[] = {20, 30}, b[] = {0.5, 0.4}, f[] = {1e308, 1e308};
             return wetgas_mix(2, pairs, a, b, f, WETGAS_FLOW_MASS, 1.01325, WETGAS_SI, o);
         },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"coil, ADP 10 degC, bypass 0.5, from 30 degC 90 %",
         [](double* o, double*) {
             // Half of the air passes unchanged and half leaves saturated at 10 degC. The mixture
             // is near 20 degC with a humidity ratio of about 0.0160, where saturation allows
             // about 0.0147.
             return wetgas_process(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_RH, 30, 0.9, 1.01325,
                                   1, WETGAS_FLOW_MASS, 10, 0.5, WETGAS_SI, o);
         },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"coil, surface 5 degC, contact 0.5, from 20 degC 98 %",
         [](double* o, double*) {
             // The same effect stated by contact: a factor of 0.5 leaves half of the air
             // untreated. Mixed with saturated air at 5 degC, it comes out near 12.5 degC and
             // above saturation.
             return wetgas_process(WETGAS_PROCESS_COIL_SURFACE, WETGAS_PAIR_TDB_RH, 20, 0.98,
                                   1.01325, 1, WETGAS_FLOW_MASS, 5, 0.5, WETGAS_SI, o);
         },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"coil, ADP -2 degC, bypass 0.3, from 10 degC 90 %",
         [](double* o, double*) {
             // A surface below freezing: the mixture leaves near 0.3 * 10 + 0.7 * -2 = 1.6 degC,
             // only slightly beyond saturation, so this row tests the limit closely.
             return wetgas_process(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_RH, 10, 0.9, 1.01325,
                                   1, WETGAS_FLOW_MASS, -2, 0.3, WETGAS_SI, o);
         },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
    };
    for (const row& c : rows) {
        outputs out(WETGAS_PROC_OUTPUTS, untouched), exhaust(WETGAS_PROC_OUTPUTS, untouched);
        EXPECT_EQ(c.call(out.data(), exhaust.data()), WETGAS_OUT_OF_RANGE) << c.what;
        int reason = -1;
        ASSERT_EQ(wetgas_last_reason(&reason), WETGAS_OK);
        EXPECT_EQ(reason, c.reason) << c.what;
        for (double v : out) EXPECT_EQ(v, untouched) << c.what;
        for (double v : exhaust) EXPECT_EQ(v, untouched) << c.what;
    }
    // The largest flows whose outputs stay finite are answered, finite.
    outputs out(WETGAS_PROC_OUTPUTS, untouched);
    // The same heating as in the first row with a flow a million times smaller: its load in Btu/h
    // is about 2.7e304 and fits.
    ASSERT_EQ(wetgas_process(WETGAS_PROCESS_HEAT_TO_TDB, WETGAS_PAIR_TDB_RH, 27, 0.5, 1.01325,
                             1e300, WETGAS_FLOW_MASS, 35, 0, WETGAS_SI, out.data()),
              WETGAS_OK);
    for (int i = 0; i < WETGAS_PROC_OUTPUTS; ++i) {
        // These three are NaN for a heater at any flow. The fog outputs at the end are not written
        // by this call and pass because the sentinel they still hold is finite.
        if (i != WETGAS_PROC_ADP && i != WETGAS_PROC_BYPASS && i != WETGAS_PROC_WATER_H) {
            EXPECT_TRUE(std::isfinite(out[i])) << "output " << i;
        }
    }
}

TEST(ProcessExports, HeatRecoveryBothSides) {
    outputs s(WETGAS_PROC_OUTPUTS), e(WETGAS_PROC_OUTPUTS);
    ASSERT_EQ(wetgas_recovery(WETGAS_PAIR_TDB_RH, -5, 0.8, 1.0, WETGAS_PAIR_TDB_RH, 22, 0.4, 0.9,
                              WETGAS_FLOW_MASS, 1.01325, 0.75, 0.6, 0, s.data(), e.data()),
              0);
    // The effectiveness refers to the smaller dry air flow, here the exhaust's 0.9 against 1.0.
    // The supply therefore gains 0.75 * 0.9 of the 27 K between -5 and 22 degC, or 18.225 K, and
    // leaves at 13.225 degC.
    EXPECT_NEAR(s[WETGAS_PROC_TDB], -5 + 0.75 * 0.9 * 27, 1e-9);
    // What the supply gains the exhaust loses.
    EXPECT_NEAR(s[WETGAS_PROC_KW], -e[WETGAS_PROC_KW], 1e-12 * std::fabs(s[WETGAS_PROC_KW]));
    // An absolute tolerance close to the rounding of the numbers themselves, as about 0.0025 kg/s
    // of water changes sides.
    EXPECT_NEAR(s[WETGAS_PROC_WATER_FLOW], -e[WETGAS_PROC_WATER_FLOW], 1e-16);
}

// Every process on one stream, as a call with a flow of either kind, and
// the outputs that do not apply to it (NaN): no apparatus dew point or
// bypass factor but on a coil, no enthalpy of water where none is added or
// removed.
struct per_stream_call {
    // A process with its air states and parameters fixed and only the flow left open, so the same
    // row can be run with a flow, without one, and with either flow kind.
    const char* what;
    std::function<int(double flow, int kind, double* out)> call;
    // Indices of the outputs that must be NaN; an empty list means that each output applies.
    std::vector<int> not_applicable;
};

std::vector<per_stream_call> per_stream_calls() {
    auto process = [](int code, double t, double rh, double x, double y) {
        return [=](double flow, int kind, double* o) {
            return wetgas_process(code, WETGAS_PAIR_TDB_RH, t, rh, 1.01325, flow, kind, x, y, 0,
                                  o);
        };
    };
    // One side of a heat recovery: its outputs go to o, the other side's
    // elsewhere.
    auto recovery_side = [](bool exhaust) {
        return [=](double flow, int kind, double* o) {
            // Takes the side that is not looked at. It cannot be replaced by a null pointer,
            // because wetgas_recovery refuses one for either side.
            double other[WETGAS_PROC_OUTPUTS];
            // Both sides get the same flow, so a flow of 0 makes both 0. That is accepted, unlike
            // the refused case with a flow on one side only.
            return wetgas_recovery(WETGAS_PAIR_TDB_RH, -5, 0.8, flow, WETGAS_PAIR_TDB_RH, 22, 0.4,
                                   flow, kind, 1.01325, 0.7, 0.5, 0, exhaust ? other : o,
                                   exhaust ? o : other);
        };
    };
    // Heat recovery uses this list as well: moisture moves between its streams, but no enthalpy of
    // water is reported for it.
    const std::vector<int> no_water_no_coil = {WETGAS_PROC_WATER_H, WETGAS_PROC_ADP,
                                               WETGAS_PROC_BYPASS};
    // Steam does add water, so the enthalpy of that water applies and only the coil outputs are
    // NaN.
    const std::vector<int> no_coil = {WETGAS_PROC_ADP, WETGAS_PROC_BYPASS};
    // Adiabatic saturation and mixing put no load on the air: no SHR.
    const std::vector<int> no_load = {WETGAS_PROC_SHR, WETGAS_PROC_ADP, WETGAS_PROC_BYPASS};
    return {
        {"heat to 30 degC", process(WETGAS_PROCESS_HEAT_TO_TDB, 20, 0.5, 30, 0), no_water_no_coil},
        {"heat by 5 kJ/kg", process(WETGAS_PROCESS_HEAT, 20, 0.5, 5, 0), no_water_no_coil},
        {"coil, apparatus dew point", process(WETGAS_PROCESS_COIL_ADP, 27, 0.5, 8, 0.15), {}},
        {"coil, surface", process(WETGAS_PROCESS_COIL_SURFACE, 27, 0.5, 8, 0.9), {}},
        {"steam at 100 degC", process(WETGAS_PROCESS_STEAM_T, 20, 0.3, 100, 0.009), no_coil},
        {"steam of 2700 kJ/kg", process(WETGAS_PROCESS_STEAM_H, 20, 0.3, 2700, 0.009), no_coil},
        {"evaporative cooler", process(WETGAS_PROCESS_EVAPORATIVE, 35, 0.2, 0.8, 0), no_load},
        {"spray to 80 %", process(WETGAS_PROCESS_SPRAY_RH, 35, 0.2, 0.8, 0), no_load},
        {"fan", process(WETGAS_PROCESS_FAN, 25, 0.5, 0.01, 0.7), no_water_no_coil},
        {"coil to a leaving state",
         [](double flow, int kind, double* o) {
             return wetgas_coil(WETGAS_PAIR_TDB_TWB, 27, 19.5, WETGAS_PAIR_TDB_TWB, 13, 12.5,
                                1.01325, flow, kind, 0, o);
         },
         {}},
        // A dry coil: the leaving air keeps the entering humidity ratio.
        {"dry coil to a leaving state",
         [](double flow, int kind, double* o) {
             // The same humidity ratio of 0.008 on both sides means no condensate, hence no
             // enthalpy of water, while the apparatus dew point and the bypass factor still exist.
             return wetgas_coil(WETGAS_PAIR_TDB_W, 27, 0.008, WETGAS_PAIR_TDB_W, 15, 0.008,
                                1.01325, flow, kind, 0, o);
         },
         {WETGAS_PROC_WATER_H}},
        {"mix",
         [](double flow, int kind, double* o) {
             // Both flows scale with the argument, so a flow of 0 leaves nothing to weigh the
             // streams by; the test without flow has to skip this row.
             const int pairs[] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_RH};
             const double a[] = {30, 10}, b[] = {0.4, 0.6}, f[] = {flow, 2 * flow};
             return wetgas_mix(2, pairs, a, b, f, kind, 1.01325, 0, o);
         },
         {WETGAS_PROC_SHR, WETGAS_PROC_WATER_H, WETGAS_PROC_ADP, WETGAS_PROC_BYPASS}},
        {"heat recovery, supply side", recovery_side(false), no_water_no_coil},
        {"heat recovery, exhaust side", recovery_side(true),
         no_water_no_coil},
    };
}

TEST(ProcessExports, OutputsThatDoNotApplyAreNanAndNoOthers) {
    for (const per_stream_call& c : per_stream_calls()) {
        for (const int kind : {WETGAS_FLOW_MASS, WETGAS_FLOW_VOLUME}) {
            outputs out(WETGAS_PROC_OUTPUTS, untouched);
            ASSERT_EQ(c.call(1.5, kind, out.data()), 0) << c.what;
            // The calls without options write the outputs before the fog outputs.
            for (int k = 0; k < WETGAS_PROC_FOG; ++k) {
                // The check works in both directions: an output listed must be NaN, and one not
                // listed must not be. A new output of a process therefore has to be considered in
                // the lists above.
                const bool nan_expected = std::find(c.not_applicable.begin(),
                                                    c.not_applicable.end(),
                                                    k) != c.not_applicable.end();
                EXPECT_EQ(std::isnan(out[k]), nan_expected) << c.what << ", output " << k;
                if (!nan_expected) {
                    EXPECT_TRUE(std::isfinite(out[k])) << c.what << ", output " << k;
                }
            }
        }
    }
}

// A flow of 0 gives the results per mass of dry air alone, the same bits as
// with a flow, and every flow output 0 (the mix weighs its streams by their
// flows, and refuses all of them 0).
TEST(ProcessExports, NoFlowGivesThePerMassResultsAndZeroFlows) {
    // The outputs that scale with the flow. The fog flow is not among them, since the calls
    // without options do not write it.
    const int flow_outputs[] = {WETGAS_PROC_DRY_AIR, WETGAS_PROC_WATER_FLOW, WETGAS_PROC_KW,
                                WETGAS_PROC_BTUH,    WETGAS_PROC_TONS,       WETGAS_PROC_M3S_IN,
                                WETGAS_PROC_M3H_IN,  WETGAS_PROC_CFM_IN,     WETGAS_PROC_M3S,
                                WETGAS_PROC_M3H,     WETGAS_PROC_CFM};
    for (const per_stream_call& c : per_stream_calls()) {
        // The row is recognised by its text; renaming it in the table would bring the refused call
        // back into this test.
        if (std::string(c.what) == "mix") continue;
        for (const int kind : {WETGAS_FLOW_MASS, WETGAS_FLOW_VOLUME}) {
            outputs none(WETGAS_PROC_OUTPUTS, untouched), some(WETGAS_PROC_OUTPUTS, untouched);
            ASSERT_EQ(c.call(0.0, kind, none.data()), 0) << c.what;
            // The reference is a mass flow for both flow kinds, because the results per mass of
            // dry air must not depend on how the flow was given.
            ASSERT_EQ(c.call(1.0, WETGAS_FLOW_MASS, some.data()), 0) << c.what;
            for (const int k : flow_outputs) {
                // Compared by value, so that a negative zero, which a cooling load times a flow of
                // 0 gives, is accepted as well.
                EXPECT_EQ(none[k], 0.0) << c.what << ", output " << k;
            }
            // Relies on the order of the output enum: what stands before the dry air flow is per
            // mass of dry air. The bytes are compared because outputs that do not apply are NaN,
            // and EXPECT_EQ would reject two equal NaNs.
            for (int k = 0; k < WETGAS_PROC_DRY_AIR; ++k) {
                EXPECT_EQ(std::memcmp(&none[k], &some[k], sizeof(double)), 0)
                    << c.what << ", output " << k << ": " << none[k] << " against " << some[k];
            }
        }
    }
}

// Every process export under a hostile floating-point environment: the
// caller's environment is the default one afterwards, and each answer, and
// each refusal, is that of the call made in the default environment, bit for
// bit (the processes fix their states afresh on every call, so the hostile
// call computes everything itself).
TEST(ProcessExports, EveryProcessExportLeavesTheDefaultEnvironment) {
    // The defaults make a refused call comparable too: both arrays keep the sentinel in the plain
    // and in the hostile run, and a stray write in either one shows up as a difference.
    struct answer {
        int rc = -1;
        outputs out = outputs(WETGAS_PROC_OUTPUTS, untouched);
        outputs exhaust = outputs(WETGAS_PROC_OUTPUTS, untouched);
    };
    const int pairs[] = {1, 1};
    const double a[] = {20, 30}, b[] = {0.5, 0.4}, f[] = {1, 2};
    const std::vector<std::pair<const char*, std::function<int(answer&)>>> calls = {
        {"process", [](answer& r) { return wetgas_process(1, 1, 20, 0.5, 1.01325, 1, 0, 3, 0, 0, r.out.data()); }},
        {"evaporative cooler", [](answer& r) { return wetgas_process(WETGAS_PROCESS_EVAPORATIVE, 1, 35, 0.2, 1.01325, 2, 1, 0.85, 0, 0, r.out.data()); }},
        {"coil by its surface, IP", [](answer& r) { return wetgas_process(WETGAS_PROCESS_COIL_SURFACE, 0, 80.6, 67.1, 14.696, 7000, 0, 46.4, 0.9, 1, r.out.data()); }},
        {"coil", [](answer& r) { return wetgas_coil(0, 27, 19.5, 0, 13, 12.5, 1.01325, 1, 0, 0, r.out.data()); }},
        {"mix", [&](answer& r) { return wetgas_mix(2, pairs, a, b, f, 0, 1.01325, 0, r.out.data()); }},
        {"recovery", [](answer& r) { return wetgas_recovery(1, -5, 0.8, 1, 1, 22, 0.4, 1, 0, 1.01325, 0.7, 0.5, 0, r.out.data(), r.exhaust.data()); }},
        {"process refused", [](answer& r) { return wetgas_process(1, 1, 20, 2.5, 1.01325, 1, 0, 3, 0, 0, r.out.data()); }},
    };
    for (const auto& [name, call] : calls) {
        answer plain, hostile;
        // The reference comes first, while the environment is still the default one.
        plain.rc = call(plain);
        caller_fp::enter(caller_fp::hostile);
        hostile.rc = call(hostile);
        // Sampled between the library call and leave(), so that it shows what the library left
        // behind and not what leave() restores. The assertions wait until after leave(), which
        // keeps gtest's own work out of the altered environment.
        const bool left_default = caller_fp::is_default();
        caller_fp::leave();
        EXPECT_TRUE(left_default) << name;
        EXPECT_EQ(hostile.rc, plain.rc) << name;
        // A comparison of bytes over the whole array: NaN outputs count as equal, and a difference
        // in the last bit or in the sign of a zero does not.
        EXPECT_EQ(std::memcmp(hostile.out.data(), plain.out.data(), sizeof(double) * plain.out.size()), 0) << name;
        EXPECT_EQ(std::memcmp(hostile.exhaust.data(), plain.exhaust.data(), sizeof(double) * plain.exhaust.size()), 0) << name;
    }
}

}  // namespace

namespace {

// Fog through the calls with options, in SI and IP: each case is refused by
// the call without options and by options 0, and with WETGAS_OPTION_FOG
// balances, through wetgas_eval of the leaving saturated air (its HM, and
// its HW for the drops): dry air passes, the water entering and added is
// the vapour and the drops leaving, the enthalpy entering and added is HM,
// the air's and the drops'.
struct fog_case {
    const char* name;
    std::vector<stream> in;  // a mix takes them all
    // Calls the export with options in a unit system (inputs converted);
    // plain: the call without options.
    std::function<int(int units, int options, double* out)> call;
    // The same process through the call without options, which must refuse what the options call
    // answers with fog.
    std::function<int(int units, double* out)> plain;
};

std::vector<fog_case> fog_cases() {
    auto conv = [](const stream& s, int units) {
        return std::make_pair(in_units(s.a, s.a_kind, units), in_units(s.b, s.b_kind, units));
    };
    auto p_of = [](int units) { return in_units(p_si, kind::p, units); };
    // Builds both forms of a process from one set of arguments so that they cannot drift apart.
    // The parameter y goes through unconverted: in these cases it is a humidity ratio, a factor or
    // unused. The name is left empty and set by the caller after the push.
    auto single = [=](int process, stream s, double x, kind xk, double y) {
        fog_case c{"", {s}, nullptr, nullptr};
        c.call = [=](int units, int options, double* out) {
            const auto ab = conv(s, units);
            return wetgas_process_opt(process, s.pair, ab.first, ab.second, p_of(units),
                                      in_units(s.flow, kind::m, units), WETGAS_FLOW_MASS,
                                      in_units(x, xk, units), y, units, WETGAS_DATUM_LIBRARY,
                                      options, out);
        };
        c.plain = [=](int units, double* out) {
            const auto ab = conv(s, units);
            return wetgas_process(process, s.pair, ab.first, ab.second, p_of(units),
                                  in_units(s.flow, kind::m, units), WETGAS_FLOW_MASS,
                                  in_units(x, xk, units), y, units, out);
        };
        return c;
    };
    const stream cold{WETGAS_PAIR_TDB_RH, -10, 0.9, kind::t, kind::none, 1.0};
    const stream humid{WETGAS_PAIR_TDB_RH, 30, 0.95, kind::t, kind::none, 2.0};
    const stream room{WETGAS_PAIR_TDB_RH, 27, 0.5, kind::t, kind::none, 1.5};
    const stream wet{WETGAS_PAIR_TDB_RH, 30, 0.9, kind::t, kind::none, 2.0};
    std::vector<fog_case> list;
    // Without condensation the mixture would be near 16.7 degC with a humidity ratio of about
    // 0.0177, where saturation allows about 0.0119; the excess has to appear as drops.
    fog_case m{"mixing -10 degC 90 % with 30 degC 95 %", {cold, humid}, nullptr, nullptr};
    // Converts both streams into the arrays the library wants. They are returned inside a struct
    // by value, since plain arrays local to this lambda would be gone when it returns.
    auto mix_args = [=](int units) {
        struct args {
            int pairs[2];
            double a[2], b[2], f[2];
        } r{{cold.pair, humid.pair},
            {conv(cold, units).first, conv(humid, units).first},
            {conv(cold, units).second, conv(humid, units).second},
            {in_units(cold.flow, kind::m, units), in_units(humid.flow, kind::m, units)}};
        return r;
    };
    m.call = [=](int units, int options, double* out) {
        // The named copy keeps the arrays alive while the library reads them.
        const auto g = mix_args(units);
        return wetgas_mix_opt(2, g.pairs, g.a, g.b, g.f, WETGAS_FLOW_MASS, p_of(units), units,
                              WETGAS_DATUM_LIBRARY, options, out);
    };
    m.plain = [=](int units, double* out) {
        const auto g = mix_args(units);
        return wetgas_mix(2, g.pairs, g.a, g.b, g.f, WETGAS_FLOW_MASS, p_of(units), units, out);
    };
    list.push_back(m);
    list.push_back(single(WETGAS_PROCESS_STEAM_T, room, 100, kind::t, 0.03));
    list.back().name = "steam at 100 degC overfed to 0.03 kg/kg";
    // 63 kJ/kg is the enthalpy of liquid water near 15 degC, not of steam. Evaporating it cools
    // the air, so saturation is reached at a lower humidity ratio than with the steam above.
    list.push_back(single(WETGAS_PROCESS_STEAM_H, room, 63, kind::e, 0.02));
    list.back().name = "atomised water of 63 kJ/kg to 0.02 kg/kg";
    list.push_back(single(WETGAS_PROCESS_COIL_ADP, wet, 10, kind::t, 0.5));
    list.back().name = "coil, ADP 10 degC, bypass 0.5";
    list.push_back(single(WETGAS_PROCESS_COIL_SURFACE, wet, 10, kind::t, 0.5));
    list.back().name = "coil, surface 10 degC, contact 0.5";
    list.push_back(single(WETGAS_PROCESS_HEAT_TO_TDB, room, -15, kind::t, 0));
    list.back().name = "cooling to -15 degC: ice fog";
    list.push_back(single(WETGAS_PROCESS_HEAT, room, -40, kind::e, 0));
    list.back().name = "cooling by 40 kJ/kg";
    return list;
}

TEST(ProcessExports, FogInsteadOfRefusalBalancesInSiAndIp) {
    for (const fog_case& c : fog_cases()) {
        for (int units : {WETGAS_SI, WETGAS_IP}) {
            SCOPED_TRACE(std::string(c.name) + (units ? ", IP" : ", SI"));
            const double p = in_units(p_si, kind::p, units);
            outputs out(WETGAS_PROC_OUTPUTS, untouched);
            // Both refusals come first and share one array, so the check for untouched outputs
            // below covers the two of them; only then does the fog call fill it.
            EXPECT_EQ(c.plain(units, out.data()), WETGAS_OUT_OF_RANGE);
            EXPECT_EQ(c.call(units, WETGAS_OPTION_NONE, out.data()), WETGAS_OUT_OF_RANGE);
            int reason = -1;
            wetgas_last_reason(&reason);
            EXPECT_EQ(reason, WETGAS_REASON_PROCESS_SUPERSATURATED);
            for (double v : out) EXPECT_EQ(v, untouched);
            ASSERT_EQ(c.call(units, WETGAS_OPTION_FOG, out.data()), WETGAS_OK);
            const double t = out[WETGAS_PROC_TDB], w = out[WETGAS_PROC_W];
            const double fog = out[WETGAS_PROC_FOG], m = out[WETGAS_PROC_DRY_AIR];
            // Fog can only stay in saturated air. The reported relative humidity and the one
            // recomputed from the leaving temperature and vapour must both be 1.
            EXPECT_NEAR(out[WETGAS_PROC_RH], 1.0, 1e-12);
            EXPECT_NEAR(eval(WETGAS_PAIR_TDB_W, t, w, p, WETGAS_PROP_RH, units), 1.0, 1e-12);
            // Makes sure that there are drops to balance; with no fog the checks below would say
            // little.
            EXPECT_GT(fog, 1e-5);
            // The drops have the temperature of the air around them, so their enthalpy is that of
            // condensed water at the leaving state.
            const double hw = eval(WETGAS_PAIR_TDB_W, t, w, p, WETGAS_PROP_HW, units);
            EXPECT_NEAR(out[WETGAS_PROC_FOG_H], hw, 1e-12 * (1 + std::fabs(hw)));
            const double h_gas = eval(WETGAS_PAIR_TDB_W, t, w, p, WETGAS_PROP_HM, units);
            // The reported HM covers the air with its vapour plus the drops, per mass of dry air.
            // Reading HM at the leaving state gives the first part only.
            const double h_out = h_gas + fog * hw;
            EXPECT_NEAR(out[WETGAS_PROC_HM], h_out, 1e-12 * std::fabs(h_gas) + 1e-12);
            EXPECT_NEAR(out[WETGAS_PROC_FOG_FLOW], m * fog, 1e-15 * m);
            const double water_h =
                std::isnan(out[WETGAS_PROC_WATER_H]) ? 0.0 : out[WETGAS_PROC_WATER_H];
            // The humidity ratio counts vapour alone, so the drops are added to obtain all the
            // water that leaves.
            std::vector<double> water{-m * (w + fog), m * out[WETGAS_PROC_WATER]};
            std::vector<double> energy{-m * h_out, m * out[WETGAS_PROC_HEAT],
                                       m * out[WETGAS_PROC_WATER] * water_h};
            double mass_in = 0;
            for (const stream& s : c.in) {
                const double a = in_units(s.a, s.a_kind, units), b = in_units(s.b, s.b_kind, units);
                // Every fog case gives its flow as a mass of dry air, so no specific volume is
                // needed here, unlike in run().
                const double mi = in_units(s.flow, kind::m, units);
                mass_in += mi;
                water.push_back(mi * eval(s.pair, a, b, p, WETGAS_PROP_W, units));
                energy.push_back(mi * eval(s.pair, a, b, p, WETGAS_PROP_HM, units));
            }
            EXPECT_NEAR(m, mass_in, 1e-13 * mass_in);
            expect_balanced(water, "water");
            expect_balanced(energy, "energy");
        }
    }
}

// Fog in the ASHRAE datum: the drops are water like any other, so HM moves
// by (W + FOG) times the water's reference enthalpy, FOG_H as HW does.
TEST(ProcessExports, FogInTheAshraeDatum) {
    // The first fog mixture again, written directly in IP: 14 and 86 degF are -10 and 30 degC,
    // with flows in the same 1:2 ratio.
    const int pairs[] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_RH};
    const double a[] = {14, 86}, b[] = {0.9, 0.95}, f[] = {1, 2};
    double lib[WETGAS_PROC_OUTPUTS], ash[WETGAS_PROC_OUTPUTS], h_air = 0, h_water = 0;
    ASSERT_EQ(wetgas_mix_opt(2, pairs, a, b, f, 0, 14.696, WETGAS_IP, WETGAS_DATUM_LIBRARY,
                             WETGAS_OPTION_FOG, lib),
              WETGAS_OK);
    ASSERT_EQ(wetgas_mix_opt(2, pairs, a, b, f, 0, 14.696, WETGAS_IP, WETGAS_DATUM_ASHRAE,
                             WETGAS_OPTION_FOG, ash),
              WETGAS_OK);
    wetgas_const(WETGAS_CONST_H_AIR_0F, WETGAS_IP, &h_air);
    wetgas_const(WETGAS_CONST_H_WATER_32F, WETGAS_IP, &h_water);
    // All the water per mass of dry air, vapour and drops, since moving the reference point of
    // water moves the enthalpy of both.
    const double water = lib[WETGAS_PROC_W] + lib[WETGAS_PROC_FOG];
    EXPECT_GT(lib[WETGAS_PROC_FOG], 0);
    // The dry air counts once, being the unit of mass, and the water counts by its amount.
    EXPECT_NEAR(ash[WETGAS_PROC_HM], lib[WETGAS_PROC_HM] - h_air - water * h_water, 1e-12);
    EXPECT_NEAR(ash[WETGAS_PROC_FOG_H], lib[WETGAS_PROC_FOG_H] - h_water, 1e-12);
    double first = 0;  // the first stream's HM, from which DH is taken
    // The change in enthalpy of a mix is measured from stream 0, so that stream has to be read in
    // the ASHRAE datum as well.
    ASSERT_EQ(wetgas_eval_datum(1, 14, 0.9, 14.696, WETGAS_PROP_HM, 1, 1, &first), 0);
    EXPECT_NEAR(ash[WETGAS_PROC_DH], ash[WETGAS_PROC_HM] - first, 1e-12);
    // Temperature, vapour, fog and heat do not depend on where enthalpy is counted from, so even
    // their last bits must agree.
    for (int i : {WETGAS_PROC_TDB, WETGAS_PROC_W, WETGAS_PROC_FOG, WETGAS_PROC_HEAT})
        EXPECT_EQ(ash[i], lib[i]) << i;
}

// The calls with options: options 0 give the plain call's bits and NaN
// for the fog outputs; options outside the enum are refused; the calls
// without options write their 23 outputs and nothing after them.
TEST(ProcessExports, OptionsAndTheOutputsEachCallWrites) {
    outputs plain(WETGAS_PROC_OUTPUTS, untouched), opt(WETGAS_PROC_OUTPUTS, untouched);
    ASSERT_EQ(wetgas_process(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_TWB, 27, 19.5, p_si, 1.0,
                             WETGAS_FLOW_MASS, 10, 0.1, WETGAS_SI, plain.data()),
              WETGAS_OK);
    // The tail of the array must still hold the sentinel: a caller of the plain form may have
    // allocated room for the earlier outputs only.
    for (int i = WETGAS_PROC_FOG; i < WETGAS_PROC_OUTPUTS; ++i) EXPECT_EQ(plain[i], untouched) << i;
    for (int options : {WETGAS_OPTION_NONE, WETGAS_OPTION_FOG}) {
        ASSERT_EQ(wetgas_process_opt(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_TWB, 27, 19.5, p_si,
                                     1.0, WETGAS_FLOW_MASS, 10, 0.1, WETGAS_SI,
                                     WETGAS_DATUM_LIBRARY, options, opt.data()),
                  WETGAS_OK);
        // This coil does not fog, so asking for fog must not change any of the shared outputs, not
        // even by rounding.
        for (int i = 0; i < WETGAS_PROC_FOG; ++i)
            EXPECT_EQ(std::memcmp(&plain[i], &opt[i], sizeof(double)), 0) << i;
        EXPECT_TRUE(std::isnan(opt[WETGAS_PROC_FOG_H])) << options;
        // The two options differ in what absence means: NaN where fog was not asked about, and 0
        // where it was looked for and none formed. The enthalpy of the drops is NaN in both cases,
        // as there are no drops to have one.
        if (options == WETGAS_OPTION_NONE) {
            EXPECT_TRUE(std::isnan(opt[WETGAS_PROC_FOG]));
            EXPECT_TRUE(std::isnan(opt[WETGAS_PROC_FOG_FLOW]));
        } else {
            EXPECT_EQ(opt[WETGAS_PROC_FOG], 0.0);
            EXPECT_EQ(opt[WETGAS_PROC_FOG_FLOW], 0.0);
        }
    }
    const int pairs[] = {1, 1};
    const double a[] = {20, 30}, b[] = {0.5, 0.4}, f[] = {1, 2};
    double other[WETGAS_PROC_OUTPUTS];
    const std::vector<std::pair<const char*, std::function<int(int, double*)>>> calls = {
        {"process", [](int o, double* out) { return wetgas_process_opt(1, 1, 20, 0.5, p_si, 1, 0, 3, 0, 0, 0, o, out); }},
        {"coil", [](int o, double* out) { return wetgas_coil_opt(0, 27, 19.5, 0, 13, 12.5, p_si, 1, 0, 0, 0, o, out); }},
        {"mix", [&](int o, double* out) { return wetgas_mix_opt(2, pairs, a, b, f, 0, p_si, 0, 0, o, out); }},
        {"recovery", [&](int o, double* out) { return wetgas_recovery_opt(1, -5, 0.8, 1, 1, 22, 0.4, 1, 0, p_si, 0.7, 0.5, 0, 0, o, out, other); }},
    };
    for (const auto& [name, call] : calls) {
        // -1 sets every bit, the one for fog included, so a library that merely tested for the bit
        // it knows would wrongly accept it.
        for (int bad : {2, 3, -1, 1 << 30}) {
            outputs out(WETGAS_PROC_OUTPUTS, untouched);
            EXPECT_EQ(call(bad, out.data()), WETGAS_INVALID_ARGUMENT) << name << " " << bad;
            // The start values differ from the expected ones, so a call that reported nothing
            // could not pass.
            int reason = -1, input = -1, quantity = 0;
            size_t index = 9;
            double lo = 0, hi = 0;
            wetgas_last_failure(&reason, &input, &index, &quantity, &lo, &hi);
            EXPECT_EQ(reason, WETGAS_REASON_OPTIONS) << name;
            EXPECT_EQ(input, WETGAS_INPUT_OPTIONS) << name;
            for (double v : out) EXPECT_EQ(v, untouched) << name;
        }
        outputs out(WETGAS_PROC_OUTPUTS, untouched);
        EXPECT_EQ(call(WETGAS_OPTION_FOG, out.data()), WETGAS_OK) << name;
        // With options, every output is written, including those that do not apply: NaN is unequal
        // to the sentinel and so counts as written.
        for (double v : out) EXPECT_NE(v, untouched) << name;
    }
}

// The sensible heat ratio is that of a load: heaters, coils, fans, steam
// and heat recovery have one; a mix and an adiabatic saturation have none
// (they gave 0.39 and -31.08).
TEST(ProcessExports, SensibleHeatRatioOnlyWhereALoadActs) {
    const int pairs[] = {1, 1};
    const double a[] = {35, 24}, b[] = {0.4, 0.5}, f[] = {1, 3};
    struct row {
        const char* what;
        std::function<int(double*)> call;
        double lo, hi;  // NaN: none
    };
    // NaN as the lower bound marks a row that must have no ratio; ordinary bounds could not
    // express that.
    const double none = std::numeric_limits<double>::quiet_NaN();
    auto process = [](int code, double x, double y) {
        return [=](double* o) {
            return wetgas_process(code, WETGAS_PAIR_TDB_RH, 35, 0.2, p_si, 1, 0, x, y, 0, o);
        };
    };
    // A heater and a fan change only the temperature, so their whole load is sensible and the
    // ratio is 1 up to rounding. Steam at 100 degC adds almost nothing but moisture, so it stays
    // near 0. The coil both cools and dries, which places it in between.
    const row rows[] = {
        {"mix", [&](double* o) { return wetgas_mix(2, pairs, a, b, f, 0, p_si, 0, o); }, none, none},
        {"evaporative cooler", process(WETGAS_PROCESS_EVAPORATIVE, 0.85, 0), none, none},
        {"spray to 90 %", process(WETGAS_PROCESS_SPRAY_RH, 0.9, 0), none, none},
        {"heater", process(WETGAS_PROCESS_HEAT, 5, 0), 1 - 1e-12, 1 + 1e-12},
        {"fan", process(WETGAS_PROCESS_FAN, 0.01, 0.7), 1 - 1e-12, 1 + 1e-12},
        {"steam", process(WETGAS_PROCESS_STEAM_T, 100, 0.012), -0.05, 0.05},
        {"coil", process(WETGAS_PROCESS_COIL_ADP, 2, 0.1), 0.5, 1},
        {"heat recovery",
         [](double* o) {
             double e[WETGAS_PROC_OUTPUTS];
             return wetgas_recovery(1, 35, 0.4, 1, 1, 24, 0.5, 1, 0, p_si, 0.7, 0.6, 0, o, e);
         },
         0.3, 0.9},
    };
    for (const row& r : rows) {
        double out[WETGAS_PROC_OUTPUTS];
        ASSERT_EQ(r.call(out), WETGAS_OK) << r.what;
        const double shr = out[WETGAS_PROC_SHR];
        // Tested before the bounds, because any comparison with a NaN bound would fail.
        if (std::isnan(r.lo)) {
            EXPECT_TRUE(std::isnan(shr)) << r.what << ": " << shr;
        } else {
            EXPECT_GE(shr, r.lo) << r.what;
            EXPECT_LE(shr, r.hi) << r.what;
        }
    }
}

}  // namespace
