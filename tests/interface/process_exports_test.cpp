// The process exports: textbook processes in SI and in IP with their mass
// and energy balances recomputed through wetgas_eval from the states'
// own properties, the flow and load conversions, and every refusal with its
// result code and an untouched output.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "caller_fp_environment.hpp"
#include "wetgas.h"

namespace {

constexpr double untouched = -12345.678;
constexpr double balance_tolerance = 1e-12;  // relative to the largest term
using outputs = std::vector<double>;

// A value given in SI and its conversion to IP: temperature (degC), energy
// per mass (kJ/kg), mass flow (kg/s), volume flow (m3/s), heat flow (kW),
// pressure (bar), or a number without unit.
enum class kind { t, e, m, v, q, p, none };

double in_units(double si, kind k, int units) {
    if (units == 0) return si;
    switch (k) {
        case kind::t: return si * 1.8 + 32.0;
        case kind::e: return si * 0.42992261392949266;
        case kind::m: return si / (0.45359237 / 3600.0);
        case kind::v: return si / (0.028316846592 / 60.0);
        case kind::q: return si / (1055.05585262 / 3600.0 / 1000.0);
        case kind::p: return si * 1e5 * 0.000145038;
        case kind::none: return si;
    }
    return si;
}

struct stream {
    int pair;
    double a, b;
    kind a_kind, b_kind;
    double flow;  // SI, of the case's flow kind
};

double eval(int pair, double a, double b, double p, int prop, int units) {
    double v = untouched;
    EXPECT_EQ(wetgas_eval(pair, a, b, p, prop, units, &v), 0);
    return v;
}

// Sum of signed terms against the largest of them.
void expect_balanced(const std::vector<double>& terms, const std::string& what) {
    double sum = 0, scale = 0;
    for (double t : terms) {
        sum += t;
        scale = std::max(scale, std::fabs(t));
    }
    EXPECT_LE(std::fabs(sum), balance_tolerance * scale) << what << ": residual " << sum;
}

struct textbook_case {
    const char* name;
    std::vector<stream> in;  // mixing takes them all; other processes the first
    int flow_kind;
    // Calls the export in a unit system with the inputs converted.
    std::function<int(int units, double p, double* out)> call;
};

const double p_si = 1.01325;  // bar

std::vector<textbook_case> cases() {
    auto conv = [](const stream& s, int units) {
        return std::make_pair(in_units(s.a, s.a_kind, units), in_units(s.b, s.b_kind, units));
    };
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
    const stream hot{WETGAS_PAIR_TDB_TWB, 35, 24, kind::t, kind::t, 1.0};
    const stream room{WETGAS_PAIR_TDB_RH, 24, 0.5, kind::t, kind::none, 3.0};
    const stream coil_in{WETGAS_PAIR_TDB_TWB, 27, 19.5, kind::t, kind::t, 2.0};
    const stream outside{WETGAS_PAIR_TDB_RH, 0, 0.5, kind::t, kind::none, 1.5};
    const stream office{WETGAS_PAIR_TDB_RH, 20, 0.5, kind::t, kind::none, 1.2};
    const stream dry{WETGAS_PAIR_TDB_RH, 35, 0.2, kind::t, kind::none, 0.9};
    const stream fan_in{WETGAS_PAIR_TDB_W, 25, 0.01, kind::t, kind::none, 2.0};
    std::vector<textbook_case> list;
    list.push_back({"mixing 1:3 of 35/24 degC wet bulb with 24 degC/50 %", {hot, room},
                    WETGAS_FLOW_MASS, [=](int units, double p, double* out) {
                        const int pairs[] = {hot.pair, room.pair};
                        const double a[] = {conv(hot, units).first, conv(room, units).first};
                        const double b[] = {conv(hot, units).second, conv(room, units).second};
                        const double f[] = {in_units(1.0, kind::m, units),
                                            in_units(3.0, kind::m, units)};
                        return wetgas_mix(2, pairs, a, b, f, WETGAS_FLOW_MASS, p, units, out);
                    }});
    list.push_back({"coil 27/19.5 to 13/12.5 degC", {coil_in}, WETGAS_FLOW_MASS,
                    [=](int units, double p, double* out) {
                        const auto ab = conv(coil_in, units);
                        return wetgas_coil(coil_in.pair, ab.first, ab.second,
                                           WETGAS_PAIR_TDB_TWB, in_units(13, kind::t, units),
                                           in_units(12.5, kind::t, units), p,
                                           in_units(2.0, kind::m, units), WETGAS_FLOW_MASS,
                                           units, out);
                    }});
    list.push_back({"steam at 100 degC into 0 degC outside air", {outside}, WETGAS_FLOW_MASS,
                    single(WETGAS_PROCESS_STEAM_T, outside, 0, 100, kind::t, 0.0035,
                           kind::none)});
    list.push_back({"steam of 2700 kJ/kg", {outside}, WETGAS_FLOW_MASS,
                    single(WETGAS_PROCESS_STEAM_H, outside, 0, 2700, kind::e, 0.003,
                           kind::none)});
    list.push_back({"10 kW into 1.2 m3/s", {office}, WETGAS_FLOW_VOLUME,
                    single(WETGAS_PROCESS_HEAT_FLOW, office, 1, 10, kind::q, 0, kind::none)});
    list.push_back({"reheat to 30 degC", {office}, WETGAS_FLOW_VOLUME,
                    single(WETGAS_PROCESS_HEAT_TO_TDB, office, 1, 30, kind::t, 0, kind::none)});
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
    list.push_back({"fan 1000 Pa at 0.65", {fan_in}, WETGAS_FLOW_VOLUME,
                    single(WETGAS_PROCESS_FAN, fan_in, 1, 0.01, kind::p, 0.65, kind::none)});
    return list;
}

// One unit system: balances from the entering states and the leaving state
// (fixed again from its dry bulb and humidity ratio), and the loads and
// volume flows against each other.
outputs run(const textbook_case& c, int units) {
    const double p = in_units(p_si, kind::p, units);
    outputs out(WETGAS_PROC_OUTPUTS, untouched);
    EXPECT_EQ(c.call(units, p, out.data()), 0);
    const double m = out[WETGAS_PROC_DRY_AIR];
    const double h_out = eval(WETGAS_PAIR_TDB_W, out[WETGAS_PROC_TDB], out[WETGAS_PROC_W], p,
                              WETGAS_PROP_HM, units);
    const double w_out = eval(WETGAS_PAIR_TDB_W, out[WETGAS_PROC_TDB], out[WETGAS_PROC_W], p,
                              WETGAS_PROP_W, units);
    // Volumes from the SI state: the IP specific volume carries the
    // library's ft3/lb factor, 6.6e-8 away from the exact one that cfm uses.
    const double t_si = units ? (out[WETGAS_PROC_TDB] - 32) / 1.8 : out[WETGAS_PROC_TDB];
    const double v_out = eval(WETGAS_PAIR_TDB_W, t_si, out[WETGAS_PROC_W], p_si, WETGAS_PROP_VM, 0);
    std::vector<double> water{-m * w_out, m * out[WETGAS_PROC_WATER]};
    const double hw = std::isnan(out[WETGAS_PROC_WATER_H]) ? 0.0 : out[WETGAS_PROC_WATER_H];
    std::vector<double> energy{-m * h_out, m * out[WETGAS_PROC_HEAT],
                               m * out[WETGAS_PROC_WATER] * hw};
    const std::vector<stream> streams =
        c.in.size() > 1 ? c.in : std::vector<stream>{c.in.front()};
    double mass_in = 0, volume_in = 0;
    for (const stream& s : streams) {
        const double a = in_units(s.a, s.a_kind, units), b = in_units(s.b, s.b_kind, units);
        const double vm = eval(s.pair, s.a, s.b, p_si, WETGAS_PROP_VM, 0);
        const double mi_si = c.flow_kind == WETGAS_FLOW_MASS ? s.flow : s.flow / vm;
        const double mi = units ? mi_si / (0.45359237 / 3600.0) : mi_si;
        mass_in += mi;
        volume_in += mi_si * vm;
        water.push_back(mi * eval(s.pair, a, b, p, WETGAS_PROP_W, units));
        energy.push_back(mi * eval(s.pair, a, b, p, WETGAS_PROP_HM, units));
    }
    EXPECT_NEAR(m, mass_in, 1e-13 * mass_in);
    expect_balanced(water, std::string(c.name) + ", water");
    expect_balanced(energy, std::string(c.name) + ", energy");
    // Loads in kW, Btu/h and tons; volume flows in m3/s, m3/h and cfm.
    EXPECT_NEAR(out[WETGAS_PROC_BTUH] * 1055.05585262 / 3600.0 / 1000.0, out[WETGAS_PROC_KW],
                1e-13 * (1 + std::fabs(out[WETGAS_PROC_KW])));
    EXPECT_NEAR(out[WETGAS_PROC_TONS] * 12000.0, out[WETGAS_PROC_BTUH],
                1e-12 * (1 + std::fabs(out[WETGAS_PROC_BTUH])));
    EXPECT_NEAR(out[WETGAS_PROC_M3H_IN], out[WETGAS_PROC_M3S_IN] * 3600.0,
                1e-12 * out[WETGAS_PROC_M3H_IN]);
    EXPECT_NEAR(out[WETGAS_PROC_CFM] * 0.028316846592 / 60.0, out[WETGAS_PROC_M3S],
                1e-13 * out[WETGAS_PROC_M3S]);
    const double cfm = 0.028316846592 / 60.0;  // m3/s
    EXPECT_NEAR(out[WETGAS_PROC_CFM_IN] * cfm, volume_in, 1e-12 * volume_in);
    const double m_si = units ? m * 0.45359237 / 3600.0 : m;
    EXPECT_NEAR(out[WETGAS_PROC_CFM] * cfm, m_si * v_out, 1e-12 * m_si * v_out);
    return out;
}

TEST(ProcessExports, TextbookProcessesBalanceInSiAndIp) {
    for (const textbook_case& c : cases()) {
        SCOPED_TRACE(c.name);
        const outputs si = run(c, 0), ip = run(c, 1);
        // The same process in either system: the leaving state and the loads.
        EXPECT_NEAR(ip[WETGAS_PROC_TDB], si[WETGAS_PROC_TDB] * 1.8 + 32, 1e-9);
        EXPECT_NEAR(ip[WETGAS_PROC_W], si[WETGAS_PROC_W], 1e-12);
        EXPECT_NEAR(ip[WETGAS_PROC_KW], si[WETGAS_PROC_KW], 1e-9 * (1 + std::fabs(si[14])));
        EXPECT_NEAR(ip[WETGAS_PROC_M3S], si[WETGAS_PROC_M3S], 1e-12);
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
    EXPECT_NEAR(r[WETGAS_PROC_KW], -20.07, 0.01);
    EXPECT_NEAR(r[WETGAS_PROC_SHR], 0.71, 0.01);
    EXPECT_NEAR(r[WETGAS_PROC_WATER_FLOW], -0.0023, 0.00005);
    EXPECT_NEAR(r[WETGAS_PROC_TONS], -20.07 / 3.516852842, 0.01);
    EXPECT_LT(r[WETGAS_PROC_ADP], 12.5);
}

struct refusal {
    const char* what;
    std::function<int(double*)> call;
    int expected;
};

std::vector<refusal> refusals() {
    const int pairs[] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_RH};
    static const double a[] = {40, -10}, b[] = {1.0, 1.0}, flows[] = {1, 1}, zero[] = {0, 0};
    static const int bad_pairs[] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_COUNT};
    static double other[WETGAS_PROC_OUTPUTS];
    auto process = [](int code, double t, double rh, double flow, int kind, double x, double y) {
        return [=](double* o) {
            return wetgas_process(code, WETGAS_PAIR_TDB_RH, t, rh, 1.01325, flow, kind, x, y, 0,
                                  o);
        };
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {
        {"process null out", [](double*) { return wetgas_process(0, 1, 20, 0.5, 1.01325, 1, 0, 25, 0, 0, nullptr); }, 1},
        {"process code -1", process(-1, 20, 0.5, 1, 0, 25, 0), 1},
        {"process code past the fan", process(WETGAS_PROCESS_FAN + 1, 20, 0.5, 1, 0, 25, 0), 1},
        {"pair past the last", [](double* o) { return wetgas_process(0, WETGAS_PAIR_COUNT, 20, 0.5, 1.01325, 1, 0, 25, 0, 0, o); }, 1},
        {"flow kind 2", process(0, 20, 0.5, 1, 2, 25, 0), 1},
        {"state out of range", process(0, 20, 1.5, 1, 0, 25, 0), 4},
        {"negative flow", process(0, 20, 0.5, -1, 0, 25, 0), 4},
        {"NaN flow", process(0, 20, 0.5, nan, 1, 25, 0), 4},
        {"NaN parameter", process(WETGAS_PROCESS_HEAT, 20, 0.5, 1, 0, nan, 0), 4},
        {"sensible cooling below the dew point", process(0, 20, 0.5, 1, 0, 5, 0), 4},
        {"heat flow without a flow", process(WETGAS_PROCESS_HEAT_FLOW, 20, 0.5, 0, 0, 5, 0), 4},
        {"coil surface above the dew point", process(WETGAS_PROCESS_COIL_ADP, 27, 0.5, 1, 0, 20, 0.1), 4},
        {"bypass factor above 1", process(WETGAS_PROCESS_COIL_ADP, 27, 0.5, 1, 0, 8, 1.2), 4},
        {"contact factor 0", process(WETGAS_PROCESS_COIL_SURFACE, 27, 0.5, 1, 0, 8, 0), 4},
        {"steam that dries", process(WETGAS_PROCESS_STEAM_T, 20, 0.5, 1, 0, 100, 0.001), 4},
        {"steam to fog", process(WETGAS_PROCESS_STEAM_H, 20, 0.5, 1, 0, 2676, 0.03), 4},
        {"effectiveness 1.5", process(WETGAS_PROCESS_EVAPORATIVE, 35, 0.2, 1, 0, 1.5, 0), 4},
        {"spray to 120 %", process(WETGAS_PROCESS_SPRAY_RH, 35, 0.2, 1, 0, 1.2, 0), 4},
        {"fan efficiency 0", process(WETGAS_PROCESS_FAN, 25, 0.5, 1, 0, 0.01, 0), 4},
        {"coil null out", [](double*) { return wetgas_coil(0, 27, 19.5, 0, 13, 12.5, 1.01325, 1, 0, 0, nullptr); }, 1},
        {"coil leaving pair past the last", [](double* o) { return wetgas_coil(0, 27, 19.5, WETGAS_PAIR_COUNT, 13, 12.5, 1.01325, 1, 0, 0, o); }, 1},
        {"coil leaving warmer", [](double* o) { return wetgas_coil(0, 27, 19.5, 1, 30, 0.2, 1.01325, 1, 0, 0, o); }, 4},
        {"coil with no apparatus dew point", [](double* o) { return wetgas_coil(0, 27, 19.5, 2, 26.5, 0.007, 1.01325, 1, 0, 0, o); }, 4},
        {"mix null out", [=](double*) { return wetgas_mix(2, pairs, a, b, flows, 0, 1.01325, 0, nullptr); }, 1},
        {"mix of no streams", [=](double* o) { return wetgas_mix(0, pairs, a, b, flows, 0, 1.01325, 0, o); }, 1},
        {"mix null flows", [=](double* o) { return wetgas_mix(2, pairs, a, b, nullptr, 0, 1.01325, 0, o); }, 1},
        {"mix pair past the last", [=](double* o) { return wetgas_mix(2, bad_pairs, a, b, flows, 0, 1.01325, 0, o); }, 1},
        {"mix to fog", [=](double* o) { return wetgas_mix(2, pairs, a, b, flows, 0, 1.01325, 0, o); }, 4},
        {"mix of no dry air", [=](double* o) { return wetgas_mix(2, pairs, a, b, zero, 1, 1.01325, 0, o); }, 4},
        {"recovery null exhaust", [](double* o) { return wetgas_recovery(1, -5, 0.8, 1, 1, 22, 0.4, 1, 0, 1.01325, 0.7, 0.5, 0, o, nullptr); }, 1},
        {"recovery flow kind -1", [](double* o) { return wetgas_recovery(1, -5, 0.8, 1, 1, 22, 0.4, 1, -1, 1.01325, 0.7, 0.5, 0, o, other); }, 1},
        {"recovery effectiveness -0.1", [](double* o) { return wetgas_recovery(1, -5, 0.8, 1, 1, 22, 0.4, 1, 0, 1.01325, -0.1, 0.5, 0, o, other); }, 4},
        {"recovery with one flow", [](double* o) { return wetgas_recovery(1, -5, 0.8, 1, 1, 22, 0.4, 0, 0, 1.01325, 0.7, 0.5, 0, o, other); }, 4},
        {"recovery to fog", [](double* o) { return wetgas_recovery(1, -5, 0.8, 1, 1, 30, 0.9, 1, 0, 1.01325, 0.9, 0.0, 0, o, other); }, 4},
    };
}

TEST(ProcessExports, RefusalsLeaveTheOutputsUntouched) {
    for (const refusal& c : refusals()) {
        outputs out(WETGAS_PROC_OUTPUTS, untouched);
        EXPECT_EQ(c.call(out.data()), c.expected) << c.what;
        for (double v : out) EXPECT_EQ(v, untouched) << c.what;
    }
}

// A result-0 answer is finite: flows whose heat flow in Btu/h or volume
// flow in m3/h or cfm would overflow are refused (they came back infinite,
// or as -1.6e308 kW with an infinite Btu/h), and so are coils whose
// bypassed air mixes with the saturated air beyond saturation (they came
// back with RH 1.077, 1.091 and 1.011). Both outputs of a refused recovery
// stay untouched.
TEST(ProcessExports, OverflowAndFogAreRefusedWithTheirReasons) {
    struct row {
        const char* what;
        std::function<int(double*, double*)> call;
        int reason;
    };
    const row rows[] = {
        {"heating 1e306 kg/s",
         [](double* o, double*) {
             return wetgas_process(WETGAS_PROCESS_HEAT_TO_TDB, WETGAS_PAIR_TDB_RH, 27, 0.5, 1.01325,
                                   1e306, WETGAS_FLOW_MASS, 35, 0, WETGAS_SI, o);
         },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"heating 1e308 lb/h in IP",
         [](double* o, double*) {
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
             const int pairs[] = {WETGAS_PAIR_TDB_RH, WETGAS_PAIR_TDB_RH};
             const double a[] = {20, 30}, b[] = {0.5, 0.4}, f[] = {1e308, 1e308};
             return wetgas_mix(2, pairs, a, b, f, WETGAS_FLOW_MASS, 1.01325, WETGAS_SI, o);
         },
         WETGAS_REASON_PROCESS_PARAMETER},
        {"coil, ADP 10 degC, bypass 0.5, from 30 degC 90 %",
         [](double* o, double*) {
             return wetgas_process(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_RH, 30, 0.9, 1.01325,
                                   1, WETGAS_FLOW_MASS, 10, 0.5, WETGAS_SI, o);
         },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"coil, surface 5 degC, contact 0.5, from 20 degC 98 %",
         [](double* o, double*) {
             return wetgas_process(WETGAS_PROCESS_COIL_SURFACE, WETGAS_PAIR_TDB_RH, 20, 0.98,
                                   1.01325, 1, WETGAS_FLOW_MASS, 5, 0.5, WETGAS_SI, o);
         },
         WETGAS_REASON_PROCESS_SUPERSATURATED},
        {"coil, ADP -2 degC, bypass 0.3, from 10 degC 90 %",
         [](double* o, double*) {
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
    ASSERT_EQ(wetgas_process(WETGAS_PROCESS_HEAT_TO_TDB, WETGAS_PAIR_TDB_RH, 27, 0.5, 1.01325,
                             1e300, WETGAS_FLOW_MASS, 35, 0, WETGAS_SI, out.data()),
              WETGAS_OK);
    for (int i = 0; i < WETGAS_PROC_OUTPUTS; ++i) {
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
    EXPECT_NEAR(s[WETGAS_PROC_TDB], -5 + 0.75 * 0.9 * 27, 1e-9);
    // What the supply gains the exhaust loses.
    EXPECT_NEAR(s[WETGAS_PROC_KW], -e[WETGAS_PROC_KW], 1e-12 * std::fabs(s[WETGAS_PROC_KW]));
    EXPECT_NEAR(s[WETGAS_PROC_WATER_FLOW], -e[WETGAS_PROC_WATER_FLOW], 1e-16);
}

TEST(ProcessExports, EveryProcessExportLeavesTheDefaultEnvironment) {
    double out[WETGAS_PROC_OUTPUTS], other[WETGAS_PROC_OUTPUTS];
    const int pairs[] = {1, 1};
    const double a[] = {20, 30}, b[] = {0.5, 0.4}, f[] = {1, 2};
    const std::vector<std::pair<const char*, std::function<int()>>> calls = {
        {"process", [&] { return wetgas_process(1, 1, 20, 0.5, 1.01325, 1, 0, 3, 0, 0, out); }},
        {"coil", [&] { return wetgas_coil(0, 27, 19.5, 0, 13, 12.5, 1.01325, 1, 0, 0, out); }},
        {"mix", [&] { return wetgas_mix(2, pairs, a, b, f, 0, 1.01325, 0, out); }},
        {"recovery", [&] { return wetgas_recovery(1, -5, 0.8, 1, 1, 22, 0.4, 1, 0, 1.01325, 0.7, 0.5, 0, out, other); }},
        {"process refused", [&] { return wetgas_process(1, 1, 20, 1.5, 1.01325, 1, 0, 3, 0, 0, out); }},
    };
    for (const auto& [name, call] : calls) {
        caller_fp::enter(caller_fp::hostile);
        call();
        const bool left_default = caller_fp::is_default();
        caller_fp::leave();
        EXPECT_TRUE(left_default) << name;
    }
}

}  // namespace
