// The calls' unit conversions as exports, and the hints for an input value
// given in another unit than the call's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "wetgas.h"

namespace {

constexpr double untouched = -12345.678;
const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// The conversions are those of the calls: a state fixed from a dry bulb and
// a pressure gives them back exactly as the two exports take them in and
// out, whatever their rounding.
TEST(UnitConversions, AsTheCallsTakeAndGiveThem) {
    const struct {
        int units;
        double tdb, p;
    } cases[] = {
        {WETGAS_SI, 25.0, 1.01325},   {WETGAS_SI, 20.1, 0.8},     {WETGAS_SI, -99.99999999999997, 0.3},
        {WETGAS_SI, -100.0, 1.1},     {WETGAS_IP, 77.0, 14.696},  {WETGAS_IP, 59.0, 14.69597535},
        {WETGAS_IP, -148.0, 12.5},    {WETGAS_IP, 701.6, 700.0},  {WETGAS_IP, 95.3, 14.7},
    };
    for (const auto& c : cases) {
        double t_state = 0, p_state = 0, t_in = 0, p_in = 0, t_out = 0, p_out = 0;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, c.tdb, 0.0, c.p, WETGAS_PROP_TDB, c.units, &t_state), 0);
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, c.tdb, 0.0, c.p, WETGAS_PROP_P, c.units, &p_state), 0);
        ASSERT_EQ(wetgas_to_internal(WETGAS_PROP_TDB, c.units, c.tdb, &t_in), 0);
        ASSERT_EQ(wetgas_to_internal(WETGAS_PROP_P, c.units, c.p, &p_in), 0);
        ASSERT_EQ(wetgas_from_internal(WETGAS_PROP_TDB, c.units, t_in, &t_out), 0);
        ASSERT_EQ(wetgas_from_internal(WETGAS_PROP_P, c.units, p_in, &p_out), 0);
        EXPECT_EQ(t_out, t_state) << c.tdb;
        EXPECT_EQ(p_out, p_state) << c.p;
        EXPECT_TRUE(t_in >= 173.15 && t_in <= 645.15) << c.tdb << ": limits in the caller's unit";
    }
}

// The standard pressure in either unit system is one pressure, 101325 Pa:
// the same state, the same bits, whichever system the caller uses.
TEST(UnitConversions, TheStandardPressureIsOneStateInBothSystems) {
    double p[2] = {0, 0}, rh[2] = {0, 0};
    const double t[2] = {25.0, 77.0};  // both 298.15 K
    for (const int u : {WETGAS_SI, WETGAS_IP}) {
        double pa = 0;
        ASSERT_EQ(wetgas_pz(0.0, u, &p[u]), WETGAS_OK);
        ASSERT_EQ(wetgas_to_internal(WETGAS_PROP_P, u, p[u], &pa), WETGAS_OK);
        EXPECT_EQ(pa, 101325.0) << u;
        ASSERT_EQ(wetgas_eval(WETGAS_PAIR_TDB_W, t[u], 0.01, p[u], WETGAS_PROP_RH, u, &rh[u]), WETGAS_OK);
    }
    EXPECT_EQ(p[WETGAS_SI], 1.01325);
    EXPECT_EQ(p[WETGAS_IP], 14.69597535);
    EXPECT_EQ(rh[WETGAS_SI], rh[WETGAS_IP]);
}

struct conversion_case {
    bool in;  // wetgas_to_internal, or wetgas_from_internal
    int prop, units;
    double value, expected;
    const char* why;
};

