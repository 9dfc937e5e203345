// The exported processes: the same frame as the property exports (reset the
// floating-point environment, check the arguments, call into C++, translate
// exceptions through one function), with results written only on success.
// States are fixed directly, not through the state cache, so these calls
// share no data and may overlap.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <vector>

#include "interface/catalog.hpp"
#include "interface/evaluate.hpp"
#include "interface/frame.hpp"
#include "interface/process_calls.hpp"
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

bool bad_pair(int pair) { return !is_pair_code(pair); }
bool bad_flow_kind(int kind) { return kind != WETGAS_FLOW_MASS && kind != WETGAS_FLOW_VOLUME; }

// The state of a stream, through the evaluation path; a state that cannot
// be fixed throws its setter's exception, as the processes themselves do.
wet_gas state_of(caller_state c, double p_pa, int units) {
    const state_key key = request_key(c.pair, c.a, c.b, p_pa, units);
    wet_gas s;
    at_pair(s, key.pair, key.a, key.b, key.p);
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
// `entering` the state the differences are taken from. A flow so large
// (or air so thin) that an output overflows, the heat flow in Btu/h or the
// volume flow in m3/h, say, is a flow beyond the range of the process: the
// answer is all finite or refused, never infinite.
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
    for (int i = 0; i < WETGAS_PROC_OUTPUTS; ++i)
        if (std::isinf(out[i])) throw process_error(process_failure::parameter_range);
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

const std::array<process_output_info, WETGAS_PROC_OUTPUTS> process_output_table = {{
    {"TDB", "leaving dry-bulb temperature", "°C", "°F"},
    {"W", "leaving humidity ratio", "kg/kg", "lb/lb"},
    {"HM", "leaving enthalpy", "kJ/kg", "Btu/lb"},
    {"RH", "leaving relative humidity", "1", "1"},
    {"DH", "enthalpy change", "kJ/kg", "Btu/lb"},
    {"DW", "humidity-ratio change", "kg/kg", "lb/lb"},
    {"HEAT", "heat added", "kJ/kg", "Btu/lb"},
    {"SHR", "sensible heat ratio", "1", "1"},
    {"WATER", "water added", "kg/kg", "lb/lb"},
    {"WATER_H", "enthalpy of the water", "kJ/kg", "Btu/lb"},
    {"ADP", "apparatus dew point", "°C", "°F"},
    {"BYPASS", "bypass factor", "1", "1"},
    {"DRY_AIR", "dry-air flow", "kg/s", "lb/h"},
    {"WATER_FLOW", "water flow added", "kg/s", "lb/h"},
    {"KW", "heat flow", "kW", "kW"},
    {"BTUH", "heat flow", "Btu/h", "Btu/h"},
    {"TONS", "heat flow", "ton", "ton"},
    {"M3S_IN", "entering volume flow", "m³/s", "m³/s"},
    {"M3H_IN", "entering volume flow", "m³/h", "m³/h"},
    {"CFM_IN", "entering volume flow", "cfm", "cfm"},
    {"M3S", "leaving volume flow", "m³/s", "m³/s"},
    {"M3H", "leaving volume flow", "m³/h", "m³/h"},
    {"CFM", "leaving volume flow", "cfm", "cfm"},
}};

process_outputs process_call(int process, caller_state in, double p, double flow, int flow_kind,
                             double x, double y, int units) {
    if (static_cast<std::uint32_t>(process) > WETGAS_PROCESS_FAN || bad_pair(in.pair) ||
        bad_flow_kind(flow_kind))
        throw std::invalid_argument("process code");
    const air_stream s = stream_of(state_of(in, p, units), flow, flow_kind, units);
    process_outputs out;
    fill(run_process(process, s, x, y, units), s.state, s.dry_air * s.state.vm(), units,
         out.data());
    return out;
}

process_outputs coil_call(caller_state in, caller_state leaving, double p, double flow,
                          int flow_kind, int units) {
    if (bad_pair(in.pair) || bad_pair(leaving.pair) || bad_flow_kind(flow_kind))
        throw std::invalid_argument("process code");
    const air_stream s = stream_of(state_of(in, p, units), flow, flow_kind, units);
    process_outputs out;
    fill(coil_to_state(s, state_of(leaving, p, units)), s.state, s.dry_air * s.state.vm(), units,
         out.data());
    return out;
}

process_outputs mix_call(const std::vector<caller_state>& in, const std::vector<double>& flows,
                         int flow_kind, double p, int units) {
    if (in.empty() || in.size() != flows.size() || bad_flow_kind(flow_kind))
        throw std::invalid_argument("process code");
    for (const caller_state& c : in)
        if (bad_pair(c.pair)) throw std::invalid_argument("process code");
    std::vector<air_stream> streams;
    streams.reserve(in.size());
    double v_in = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        streams.push_back(stream_of(state_of(in[i], p, units), flows[i], flow_kind, units));
        v_in += streams.back().dry_air * streams.back().state.vm();
    }
    process_outputs out;
    fill(mix(streams), streams.front().state, v_in, units, out.data());
    return out;
}

