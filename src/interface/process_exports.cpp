// The exported processes: the same frame as the property exports (reset the
// floating-point environment, check the arguments, call into C++, translate
// exceptions through one function), with results written only on success.
// States are fixed directly, not through the state cache, so these calls
// share no data and may overlap.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "interface/frame.hpp"
#include "interface/units.hpp"
#include "processes/processes.hpp"
#include "wetgas.h"

namespace hyx {
namespace {

// Flows and heat flows of the IP system, in SI per IP unit.
constexpr double kg_per_s_per_lb_per_h = 0.45359237 / 3600.0;
constexpr double m3_per_s_per_cfm = 0.028316846592 / 60.0;
constexpr double kw_per_btu_per_h = 1055.05585262 / 3600.0 / 1000.0;
constexpr double btu_per_h_per_ton = 12000.0;

using outputs = double[WETGAS_PROC_OUTPUTS];

bool bad_pair(int pair) { return static_cast<std::uint32_t>(pair) >= pair_count; }
bool bad_flow_kind(int kind) { return kind != WETGAS_FLOW_MASS && kind != WETGAS_FLOW_VOLUME; }

wet_gas state_of(int pair, double a, double b, double p_pa, int units) {
    const pair_info& info = pair_table[static_cast<std::size_t>(pair)];
    wet_gas s;
    s.at_pair(pair, from_caller(info.a_kind, a, units), from_caller(info.b_kind, b, units), p_pa);
    return s;
}

// A stream from its state and a flow in the caller's units.
air_stream stream_of(const wet_gas& s, double flow, int kind, int units) {
    if (!(flow >= 0) || !std::isfinite(flow)) throw process_error(process_failure::parameter_range);
    air_stream st{s, 0.0};
    if (kind == WETGAS_FLOW_MASS) {
        st.dry_air = units ? flow * kg_per_s_per_lb_per_h : flow;
    } else {
        st.dry_air = dry_air_of_volume(s, units ? flow * m3_per_s_per_cfm : flow);
    }
    return st;
}

// Fills out from a result: v_in is the entering volume flow (m3/s),
// `entering` the state the differences are taken from.
void fill(const process_result& r, const wet_gas& entering, double v_in, int units,
          double* out) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double m = r.dry_air;
    const double e = unit_factor(row_energy, units);
    const double kw = m * r.heat;
    const double btu_h = kw / kw_per_btu_per_h;
    const double v_out = m * r.leaving.vm();
    const double mass_out = units ? 1.0 / kg_per_s_per_lb_per_h : 1.0;
    out[WETGAS_PROC_TDB] = temperature_out(r.leaving.tdb(), units);
    out[WETGAS_PROC_W] = r.leaving.w();
    out[WETGAS_PROC_HM] = r.leaving.hm() * e;
    out[WETGAS_PROC_RH] = r.leaving.rh();
    out[WETGAS_PROC_DH] = (r.leaving.hm() - entering.hm()) * e;
    out[WETGAS_PROC_DW] = r.leaving.w() - entering.w();
    out[WETGAS_PROC_HEAT] = r.heat * e;
    out[WETGAS_PROC_SHR] = r.sensible_ratio;
    out[WETGAS_PROC_WATER] = r.water;
    out[WETGAS_PROC_WATER_H] = r.water_enthalpy * e;
    out[WETGAS_PROC_ADP] =
        std::isnan(r.apparatus_dew_point) ? nan : temperature_out(r.apparatus_dew_point, units);
    out[WETGAS_PROC_BYPASS] = r.bypass_factor;
    out[WETGAS_PROC_DRY_AIR] = m * mass_out;
    out[WETGAS_PROC_WATER_FLOW] = m * r.water * mass_out;
    out[WETGAS_PROC_KW] = kw;
    out[WETGAS_PROC_BTUH] = btu_h;
    out[WETGAS_PROC_TONS] = btu_h / btu_per_h_per_ton;
    out[WETGAS_PROC_M3S_IN] = v_in;
    out[WETGAS_PROC_M3H_IN] = v_in * 3600.0;
    out[WETGAS_PROC_CFM_IN] = v_in / m3_per_s_per_cfm;
    out[WETGAS_PROC_M3S] = v_out;
    out[WETGAS_PROC_M3H] = v_out * 3600.0;
    out[WETGAS_PROC_CFM] = v_out / m3_per_s_per_cfm;
}

process_result run_process(int process, const air_stream& in, double x, double y, int units) {
    const double e = unit_factor(row_energy, units);
    switch (process) {
        case WETGAS_PROCESS_HEAT_TO_TDB: return heat_to_temperature(in, temperature_in(x, units));
        case WETGAS_PROCESS_HEAT: return heat_by(in, x / e);
        case WETGAS_PROCESS_HEAT_FLOW: {
            if (!(in.dry_air > 0)) throw process_error(process_failure::no_flow);
            const double kw = units ? x * kw_per_btu_per_h : x;
            return heat_by(in, kw / in.dry_air);
        }
        case WETGAS_PROCESS_COIL_ADP: return coil_by_bypass(in, temperature_in(x, units), y);
        case WETGAS_PROCESS_COIL_SURFACE:
            return coil_by_contact(in, temperature_in(x, units), y);
        case WETGAS_PROCESS_STEAM_T:
            return steam_by_temperature(in, temperature_in(x, units), y);
        case WETGAS_PROCESS_STEAM_H: return steam_by_enthalpy(in, x / e, y);
        case WETGAS_PROCESS_EVAPORATIVE: return evaporative_by_effectiveness(in, x);
        case WETGAS_PROCESS_SPRAY_RH: return evaporative_to_humidity(in, x);
        default: return fan(in, from_caller(quantity::pressure, x, units), y);
    }
}

}  // namespace
}  // namespace hyx