TEST(UnitConversions, ValuesOfTheDefinitions) {
    const conversion_case cases[] = {
        {true, WETGAS_PROP_P, WETGAS_SI, 1.01325, 101325.0, "the SI standard pressure"},
        {false, WETGAS_PROP_P, WETGAS_SI, 101325.0, 1.01325, "and back"},
        {true, WETGAS_PROP_PWS, WETGAS_SI, 1.0, 100000.0, "a bar is 1e5 Pa"},
        {false, WETGAS_PROP_PW, WETGAS_SI, 85000.0, 0.85, "Pa divided by 1e5"},
        {true, WETGAS_PROP_P, WETGAS_IP, 14.69597535, 101325.0, "the IP standard pressure"},
        {false, WETGAS_PROP_P, WETGAS_IP, 101325.0, 14.69597535, "101325 Pa times 0.000145038"},
        {true, WETGAS_PROP_TDB, WETGAS_SI, 15.0, 288.15, "degC to K"},
        {true, WETGAS_PROP_TWB, WETGAS_IP, 59.0, 288.15, "degF to K"},
        {true, WETGAS_PROP_TDEW, WETGAS_IP, -148.0, 173.15, "the IP limit, taken as the end"},
        {false, WETGAS_PROP_TDB, WETGAS_IP, 288.15, 58.99999999999994, "1.8 T - 459.67"},
        {true, WETGAS_PROP_HM, WETGAS_IP, 0.42992261392949266, 1.0, "Btu/lb to kJ/kg"},
        {true, WETGAS_PROP_VM, WETGAS_IP, 16.01846443340014, 1.0, "ft3/lb to m3/kg"},
        {false, WETGAS_PROP_RHO, WETGAS_IP, 16.01846443340014, 1.0, "kg/m3 to lb/ft3"},
        {true, WETGAS_PROP_SM, WETGAS_IP, 0.42992261392949266 / 1.8, 1.0, "Btu/(lb F)"},
        {true, WETGAS_PROP_W, WETGAS_IP, 0.0123, 0.0123, "a mass ratio is not converted"},
        {false, WETGAS_PROP_RH, WETGAS_IP, 0.5, 0.5, "nor a fraction"},
    };
    for (const auto& c : cases) {
        double out = untouched;
        const int rc = c.in ? wetgas_to_internal(c.prop, c.units, c.value, &out)
                            : wetgas_from_internal(c.prop, c.units, c.value, &out);
        EXPECT_EQ(rc, WETGAS_OK) << c.why;
        EXPECT_EQ(out, c.expected) << c.why;
    }
}

TEST(UnitConversions, Refusals) {
    const struct {
        int prop;
        double value;
        int result, reason;
    } cases[] = {
        {WETGAS_PROPERTY_COUNT, 1.0, WETGAS_INVALID_ARGUMENT, WETGAS_REASON_PROPERTY_CODE},
        {-1, 1.0, WETGAS_INVALID_ARGUMENT, WETGAS_REASON_PROPERTY_CODE},
        {WETGAS_PROP_TDB, nan, WETGAS_OUT_OF_RANGE, WETGAS_REASON_NOT_FINITE},
        {WETGAS_PROP_P, -inf, WETGAS_OUT_OF_RANGE, WETGAS_REASON_NOT_FINITE},
        // 1e305 m2/s in ft2/h overflows.
        {WETGAS_PROP_DAW, 1e305, WETGAS_OUT_OF_RANGE, WETGAS_REASON_TOO_LARGE_FOR_UNIT},
    };
    for (const auto& c : cases) {
        double out = untouched;
        int why = -1;
        EXPECT_EQ(wetgas_from_internal(c.prop, WETGAS_IP, c.value, &out), c.result) << c.prop;
        ASSERT_EQ(wetgas_last_reason(&why), WETGAS_OK);
        EXPECT_EQ(why, c.reason) << c.prop;
        EXPECT_EQ(out, untouched);
    }
    double out = untouched;
    EXPECT_EQ(wetgas_to_internal(WETGAS_PROP_P, WETGAS_SI, 1.0, nullptr), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_to_internal(WETGAS_PROP_P, WETGAS_SI, inf, &out), WETGAS_OUT_OF_RANGE);
    EXPECT_EQ(out, untouched);
}