std::pair<process_outputs, process_outputs> recovery_call(caller_state supply, double flow,
                                                          caller_state exhaust, double flow_e,
                                                          int flow_kind, double p,
                                                          double sensible, double latent,
                                                          int units) {
    if (bad_pair(supply.pair) || bad_pair(exhaust.pair) || bad_flow_kind(flow_kind))
        throw std::invalid_argument("process code");
    const air_stream s = stream_of(state_of(supply, p, units), flow, flow_kind, units);
    const air_stream e = stream_of(state_of(exhaust, p, units), flow_e, flow_kind, units);
    const recovery_result r = heat_recovery(s, e, sensible, latent);
    std::pair<process_outputs, process_outputs> out;
    fill(r.supply, s.state, s.dry_air * s.state.vm(), units, out.first.data());
    fill(r.exhaust, e.state, e.dry_air * e.state.vm(), units, out.second.data());
    return out;
}

}  // namespace hyx

using hyx::fp_guard;
using hyx::reason;
using hyx::report;
using hyx::translate_current_exception;

namespace {

// The reason a process call is refused before any state is fixed, or none.
reason refusal(bool null_out, int process, std::initializer_list<int> pairs, int flow_kind) {
    if (null_out) return reason::null_pointer;
    if (static_cast<std::uint32_t>(process) > WETGAS_PROCESS_FAN) return reason::process_code;
    for (const int pair : pairs)
        if (hyx::bad_pair(pair)) return reason::pair_code;
    if (hyx::bad_flow_kind(flow_kind)) return reason::flow_kind;
    return reason::none;
}

}  // namespace

extern "C" {

WETGAS_API int WETGAS_CALL wetgas_process(int process, int pair, double a, double b, double p,
                                          double flow, int flow_kind, double x, double y,
                                          int units, double* out) {
    fp_guard guard;
    const reason refused = refusal(out == nullptr, process, {pair}, flow_kind);
    if (refused != reason::none) return report(refused);
    try {
        const hyx::process_outputs r =
            hyx::process_call(process, {pair, a, b}, hyx::pressure_from_caller(p, units), flow, flow_kind,
                              x, y, units);
        std::memcpy(out, r.data(), sizeof r);
        return report(reason::none);
    } catch (...) {
        return translate_current_exception();
    }
}

WETGAS_API int WETGAS_CALL wetgas_coil(int pair, double a, double b, int pair_out, double a_out,
                                       double b_out, double p, double flow, int flow_kind,
                                       int units, double* out) {
    fp_guard guard;
    const reason refused = refusal(out == nullptr, 0, {pair, pair_out}, flow_kind);
    if (refused != reason::none) return report(refused);
    try {
        const hyx::process_outputs r = hyx::coil_call(
            {pair, a, b}, {pair_out, a_out, b_out}, hyx::pressure_from_caller(p, units), flow, flow_kind,
            units);
        std::memcpy(out, r.data(), sizeof r);
        return report(reason::none);
    } catch (...) {
        return translate_current_exception();
    }
}

WETGAS_API int WETGAS_CALL wetgas_mix(size_t n, const int* pairs, const double* a,
                                      const double* b, const double* flows, int flow_kind,
                                      double p, int units, double* out) {
    fp_guard guard;
    if (n == 0) return report(out == nullptr ? reason::null_pointer : reason::no_streams);
    const bool null_array = pairs == nullptr || a == nullptr || b == nullptr || flows == nullptr;
    const reason refused = refusal(out == nullptr || null_array, 0, {}, flow_kind);
    if (refused != reason::none) return report(refused);
    for (size_t i = 0; i < n; ++i)
        if (hyx::bad_pair(pairs[i])) return report(reason::pair_code);
    try {
        std::vector<hyx::caller_state> in;
        in.reserve(n);
        for (size_t i = 0; i < n; ++i) in.push_back({pairs[i], a[i], b[i]});
        const hyx::process_outputs r = hyx::mix_call(in, std::vector<double>(flows, flows + n),
                                                     flow_kind, hyx::pressure_from_caller(p, units), units);
        std::memcpy(out, r.data(), sizeof r);
        return report(reason::none);
    } catch (...) {
        return translate_current_exception();
    }
}

WETGAS_API int WETGAS_CALL wetgas_recovery(int pair, double a, double b, double flow, int pair_e,
                                           double a_e, double b_e, double flow_e, int flow_kind,
                                           double p, double sensible, double latent, int units,
                                           double* out_supply, double* out_exhaust) {
    fp_guard guard;
    const reason refused =
        refusal(out_supply == nullptr || out_exhaust == nullptr, 0, {pair, pair_e}, flow_kind);
    if (refused != reason::none) return report(refused);
    try {
        const auto r = hyx::recovery_call({pair, a, b}, flow, {pair_e, a_e, b_e}, flow_e,
                                          flow_kind, hyx::pressure_from_caller(p, units), sensible,
                                          latent, units);
        std::memcpy(out_supply, r.first.data(), sizeof r.first);
        std::memcpy(out_exhaust, r.second.data(), sizeof r.second);
        return report(reason::none);
    } catch (...) {
        return translate_current_exception();
    }
}

}  // extern "C"