using hyx::fp_guard;
using hyx::translate_current_exception;

extern "C" {

WETGAS_API int WETGAS_CALL wetgas_process(int process, int pair, double a, double b, double p,
                                          double flow, int flow_kind, double x, double y,
                                          int units, double* out) {
    fp_guard guard;
    if (out == nullptr || static_cast<std::uint32_t>(process) > WETGAS_PROCESS_FAN ||
        hyx::bad_pair(pair) || hyx::bad_flow_kind(flow_kind))
        return WETGAS_INVALID_ARGUMENT;
    try {
        const double pa = hyx::from_caller(hyx::quantity::pressure, p, units);
        const hyx::air_stream in =
            hyx::stream_of(hyx::state_of(pair, a, b, pa, units), flow, flow_kind, units);
        const hyx::process_result r = hyx::run_process(process, in, x, y, units);
        hyx::outputs values;
        hyx::fill(r, in.state, in.dry_air * in.state.vm(), units, values);
        std::memcpy(out, values, sizeof values);
        return WETGAS_OK;
    } catch (...) {
        return translate_current_exception();
    }
}

WETGAS_API int WETGAS_CALL wetgas_coil(int pair, double a, double b, int pair_out, double a_out,
                                       double b_out, double p, double flow, int flow_kind,
                                       int units, double* out) {
    fp_guard guard;
    if (out == nullptr || hyx::bad_pair(pair) || hyx::bad_pair(pair_out) ||
        hyx::bad_flow_kind(flow_kind))
        return WETGAS_INVALID_ARGUMENT;
    try {
        const double pa = hyx::from_caller(hyx::quantity::pressure, p, units);
        const hyx::air_stream in =
            hyx::stream_of(hyx::state_of(pair, a, b, pa, units), flow, flow_kind, units);
        const hyx::wet_gas leaving = hyx::state_of(pair_out, a_out, b_out, pa, units);
        const hyx::process_result r = hyx::coil_to_state(in, leaving);
        hyx::outputs values;
        hyx::fill(r, in.state, in.dry_air * in.state.vm(), units, values);
        std::memcpy(out, values, sizeof values);
        return WETGAS_OK;
    } catch (...) {
        return translate_current_exception();
    }
}

WETGAS_API int WETGAS_CALL wetgas_mix(size_t n, const int* pairs, const double* a,
                                      const double* b, const double* flows, int flow_kind,
                                      double p, int units, double* out) {
    fp_guard guard;
    if (out == nullptr || n == 0 || pairs == nullptr || a == nullptr || b == nullptr ||
        flows == nullptr || hyx::bad_flow_kind(flow_kind))
        return WETGAS_INVALID_ARGUMENT;
    for (size_t i = 0; i < n; ++i)
        if (hyx::bad_pair(pairs[i])) return WETGAS_INVALID_ARGUMENT;
    try {
        const double pa = hyx::from_caller(hyx::quantity::pressure, p, units);
        std::vector<hyx::air_stream> streams;
        streams.reserve(n);
        double v_in = 0;
        for (size_t i = 0; i < n; ++i) {
            streams.push_back(hyx::stream_of(hyx::state_of(pairs[i], a[i], b[i], pa, units),
                                             flows[i], flow_kind, units));
            v_in += streams.back().dry_air * streams.back().state.vm();
        }
        const hyx::process_result r = hyx::mix(streams);
        hyx::outputs values;
        hyx::fill(r, streams.front().state, v_in, units, values);
        std::memcpy(out, values, sizeof values);
        return WETGAS_OK;
    } catch (...) {
        return translate_current_exception();
    }
}

WETGAS_API int WETGAS_CALL wetgas_recovery(int pair, double a, double b, double flow, int pair_e,
                                           double a_e, double b_e, double flow_e, int flow_kind,
                                           double p, double sensible, double latent, int units,
                                           double* out_supply, double* out_exhaust) {
    fp_guard guard;
    if (out_supply == nullptr || out_exhaust == nullptr || hyx::bad_pair(pair) ||
        hyx::bad_pair(pair_e) || hyx::bad_flow_kind(flow_kind))
        return WETGAS_INVALID_ARGUMENT;
    try {
        const double pa = hyx::from_caller(hyx::quantity::pressure, p, units);
        const hyx::air_stream s =
            hyx::stream_of(hyx::state_of(pair, a, b, pa, units), flow, flow_kind, units);
        const hyx::air_stream e =
            hyx::stream_of(hyx::state_of(pair_e, a_e, b_e, pa, units), flow_e, flow_kind, units);
        const hyx::recovery_result r = hyx::heat_recovery(s, e, sensible, latent);
        hyx::outputs supply, exhaust;
        hyx::fill(r.supply, s.state, s.dry_air * s.state.vm(), units, supply);
        hyx::fill(r.exhaust, e.state, e.dry_air * e.state.vm(), units, exhaust);
        std::memcpy(out_supply, supply, sizeof supply);
        std::memcpy(out_exhaust, exhaust, sizeof exhaust);
        return WETGAS_OK;
    } catch (...) {
        return translate_current_exception();
    }
}

}  // extern "C"