// The other quantities the calls take: a process given the same state, flow
// and parameter in IP, and in SI by the exports' conversions, gives the same
// bits, and its outputs in IP are the SI ones converted by the exports. The
// state is one in both systems: 0 degC is 32 degF and 1.01325 bar 14.69597535
// psi exactly, and a humidity ratio is not converted. Each parameter
// converts as wetgas_process_parameters says it does.
TEST(QuantityConversions, AProcessGetsTheSameBitsInBothSystems) {
    const struct {
        int process, flow_kind;
        double flow, x;  // IP: lb/h or cfm, and x in its own unit
    } cases[] = {
        {WETGAS_PROCESS_HEAT_FLOW, WETGAS_FLOW_MASS, 1000.0, 12000.0},   // Btu/h
        {WETGAS_PROCESS_HEAT_FLOW, WETGAS_FLOW_VOLUME, 2000.0, -3000.0},
        {WETGAS_PROCESS_HEAT, WETGAS_FLOW_VOLUME, 2000.0, 10.0},          // Btu/lb
        {WETGAS_PROCESS_STEAM_H, WETGAS_FLOW_MASS, 700.0, 1150.0},        // Btu/lb, y kg/kg
    };
    const double w = 0.003, y = 0.0035;
    for (const auto& c : cases) {
        int qx = -2, qy = -2;
        ASSERT_EQ(wetgas_process_parameters(c.process, &qx, &qy), WETGAS_OK);
        const int qflow = c.flow_kind == WETGAS_FLOW_MASS ? WETGAS_QUANTITY_MASS_FLOW : WETGAS_QUANTITY_VOLUME_FLOW;
        double flow_si = 0, x_internal = 0, x_si = 0, y_internal = 0;
        ASSERT_EQ(wetgas_quantity_to_internal(qflow, WETGAS_IP, c.flow, &flow_si), WETGAS_OK);
        ASSERT_EQ(wetgas_quantity_to_internal(qx, WETGAS_IP, c.x, &x_internal), WETGAS_OK);
        ASSERT_EQ(wetgas_quantity_from_internal(qx, WETGAS_SI, x_internal, &x_si), WETGAS_OK);
        if (qy >= 0) {
            ASSERT_EQ(wetgas_quantity_to_internal(qy, WETGAS_IP, y, &y_internal), WETGAS_OK);
        }
        double ip[WETGAS_PROC_OUTPUTS], si[WETGAS_PROC_OUTPUTS];
        ASSERT_EQ(wetgas_process(c.process, WETGAS_PAIR_TDB_W, 32.0, w, 14.69597535, c.flow, c.flow_kind, c.x,
                                 y, WETGAS_IP, ip), WETGAS_OK) << c.process;
        ASSERT_EQ(wetgas_process(c.process, WETGAS_PAIR_TDB_W, 0.0, w, 1.01325, flow_si, c.flow_kind, x_si,
                                 qy >= 0 ? y_internal : y, WETGAS_SI, si), WETGAS_OK) << c.process;
        EXPECT_EQ(ip[WETGAS_PROC_KW], si[WETGAS_PROC_KW]) << c.process;
        EXPECT_EQ(ip[WETGAS_PROC_W], si[WETGAS_PROC_W]) << c.process;
        EXPECT_EQ(ip[WETGAS_PROC_M3S_IN], si[WETGAS_PROC_M3S_IN]) << c.process;
        // The outputs in IP: the SI ones through the exports.
        double dry_air = 0, btu_h = 0, cfm = 0;
        ASSERT_EQ(wetgas_quantity_from_internal(WETGAS_QUANTITY_MASS_FLOW, WETGAS_IP, si[WETGAS_PROC_DRY_AIR], &dry_air), 0);
        ASSERT_EQ(wetgas_quantity_from_internal(WETGAS_QUANTITY_HEAT_FLOW, WETGAS_IP, si[WETGAS_PROC_KW], &btu_h), 0);
        ASSERT_EQ(wetgas_quantity_from_internal(WETGAS_QUANTITY_VOLUME_FLOW, WETGAS_IP, si[WETGAS_PROC_M3S_IN], &cfm), 0);
        EXPECT_EQ(ip[WETGAS_PROC_DRY_AIR], dry_air) << c.process;
        EXPECT_EQ(ip[WETGAS_PROC_BTUH], btu_h) << c.process;
        EXPECT_EQ(ip[WETGAS_PROC_CFM_IN], cfm) << c.process;
        if (c.flow_kind == WETGAS_FLOW_MASS) {
            EXPECT_EQ(si[WETGAS_PROC_DRY_AIR], flow_si) << c.process;
        }
    }
}

// An altitude in ft is the altitude in m of the export to wetgas_tz, its
// printed limits included (-1640.42 ft is -500.00013 m by the factor, and
// is taken as -500 m); a comfort zone's air speed is held to the range the
// export gives in ft/min.
TEST(QuantityConversions, TheAltitudeAndTheAirSpeedAsTheCallsTakeThem) {
    for (const double z : {-1640.42, 0.0, 1000.0, 5280.0, 32808.4}) {
        double m = 0, t_ip = 0, t_si = 0;
        ASSERT_EQ(wetgas_quantity_to_internal(WETGAS_QUANTITY_ALTITUDE, WETGAS_IP, z, &m), WETGAS_OK);
        ASSERT_EQ(wetgas_tz(z, WETGAS_IP, &t_ip), WETGAS_OK) << z;
        ASSERT_EQ(wetgas_tz(m, WETGAS_SI, &t_si), WETGAS_OK) << z;
        EXPECT_EQ(t_ip, t_si * 1.8 + 32.0) << z;
        EXPECT_TRUE(m >= -500.0 && m <= 10000.0) << z;
    }
    double v_max = 0;
    ASSERT_EQ(wetgas_quantity_from_internal(WETGAS_QUANTITY_AIR_SPEED, WETGAS_IP, 2.0, &v_max), WETGAS_OK);
    std::size_t length = 0;
    EXPECT_EQ(wetgas_chart(R"({"units": "IP", "zones": [{"kind": "comfort", "air_speed": 400}]})", nullptr, 0,
                           &length),
              WETGAS_INVALID_ARGUMENT);
    int reason = 0, input = 0, quantity = 0;
    std::size_t index = 0;
    double lower = 0, upper = 0;
    ASSERT_EQ(wetgas_last_failure(&reason, &input, &index, &quantity, &lower, &upper), WETGAS_OK);
    EXPECT_EQ(reason, WETGAS_REASON_CHART_REQUEST);
    EXPECT_EQ(upper, v_max);
}

TEST(QuantityConversions, TheParametersOfEachProcess) {
    const int t = WETGAS_QUANTITY_TEMPERATURE, e = WETGAS_QUANTITY_ENERGY, f = WETGAS_QUANTITY_FRACTION,
              w = WETGAS_QUANTITY_HUMIDITY_RATIO, none = -1;
    const int expected[][3] = {
        {WETGAS_PROCESS_HEAT_TO_TDB, t, none}, {WETGAS_PROCESS_HEAT, e, none},
        {WETGAS_PROCESS_HEAT_FLOW, WETGAS_QUANTITY_HEAT_FLOW, none},
        {WETGAS_PROCESS_COIL_ADP, t, f},      {WETGAS_PROCESS_COIL_SURFACE, t, f},
        {WETGAS_PROCESS_STEAM_T, t, w},       {WETGAS_PROCESS_STEAM_H, e, w},
        {WETGAS_PROCESS_EVAPORATIVE, f, none}, {WETGAS_PROCESS_SPRAY_RH, f, none},
        {WETGAS_PROCESS_FAN, WETGAS_QUANTITY_PRESSURE, f},
    };
    for (const auto& c : expected) {
        int x = -2, y = -2;
        ASSERT_EQ(wetgas_process_parameters(c[0], &x, &y), WETGAS_OK) << c[0];
        EXPECT_EQ(x, c[1]) << c[0];
        EXPECT_EQ(y, c[2]) << c[0];
    }
    for (const int process : {-1, WETGAS_PROCESS_FAN + 1}) {
        int x = -2, y = -2, reason = 0, input = 0, quantity = 0;
        std::size_t index = 0;
        double lower = 0, upper = 0;
        EXPECT_EQ(wetgas_process_parameters(process, &x, &y), WETGAS_INVALID_ARGUMENT);
        ASSERT_EQ(wetgas_last_failure(&reason, &input, &index, &quantity, &lower, &upper), WETGAS_OK);
        EXPECT_EQ(reason, WETGAS_REASON_PROCESS_CODE);
        EXPECT_EQ(input, WETGAS_INPUT_PROCESS);
        EXPECT_EQ(x, -2);
        EXPECT_EQ(y, -2);
    }
    int x = -2;
    EXPECT_EQ(wetgas_process_parameters(WETGAS_PROCESS_FAN, &x, nullptr), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(x, -2);
}

// The refusals that the shared table of conversions (tests/requests) cannot
// write down: null pointers and a buffer too short.
TEST(QuantityConversions, NullPointersAndShortBuffers) {
    int reason = 0;
    EXPECT_EQ(wetgas_quantity_to_internal(WETGAS_QUANTITY_ALTITUDE, WETGAS_SI, 1.0, nullptr), WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_quantity_from_internal(WETGAS_QUANTITY_ALTITUDE, WETGAS_SI, 1.0, nullptr), WETGAS_INVALID_ARGUMENT);
    ASSERT_EQ(wetgas_last_reason(&reason), WETGAS_OK);
    EXPECT_EQ(reason, WETGAS_REASON_NULL_POINTER);
    char text[4] = "xyz";
    std::size_t length = 0;
    EXPECT_EQ(wetgas_quantity_unit(WETGAS_QUANTITY_AIR_SPEED, WETGAS_IP, text, sizeof text, &length),
              WETGAS_INVALID_ARGUMENT);
    EXPECT_STREQ(text, "xyz");
    EXPECT_EQ(length, std::strlen("ft/min"));
    ASSERT_EQ(wetgas_last_reason(&reason), WETGAS_OK);
    EXPECT_EQ(reason, WETGAS_REASON_TEXT_SIZE);
}

struct hint_case {
    int quantity, units;
    double value, lower, upper;
    const char* unit;  // "" for no hint
    double meant;
    const char* text;
};

TEST(InputHint, Rules) {
    const double bar_max = 50.0, psi_max = 725.19;
    const hint_case cases[] = {
        // Pressures refused in bar or psi that read as air pressures in Pa,
        // hPa, kPa, or the other system's unit.
        {WETGAS_PROP_P, WETGAS_SI, 101325, 0, bar_max, "Pa", 1.01325, "101325 looks like Pa: 1.01325 bar"},
        {WETGAS_PROP_P, WETGAS_SI, 1013.25, 0, bar_max, "hPa", 1.01325, "1013.25 looks like hPa: 1.01325 bar"},
        {WETGAS_PROP_P, WETGAS_SI, 850, 0, bar_max, "hPa", 0.85, "850 looks like hPa: 0.85 bar"},
        {WETGAS_PROP_P, WETGAS_SI, 101.325, 0, bar_max, "kPa", 1.01325, "101.325 looks like kPa: 1.01325 bar"},
        {WETGAS_PROP_P, WETGAS_IP, 101325, 0, psi_max, "Pa", 14.69597535, "101325 looks like Pa: 14.696 psi"},
        {WETGAS_PROP_P, WETGAS_IP, 1013.25, 0, psi_max, "hPa", 14.69597535, "1013.25 looks like hPa: 14.696 psi"},
        {WETGAS_PROP_P, WETGAS_IP, -1.01325, 0, psi_max, "", -1.01325, ""},
        // Accepted, but a sea-level pressure in kPa: questioned; in the other
        // system's unit, or plausible in its own: not.
        {WETGAS_PROP_P, WETGAS_IP, 101.325, 0, psi_max, "kPa", 14.69597535, "101.325 looks like kPa: 14.696 psi"},
        {WETGAS_PROP_P, WETGAS_IP, 60, 0, psi_max, "", 60, ""},
        {WETGAS_PROP_P, WETGAS_SI, 14.696, 0, bar_max, "", 14.696, ""},
        {WETGAS_PROP_P, WETGAS_SI, 1.01325, 0, bar_max, "", 1.01325, ""},
        // Refused in bar, a sea-level pressure in psi (the library's psi).
        {WETGAS_PROP_P, WETGAS_SI, 14.69597535, 0, 1, "psi", 1.01325, "14.69597535 looks like psi: 1.01325 bar"},
        // Fractions given as percentages.
        {WETGAS_PROP_RH, WETGAS_SI, 50, 0, 2, "%", 0.5, "for 50 % write 0.5"},
        {WETGAS_PROP_RHW, WETGAS_IP, 1.5, 0, 2, "%", 0.015, "for 1.5 % write 0.015"},
        {WETGAS_PROP_RH, WETGAS_SI, 100, 0, 2, "%", 1, "for 100 % write 1"},
        {WETGAS_PROP_RH, WETGAS_SI, 100.5, 0, 2, "", 100.5, ""},
        {WETGAS_PROP_RH, WETGAS_SI, 0.5, 0, 2, "", 0.5, ""},
        {-1, WETGAS_SI, 10, 0, 1, "%", 0.1, "for 10 % write 0.1"},
        {-1, WETGAS_IP, 85, 0, 1, "%", 0.85, "for 85 % write 0.85"},
        {-1, WETGAS_SI, 10, 0, inf, "", 10, ""},        // a flow
        {-1, WETGAS_SI, 10, nan, nan, "", 10, ""},      // no range of its own
        // Temperatures: kelvin in either system, degF given as degC.
        {WETGAS_PROP_TDB, WETGAS_SI, 293.15, -100, 372, "K", 20, "293.15 looks like K: 20 °C"},
        {WETGAS_PROP_TWB, WETGAS_IP, 293.15, -148, 701.6, "K", 67.999999999999943, "293.15 looks like K: 68 °F"},
        {WETGAS_PROP_TDEW, WETGAS_SI, 95, -100, 372, "°F", 35, "95 looks like °F: 35 °C"},
        {WETGAS_PROP_TDB, WETGAS_SI, 30, -100, 372, "", 30, ""},
        {WETGAS_PROP_TDB, WETGAS_SI, -70, -100, 372, "", -70, ""},
        {WETGAS_PROP_TDB, WETGAS_SI, 400, -100, 372, "", 400, ""},
        {WETGAS_PROP_TDB, WETGAS_IP, 95, -148, 701.6, "", 95, ""},
        // Other quantities, and no number: no hint.
        {WETGAS_PROP_W, WETGAS_SI, 10, 0, inf, "", 10, ""},
        {WETGAS_PROP_P, WETGAS_SI, nan, 0, bar_max, "", nan, ""},
        {WETGAS_PROP_RH, WETGAS_SI, inf, 0, 2, "", inf, ""},
    };
    for (const auto& c : cases) {
        char text[WETGAS_TEXT_SIZE], unit[WETGAS_TEXT_SIZE];
        std::size_t text_length = 99, unit_length = 99;
        double meant = untouched;
        ASSERT_EQ(wetgas_input_hint(c.quantity, c.units, c.value, c.lower, c.upper, text,
                                    sizeof text, &text_length),
                  WETGAS_OK)
            << c.value;
        ASSERT_EQ(wetgas_input_hint_unit(c.quantity, c.units, c.value, c.lower, c.upper, &meant,
                                         unit, sizeof unit, &unit_length),
                  WETGAS_OK)
            << c.value;
        EXPECT_STREQ(text, c.text) << c.value;
        EXPECT_EQ(text_length, std::strlen(c.text));
        EXPECT_STREQ(unit, c.unit) << c.value;
        EXPECT_EQ(unit_length, std::strlen(c.unit));
        if (std::isnan(c.meant)) {
            EXPECT_TRUE(std::isnan(meant));
        } else {
            EXPECT_EQ(meant, c.meant) << c.value;
        }
    }
}

// The hint of a refused call, from what its failure records: the front
// ends' path.
TEST(InputHint, FromTheFailureOfACall) {
    const auto hint = [](double value) {
        int why = 0, input = 0, quantity = 0;
        std::size_t index = 0;
        double lower = 0, upper = 0;
        EXPECT_EQ(wetgas_last_failure(&why, &input, &index, &quantity, &lower, &upper), WETGAS_OK);
        char text[WETGAS_TEXT_SIZE] = "";
        EXPECT_EQ(wetgas_input_hint(quantity, WETGAS_SI, value, lower, upper, text, sizeof text,
                                    nullptr),
                  WETGAS_OK);
        return std::string(text);
    };
    double out = 0, r[WETGAS_PROC_OUTPUTS];
    EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, 30, 50, 1.01325, WETGAS_PROP_W, WETGAS_SI, &out),
              WETGAS_OUT_OF_RANGE);
    EXPECT_EQ(hint(50), "for 50 % write 0.5");
    EXPECT_EQ(wetgas_eval(WETGAS_PAIR_TDB_RH, 30, 0.5, 101325, WETGAS_PROP_W, WETGAS_SI, &out),
              WETGAS_OUT_OF_RANGE);
    EXPECT_EQ(hint(101325), "101325 looks like Pa: 1.01325 bar");
    EXPECT_EQ(wetgas_process(WETGAS_PROCESS_COIL_ADP, WETGAS_PAIR_TDB_TWB, 27, 19.5, 1.01325, 1,
                             WETGAS_FLOW_MASS, 10, 10, WETGAS_SI, r),
              WETGAS_OUT_OF_RANGE);
    EXPECT_EQ(hint(10), "for 10 % write 0.1");
}

TEST(InputHint, Refusals) {
    char text[8];
    std::size_t length = 0;
    double meant = untouched;
    int why = -1;
    // The sentence does not fit: its length is given, nothing written.
    std::strcpy(text, "before");
    EXPECT_EQ(wetgas_input_hint(WETGAS_PROP_RH, 0, 50, 0, 2, text, sizeof text, &length),
              WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(length, std::strlen("for 50 % write 0.5"));
    EXPECT_STREQ(text, "before");
    ASSERT_EQ(wetgas_last_reason(&why), WETGAS_OK);
    EXPECT_EQ(why, WETGAS_REASON_TEXT_SIZE);
    // No room for the unit: meant is not stored either.
    EXPECT_EQ(wetgas_input_hint_unit(WETGAS_PROP_RH, 0, 50, 0, 2, &meant, text, 1, &length),
              WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(meant, untouched);
    for (const int q : {-2, static_cast<int>(WETGAS_PROPERTY_COUNT)}) {
        EXPECT_EQ(wetgas_input_hint(q, 0, 50, 0, 2, text, sizeof text, &length),
                  WETGAS_INVALID_ARGUMENT);
        EXPECT_EQ(wetgas_input_hint_unit(q, 0, 50, 0, 2, &meant, text, sizeof text, &length),
                  WETGAS_INVALID_ARGUMENT);
        ASSERT_EQ(wetgas_last_reason(&why), WETGAS_OK);
        EXPECT_EQ(why, WETGAS_REASON_PROPERTY_CODE);
    }
    EXPECT_EQ(wetgas_input_hint_unit(WETGAS_PROP_RH, 0, 50, 0, 2, nullptr, text, sizeof text, &length),
              WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(wetgas_input_hint(WETGAS_PROP_RH, 0, 50, 0, 2, nullptr, 4, &length),
              WETGAS_INVALID_ARGUMENT);
    EXPECT_EQ(meant, untouched);
}

}  // namespace
