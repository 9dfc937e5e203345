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
#include <optional>
#include <stdexcept>
#include <vector>

#include "interface/catalog.hpp"
#include "interface/datum.hpp"
#include "interface/input_ranges.hpp"
#include "interface/evaluate.hpp"
#include "interface/frame.hpp"
#include "interface/process_calls.hpp"
#include "interface/units.hpp"
#include "processes/processes.hpp"
#include "wetgas.h"

namespace wetgas::core {
namespace {

// One ton of refrigeration is 12000 Btu/h, so a heat flow of 36000 Btu/h is written as 3 tons.
constexpr double btu_per_h_per_ton = 12000.0;

// These two tests serve both the C++ calls, which throw on a bad code, and refusal below, which
// turns it into a reason. Changing one here changes what both layers accept.
bool bad_pair(int pair) { return !is_pair_code(pair); }
bool bad_flow_kind(int kind) { return kind != WETGAS_FLOW_MASS && kind != WETGAS_FLOW_VOLUME; }

// The state of a stream, through the evaluation path; a state that cannot
// be fixed throws its setter's exception, as the processes themselves do.
wet_gas state_of(caller_state c, double p_pa, int units) {
    // p_pa is already in Pa whatever `units` says, while a and b are still in the caller's units.
    // The setter is given the pair, values and pressure of the key and none of c directly, so the
    // state is fixed from what the evaluation path made of the request.
    const state_key key = request_key(c.pair, c.a, c.b, p_pa, units);
    wet_gas s;
    at_pair(s, key.pair, key.a, key.b, key.p);
    return s;
}


// A stream (the index-th of its call) from its state and a flow in the
// caller's units.
air_stream stream_of(const wet_gas& s, double flow, int kind, int units, std::size_t index = 0) {
    // The negated comparison catches NaN as well as negative flows, and isfinite catches infinity.
    // Zero is let through; a process that must divide by the flow refuses it itself. The fault
    // carries the stream's index and the range 0 to infinity, whose ends are the same numbers in
    // every flow unit and so need no conversion later.
    if (!(flow >= 0) || !std::isfinite(flow))
        throw parameter_failure(WETGAS_REASON_PROCESS_PARAMETER,
                                {process_parameter::flow, index, 0.0, HUGE_VAL});
    air_stream st{s, 0.0};
    // A mass flow is taken as dry air just as it stands, with no moisture deducted. A volume flow
    // needs the state to become dry air, which is why the state has to be fixed before the flow
    // can be read.
    if (kind == WETGAS_FLOW_MASS) {
        st.dry_air = from_caller(call_quantity::mass_flow, flow, units);
    } else {
        st.dry_air = dry_air_of_volume(s, from_caller(call_quantity::volume_flow, flow, units));
    }
    return st;
}

// Fills out from a result: v_in is the entering volume flow (m3/s),
// `entering` the state the differences are taken from; the fog outputs
// are NaN when fog was refused (they do not apply then). A flow so large
// (or air so thin) that an output overflows, the heat flow in Btu/h or the
// volume flow in m3/h, say, is a flow beyond the range of the process: the
// answer is all finite or refused, never infinite.
void fill(const process_result& r, const wet_gas& entering, double v_in, int units,
          beyond_saturation b, double* out) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The result's heat, water and fog are per kg of dry air; multiplying by this dry-air flow in
    // kg/s turns them into flows. With 2 kg/s and 10 kJ/kg of heat, kw below is 20.
    const double m = r.dry_air;
    const double e = unit_factor(row_energy, units);
    const double kw = m * r.heat;
    // The heat flow and the volume flows are given in both unit systems.
    const double btu_h = to_caller(call_quantity::heat_flow, kw, WETGAS_IP);
    // vm is the volume per kg of dry air, so the dry-air flow gives the volume flow directly: 2
    // kg/s at 0.8 m3/kg is 1.6 m3/s, written as 5760 m3/h.
    const double v_out = m * r.leaving.vm();
    const auto mass_out = [units](double kg_s) { return to_caller(call_quantity::mass_flow, kg_s, units); };
    out[WETGAS_PROC_TDB] = temperature_out(r.leaving.tdb(), units);
    out[WETGAS_PROC_W] = r.leaving.w();
    // HM and DH use leaving_enthalpy() and not leaving.hm(), so that water carried as drops is
    // counted; shift_outputs relies on this when it moves HM by W plus the fog. W and DW are those
    // of the leaving state alone, without the drops.
    out[WETGAS_PROC_HM] = r.leaving_enthalpy() * e;
    out[WETGAS_PROC_RH] = r.leaving.rh();
    out[WETGAS_PROC_DH] = (r.leaving_enthalpy() - entering.hm()) * e;
    out[WETGAS_PROC_DW] = r.leaving.w() - entering.w();
    out[WETGAS_PROC_HEAT] = r.heat * e;
    out[WETGAS_PROC_SHR] = r.sensible_ratio;
    out[WETGAS_PROC_WATER] = r.water;
    out[WETGAS_PROC_WATER_H] = r.water_enthalpy * e;
    // NaN marks a process that has no apparatus dew point and is passed on as it is, without a
    // unit conversion.
    out[WETGAS_PROC_ADP] =
        std::isnan(r.apparatus_dew_point) ? nan : temperature_out(r.apparatus_dew_point, units);
    out[WETGAS_PROC_BYPASS] = r.bypass_factor;
    out[WETGAS_PROC_DRY_AIR] = mass_out(m);
    out[WETGAS_PROC_WATER_FLOW] = mass_out(m * r.water);
    out[WETGAS_PROC_KW] = kw;
    out[WETGAS_PROC_BTUH] = btu_h;
    out[WETGAS_PROC_TONS] = btu_h / btu_per_h_per_ton;
    out[WETGAS_PROC_M3S_IN] = v_in;
    out[WETGAS_PROC_M3H_IN] = v_in * 3600.0;
    out[WETGAS_PROC_CFM_IN] = to_caller(call_quantity::volume_flow, v_in, WETGAS_IP);
    out[WETGAS_PROC_M3S] = v_out;
    out[WETGAS_PROC_M3H] = v_out * 3600.0;
    out[WETGAS_PROC_CFM] = to_caller(call_quantity::volume_flow, v_out, WETGAS_IP);
    // The option decides here, not the amount of fog. With the option set, the result's own fog
    // values are written even when no drops form; without it the three outputs are NaN.
    const bool fog = b == beyond_saturation::fog;
    out[WETGAS_PROC_FOG] = fog ? r.fog : nan;
    out[WETGAS_PROC_FOG_H] = fog ? r.fog_enthalpy * e : nan;
    out[WETGAS_PROC_FOG_FLOW] = fog ? mass_out(m * r.fog) : nan;
    // Only infinities are refused, since NaN is a valid answer for an output that does not apply.
    // The array checked is a local one of the calling function, so when this throws no half-filled
    // result has reached the caller.
    for (int i = 0; i < WETGAS_PROC_OUTPUTS; ++i)
        if (std::isinf(out[i])) throw failure(WETGAS_REASON_PROCESS_PARAMETER, "process output");
}

// The parameters x and y in the internal units, each converted as its
// quantity (wetgas_process_parameters) is: a temperature in K, the lowest
// the caller may give being the state's lowest exactly (-148 degF is
// 173.14999999999998 K by the formula), as for a state's inputs.
double parameter(int process, bool y, double value, int units) {
    // A parameter the process does not take has code -1 and is returned as given. The cast needs
    // call_quantity to number its values as enum wetgas_quantity does; if the two drift apart,
    // parameters are converted as the wrong quantity. A code that is no process throws
    // std::invalid_argument from the lookup.
    const process_parameter_quantities q = process_parameter_quantities_of(process);
    const int code = y ? q.y : q.x;
    return code < 0 ? value : from_caller(static_cast<call_quantity>(code), value, units);
}

process_result run_process(int process, const air_stream& in, double x_given, double y_given,
                           int units, beyond_saturation b) {
    // Both parameters are converted before the switch, and an unknown process throws while that is
    // done. The default case is therefore reached by WETGAS_PROCESS_FAN alone, and a new process
    // needs its own case above it.
    const double x = parameter(process, false, x_given, units);
    const double y = parameter(process, true, y_given, units);
    switch (process) {
        case WETGAS_PROCESS_HEAT_TO_TDB: return heat_to_temperature(in, x, b);
        case WETGAS_PROCESS_HEAT: return heat_by(in, x, b);
        case WETGAS_PROCESS_HEAT_FLOW: {
            // stream_of accepts a flow of zero, so the division below has to be guarded here. A
            // heat flow in kW over dry air in kg/s gives kJ/kg: 20 kW into 2 kg/s is 10 kJ/kg,
            // which then follows the same path as WETGAS_PROCESS_HEAT.
            if (!(in.dry_air > 0)) throw failure(WETGAS_REASON_PROCESS_NO_FLOW, "process");
            return heat_by(in, x / in.dry_air, b);
        }
        case WETGAS_PROCESS_COIL_ADP: return coil_by_bypass(in, x, y, b);
        case WETGAS_PROCESS_COIL_SURFACE: return coil_by_contact(in, x, y, b);
        case WETGAS_PROCESS_STEAM_T: return steam_by_temperature(in, x, y, b);
        case WETGAS_PROCESS_STEAM_H: return steam_by_enthalpy(in, x, y, b);
        // The two evaporative processes and the fan take no beyond_saturation argument. The option
        // still reaches fill, which then writes the fog values their result holds.
        case WETGAS_PROCESS_EVAPORATIVE: return evaporative_by_effectiveness(in, x);
        case WETGAS_PROCESS_SPRAY_RH: return evaporative_to_humidity(in, x);
        default: return fan(in, x, y);
    }
}

}  // namespace

// run_process converts by this table, so its entries have to agree with what each process function
// expects for x and y. A new process code needs an entry here and a case in run_process, and the
// range checks that use WETGAS_PROCESS_FAN as the last code have to be moved on with it.
process_parameter_quantities process_parameter_quantities_of(int process) {
    constexpr int none = -1;
    switch (process) {
        case WETGAS_PROCESS_HEAT_TO_TDB: return {WETGAS_QUANTITY_TEMPERATURE, none};
        case WETGAS_PROCESS_HEAT: return {WETGAS_QUANTITY_ENERGY, none};
        case WETGAS_PROCESS_HEAT_FLOW: return {WETGAS_QUANTITY_HEAT_FLOW, none};
        case WETGAS_PROCESS_COIL_ADP:
        case WETGAS_PROCESS_COIL_SURFACE: return {WETGAS_QUANTITY_TEMPERATURE, WETGAS_QUANTITY_FRACTION};
        case WETGAS_PROCESS_STEAM_T: return {WETGAS_QUANTITY_TEMPERATURE, WETGAS_QUANTITY_HUMIDITY_RATIO};
        case WETGAS_PROCESS_STEAM_H: return {WETGAS_QUANTITY_ENERGY, WETGAS_QUANTITY_HUMIDITY_RATIO};
        case WETGAS_PROCESS_EVAPORATIVE:
        case WETGAS_PROCESS_SPRAY_RH: return {WETGAS_QUANTITY_FRACTION, none};
        case WETGAS_PROCESS_FAN: return {WETGAS_QUANTITY_PRESSURE, WETGAS_QUANTITY_FRACTION};
        default: throw std::invalid_argument("process code");
    }
}

// Rows are found by position, so their order has to be that of the enum that fill writes by. Too
// many rows do not compile, but a missing one does: the last entries would then hold null
// pointers. The heat flows in kW, Btu/h and tons and the volume flows show the same unit in both
// columns, because fill gives them in both unit systems whatever the caller chose.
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
    {"FOG", "water carried as drops (fog)", "kg/kg", "lb/lb"},
    {"FOG_H", "enthalpy of the drops", "kJ/kg", "Btu/lb"},
    {"FOG_FLOW", "flow of the drops", "kg/s", "lb/h"},
}};

bool is_options(int options) {
    // Clears the one known bit and accepts the value if nothing is left. The casts make the bit
    // operations unsigned, so a negative value such as -1, with all its bits set, leaves bits over
    // and is refused.
    return (static_cast<unsigned>(options) & ~static_cast<unsigned>(WETGAS_OPTION_FOG)) == 0;
}

namespace {

beyond_saturation beyond_of(int options) {
    // The C exports have already refused bad options with a reason of their own; this check is for
    // C++ callers, who come here without passing refusal.
    if (!is_options(options)) throw std::invalid_argument("process options");
    return (options & WETGAS_OPTION_FOG) != 0 ? beyond_saturation::fog
                                              : beyond_saturation::refuse;
}

}  // namespace

process_outputs process_call(int process, caller_state in, double p, double flow, int flow_kind,
                             double x, double y, int units, int options) {
    // The cast turns a negative code into a very large one, -1 into 4294967295, so the single
    // comparison refuses codes at both ends.
    if (static_cast<std::uint32_t>(process) > WETGAS_PROCESS_FAN || bad_pair(in.pair) ||
        bad_flow_kind(flow_kind))
        throw std::invalid_argument("process code");
    const beyond_saturation b = beyond_of(options);
    // The state is fixed before stream_of looks at the flow, so when both are wrong it is the
    // state's exception that is thrown.
    const air_stream s = stream_of(state_of(in, p, units), flow, flow_kind, units);
    process_outputs out;
    // The entering volume flow is worked back from the dry air and the entering state, so it is
    // filled in for a flow given as mass too.
    fill(run_process(process, s, x, y, units, b), s.state, s.dry_air * s.state.vm(), units, b,
         out.data());
    return out;
}

process_outputs coil_call(caller_state in, caller_state leaving, double p, double flow,
                          int flow_kind, int units, int options) {
    if (bad_pair(in.pair) || bad_pair(leaving.pair) || bad_flow_kind(flow_kind))
        throw std::invalid_argument("process code");
    const beyond_saturation b = beyond_of(options);
    const air_stream s = stream_of(state_of(in, p, units), flow, flow_kind, units);
    process_outputs out;
    // The leaving state is given and not computed, so coil_to_state takes no choice about
    // saturation. It is fixed at the same pressure p as the entering state, and it needs no flow
    // of its own because the dry air is that of the entering stream.
    fill(coil_to_state(s, state_of(leaving, p, units)), s.state, s.dry_air * s.state.vm(), units,
         b, out.data());
    return out;
}

process_outputs mix_call(const std::vector<caller_state>& in, const std::vector<double>& flows,
                         int flow_kind, double p, int units, int options) {
    if (in.empty() || in.size() != flows.size() || bad_flow_kind(flow_kind))
        throw std::invalid_argument("process code");
    // All pair codes are checked before the first state is fixed, so a bad code late in the list
    // is found before an earlier state can fail.
    for (const caller_state& c : in)
        if (bad_pair(c.pair)) throw std::invalid_argument("process code");
    const beyond_saturation b = beyond_of(options);
    std::vector<air_stream> streams;
    streams.reserve(in.size());
    double v_in = 0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // The index goes along so that a flow refused by stream_of names its place in the list.
        // Streams keep the caller's order, which the result below depends on.
        streams.push_back(stream_of(state_of(in[i], p, units), flows[i], flow_kind, units, i));
        v_in += streams.back().dry_air * streams.back().state.vm();
    }
    process_outputs out;
    // DH and DW of a mix are taken from the first stream, so reordering the streams changes them.
    // The entering volume flow is the sum over all streams: 0.5 and 0.3 m3/s are given as 0.8.
    fill(mix(streams, b), streams.front().state, v_in, units, b, out.data());
    return out;
}

std::pair<process_outputs, process_outputs> recovery_call(caller_state supply, double flow,
                                                          caller_state exhaust, double flow_e,
                                                          int flow_kind, double p,
                                                          double sensible, double latent,
                                                          int units, int options) {
    if (bad_pair(supply.pair) || bad_pair(exhaust.pair) || bad_flow_kind(flow_kind))
        throw std::invalid_argument("process code");
    const beyond_saturation b = beyond_of(options);
    // The supply is stream 0 and the exhaust stream 1, in a flow fault as in the order in which
    // the C call lists its streams on failure.
    const air_stream s = stream_of(state_of(supply, p, units), flow, flow_kind, units, 0);
    const air_stream e = stream_of(state_of(exhaust, p, units), flow_e, flow_kind, units, 1);
    const recovery_result r = heat_recovery(s, e, sensible, latent, b);
    std::pair<process_outputs, process_outputs> out;
    // Each side is compared with its own entering state and volume flow. If either fill throws,
    // the pair is not returned, so there is no result with only one side valid.
    fill(r.supply, s.state, s.dry_air * s.state.vm(), units, b, out.first.data());
    fill(r.exhaust, e.state, e.dry_air * e.state.vm(), units, b, out.second.data());
    return out;
}

}  // namespace wetgas::core

using wetgas::core::failure_detail;
using wetgas::core::fp_guard;
using wetgas::core::parameter_detail;
using wetgas::core::reason;
using wetgas::core::report;

namespace {

// A stream of a process call as the caller gave it.
struct given_stream {
    int pair;
    double a, b, flow;
};

// The streams of a failed process call, in the order of the failure's
// index (its parameters name themselves: see current_parameter).
struct process_request {
    // Up to two held here, or the arrays of a mix (nothing is allocated on
    // the way out of a failure).
    given_stream held[2] = {};
    std::size_t count = 0;
    // Borrowed from the caller and valid for the length of the call only. A non-null `pairs` is
    // what makes stream() read the arrays, so all four pointers have to be set together, with
    // count as their length.
    const int* pairs = nullptr;
    const double *a = nullptr, *b = nullptr, *flows = nullptr;

    // i has to be below count; nothing is checked here. The values come back as the caller gave
    // them, in the caller's units and datum.
    given_stream stream(std::size_t i) const {
        if (pairs != nullptr) return {pairs[i], a[i], b[i], flows[i]};
        return held[i];
    }
};

// The parameter fault that the exception being handled carries, if any:
// the processes name the parameter they held to a range, with the range.
// Call only inside a catch block.
std::optional<wetgas::core::parameter_fault> current_parameter() noexcept {
    // A bare throw raises the exception being handled once more so that its type can be tested
    // here. Outside a catch block it would end the program through std::terminate. The fault is
    // returned as a copy, and an exception of another type gives an empty result.
    try {
        throw;
    } catch (const wetgas::core::parameter_failure& e) {
        return e.parameter;
    } catch (...) {
    }
    return std::nullopt;
}

// An end of a temperature range in the caller's unit: the state's ends as
// the state gives them to callers (-100 degC, not -99.99999999999997).
double temperature_end(double T, int units) {
    const wetgas::core::caller_limits t = wetgas::core::temperature_limits(units);
    // The comparison is exact on purpose: only an end that is the state's own limit is replaced by
    // the rounded limit callers see. An end that comes from elsewhere goes through the plain
    // conversion.
    if (T == wetgas::core::state_t_min) return t.lo;
    if (T == wetgas::core::state_t_max) return t.hi;
    return wetgas::core::temperature_out(T, units);
}

// A parameter fault as the caller knows it: the argument of the call that
// carries the parameter (each parameter is always the same one: x, y, a
// flow or an effectiveness), the property whose unit it takes, and its
// range in the caller's units.
failure_detail parameter_fault_detail(const wetgas::core::parameter_fault& f, int units) {
    using P = wetgas::core::process_parameter;
    failure_detail d;
    d.index = f.stream;
    // The fault's ends are in internal units. Each case converts them only if the parameter has a
    // unit; effectiveness, efficiency, the factors and relative humidity are plain fractions and
    // keep their numbers.
    double lo = f.lower, hi = f.upper;
    switch (f.which) {
        // Returns an empty detail, without even the stream's index, since no argument can be
        // named.
        case P::none: return {};
        case P::flow: d.input = WETGAS_INPUT_FLOW; break;
        case P::leaving_temperature:
        case P::apparatus_dew_point:
        case P::steam_temperature:
            d.input = WETGAS_INPUT_X;
            d.quantity = WETGAS_PROP_TDB;
            lo = temperature_end(lo, units);
            hi = temperature_end(hi, units);
            break;
        // An enthalpy or heat has no property code set here, so quantity keeps its initial value
        // and the ends are converted as energies directly.
        case P::heat:
        case P::steam_enthalpy:
            d.input = WETGAS_INPUT_X;
            lo = wetgas::core::to_caller(wetgas::core::quantity::energy, lo, units);
            hi = wetgas::core::to_caller(wetgas::core::quantity::energy, hi, units);
            break;
        case P::pressure_rise:
            d.input = WETGAS_INPUT_X;
            lo = wetgas::core::to_caller(wetgas::core::quantity::pressure, lo, units);
            hi = wetgas::core::to_caller(wetgas::core::quantity::pressure, hi, units);
            break;
        case P::effectiveness: d.input = WETGAS_INPUT_X; break;
        case P::leaving_humidity:
            d.input = WETGAS_INPUT_X;
            d.quantity = WETGAS_PROP_RH;
            break;
        case P::bypass_factor:
        case P::contact_factor:
        case P::efficiency: d.input = WETGAS_INPUT_Y; break;
        // The humidity ratio is the same number in kg/kg and lb/lb, so its ends need no
        // conversion.
        case P::leaving_humidity_ratio:
            d.input = WETGAS_INPUT_Y;
            d.quantity = WETGAS_PROP_W;
            break;
        case P::sensible_effectiveness: d.input = WETGAS_INPUT_SENSIBLE; break;
        case P::latent_effectiveness: d.input = WETGAS_INPUT_LATENT; break;
    }
    // Written after the switch for all cases together. The switch has no default, so a new
    // process_parameter needs its own case; without one the detail would give a range but name no
    // input.
    d.lower = lo;
    d.upper = hi;
    return d;
}

// What a failed process call concerns, inside a catch block for the
// exception of the failure `why`: the parameter the process names, or the
// stream whose state cannot be fixed.
failure_detail process_failure_detail(reason why, const process_request& r, double p,
                                      int units, const wetgas::core::datum_shift& shift) {
    // A parameter named by the exception settles the matter and has to be tried first; the search
    // through the streams below is for failures that name none.
    if (const std::optional<wetgas::core::parameter_fault> f = current_parameter())
        return parameter_fault_detail(*f, units);
    if (why == WETGAS_REASON_PROCESS_NO_FLOW) {
        // With one stream the missing flow is that stream's. With several no single flow can be
        // blamed, so the detail stays empty.
        if (r.count == 1) return parameter_detail(WETGAS_INPUT_FLOW, 0, HUGE_VAL);
        return {};
    }
    if (wetgas::core::result_of(why) != WETGAS_OUT_OF_RANGE) return {};
    // A stream whose state cannot be fixed, in the order of the index.
    const double p_pa = wetgas::core::pressure_from_caller(p, units);
    // The exception does not say which stream failed, so each state is fixed again in order and
    // the first that fails is named. The work is repeated on the failure path only. Both steps
    // have to be retraced, because moving the inputs to the library's datum can fail before the
    // state itself is tried.
    for (std::size_t i = 0; i < r.count; ++i) {
        const given_stream g = r.stream(i);
        reason fixed = WETGAS_REASON_NONE;
        const wetgas::core::pair_inputs in = wetgas::core::library_inputs(g.pair, g.a, g.b, p_pa, units, shift, fixed);
        if (fixed == WETGAS_REASON_NONE) {
            wetgas::core::wet_gas state;
            fixed = wetgas::core::fix_requested(wetgas::core::request_key(g.pair, in.a, in.b, p_pa, units), state);
        }
        // The detail is built from g and p as the caller gave them and not from the shifted
        // inputs, because the ranges it is compared with are in the caller's units. The reason
        // passed on is the one found for this stream.
        if (fixed != WETGAS_REASON_NONE)
            return wetgas::core::state_failure_detail(fixed, g.pair, g.a, g.b, p, units, i);
    }
    // Every state can be fixed by itself, so the failure lies in what the process made of them and
    // no input is named.
    return {};
}

// The reason a process call is refused before any state is fixed, or none,
// with the input it concerns.
struct refusal_t {
    reason why = WETGAS_REASON_NONE;
    failure_detail detail;
};

// The first fault found is the one reported, in this order: pointer, process, pairs, flow kind,
// datum, options. Calls that have no process code pass 0, which always satisfies that test. A mix
// passes an empty list, since its pairs sit in an array that it checks afterwards.
refusal_t refusal(bool null_out, int process, std::initializer_list<int> pairs, int flow_kind,
                  int datum, int options) {
    refusal_t r;
    if (null_out) {
        r.why = WETGAS_REASON_NULL_POINTER;
        r.detail.input = WETGAS_INPUT_POINTER;
    } else if (static_cast<std::uint32_t>(process) > WETGAS_PROCESS_FAN) {
        r.why = WETGAS_REASON_PROCESS_CODE;
        r.detail.input = WETGAS_INPUT_PROCESS;
    } else {
        std::size_t i = 0;
        for (const int pair : pairs) {
            if (wetgas::core::bad_pair(pair)) {
                r.why = WETGAS_REASON_PAIR_CODE;
                r.detail.input = WETGAS_INPUT_PAIR;
                // The position in the list tells the caller which state has the bad code: for a
                // coil 0 is the entering and 1 the leaving state, for a recovery 0 is the supply
                // and 1 the exhaust.
                r.detail.index = i;
                return r;
            }
            ++i;
        }
        if (wetgas::core::bad_flow_kind(flow_kind)) {
            r.why = WETGAS_REASON_FLOW_KIND;
            r.detail.input = WETGAS_INPUT_FLOW_KIND;
        } else if (!wetgas::core::is_datum_code(datum)) {
            r.why = WETGAS_REASON_DATUM_CODE;
            r.detail.input = WETGAS_INPUT_DATUM;
        } else if (!wetgas::core::is_options(options)) {
            r.why = WETGAS_REASON_OPTIONS;
            r.detail.input = WETGAS_INPUT_OPTIONS;
        }
    }
    return r;
}

// A state of a process call in the library's datum: its inputs moved when
// they are an enthalpy or entropy in another; a state that cannot be fixed
// throws as the processes' own states do.
wetgas::core::caller_state in_library_datum(int pair, double a, double b, double p_pa, int units,
                                   const wetgas::core::datum_shift& shift) {
    reason why = WETGAS_REASON_NONE;
    // Only the datum changes here. The values returned are still in the caller's units, because
    // process_call and its siblings convert them when they fix the state; p_pa, by contrast, is
    // already in Pa.
    const wetgas::core::pair_inputs in = wetgas::core::library_inputs(pair, a, b, p_pa, units, shift, why);
    if (why != WETGAS_REASON_NONE) throw wetgas::core::failure(why, "process state");
    return {pair, in.a, in.b};
}

// The outputs in the datum: HM at the leaving air's water, vapour and
// drops, DH less the water's part of the shift, the enthalpies of the water
// and of the drops; the heat is the same in every datum.
void shift_outputs(double* out, const wetgas::core::datum_shift& d) {
    if (!d.moves) return;
    // Without the fog option this output is NaN, which is not greater than 0, so the drops count
    // as none and the NaN never enters the sums below.
    const double fog = out[WETGAS_PROC_FOG] > 0 ? out[WETGAS_PROC_FOG] : 0.0;
    if (fog > 0) {
        out[WETGAS_PROC_HM] = wetgas::core::to_datum(WETGAS_PROP_HM, out[WETGAS_PROC_HM],
                                            out[WETGAS_PROC_W] + fog, d);
        // What the shift adds per kg of dry air is the same before and after and cancels in the
        // difference, so only the net change of water counts. With DW -0.002, fog 0.001 and an
        // h_water of 100, the net change is -0.001 and DH rises by 0.1.
        out[WETGAS_PROC_DH] -= (out[WETGAS_PROC_DW] + fog) * d.h_water;
    } else {
        out[WETGAS_PROC_HM] =
            wetgas::core::to_datum(WETGAS_PROP_HM, out[WETGAS_PROC_HM], out[WETGAS_PROC_W], d);
        out[WETGAS_PROC_DH] -= out[WETGAS_PROC_DW] * d.h_water;
    }
    // These two are per kg of water and not per kg of dry air, so the whole of h_water is taken
    // off, with no humidity ratio as a factor.
    out[WETGAS_PROC_WATER_H] -= d.h_water;  // NaN stays NaN
    out[WETGAS_PROC_FOG_H] -= d.h_water;
}

// How many outputs a call writes: the calls without options those before
// the fog outputs, as they always have.
enum class written : std::size_t {
    // WETGAS_PROC_FOG is the index of the first fog output and so also the number of outputs
    // before it: 23 by the table above, against 26 in all. This holds only while the fog outputs
    // stay last in the enum, so a new output placed before them would lengthen what the calls
    // without options write.
    plain = WETGAS_PROC_FOG,
    all = WETGAS_PROC_OUTPUTS,
};

// The caller's buffer needs room for n doubles, 184 bytes for plain and 208 for all with doubles
// of 8 bytes. Its size cannot be checked here.
void copy_out(double* out, const wetgas::core::process_outputs& r, written n) {
    std::memcpy(out, r.data(), static_cast<std::size_t>(n) * sizeof(double));
}

int process_in_datum(int process, int pair, double a, double b, double p, double flow,
                     int flow_kind, double x, double y, int units, int datum, int options,
                     written n, double* out) {
    // Made before the first arithmetic and alive until the return, so that the unit conversions,
    // the process and the retracing of a failure all run under it.
    fp_guard guard;
    // The codes have to be checked before shift_of, which then gets a datum code known to be
    // valid.
    const refusal_t refused = refusal(out == nullptr, process, {pair}, flow_kind, datum, options);
    if (refused.why != WETGAS_REASON_NONE) return report(refused.why, refused.detail);
    const wetgas::core::datum_shift shift = wetgas::core::shift_of(datum, units);
    const double p_pa = wetgas::core::pressure_from_caller(p, units);
    // Everything that can throw belongs inside this block, the shift of the inputs included, as no
    // exception may pass through the C interface. Of the parameters only the steam's enthalpy
    // depends on the datum; temperatures, fractions and amounts of heat are passed on as given,
    // still in the caller's units.
    try {
        // The steam's enthalpy is the water's, moved as HW is.
        const double x_lib = process == WETGAS_PROCESS_STEAM_H && shift.moves
                                 ? wetgas::core::from_datum(WETGAS_PROP_HW, x, 0.0, shift)
                                 : x;
        wetgas::core::process_outputs r = wetgas::core::process_call(
            process, in_library_datum(pair, a, b, p_pa, units, shift), p_pa, flow, flow_kind,
            x_lib, y, units, options);
        // The shift works on the local result and the copy comes last, so a call that fails leaves
        // the caller's buffer as it was.
        shift_outputs(r.data(), shift);
        copy_out(out, r, n);
        return report(WETGAS_REASON_NONE);
    } catch (...) {
        // current_reason and process_failure_detail both examine the exception being handled, so
        // they have to be called before this block ends.
        const reason why = wetgas::core::current_reason();
        process_request req;
        // The values go in as given, not as shifted, since process_failure_detail shifts them
        // itself; shifted ones would be moved twice.
        req.held[0] = {pair, a, b, flow};
        req.count = 1;
        return report(why, process_failure_detail(why, req, p, units, shift));
    }
}

int coil_in_datum(int pair, double a, double b, int pair_out, double a_out, double b_out,
                  double p, double flow, int flow_kind, int units, int datum, int options,
                  written n, double* out) {
    fp_guard guard;
    const refusal_t refused =
        refusal(out == nullptr, 0, {pair, pair_out}, flow_kind, datum, options);
    if (refused.why != WETGAS_REASON_NONE) return report(refused.why, refused.detail);
    const wetgas::core::datum_shift shift = wetgas::core::shift_of(datum, units);
    const double p_pa = wetgas::core::pressure_from_caller(p, units);
    try {
        wetgas::core::process_outputs r =
            wetgas::core::coil_call(in_library_datum(pair, a, b, p_pa, units, shift),
                           in_library_datum(pair_out, a_out, b_out, p_pa, units, shift), p_pa,
                           flow, flow_kind, units, options);
        shift_outputs(r.data(), shift);
        copy_out(out, r, n);
        return report(WETGAS_REASON_NONE);
    } catch (...) {
        const reason why = wetgas::core::current_reason();
        process_request req;
        req.held[0] = {pair, a, b, flow};
        // The leaving state has no flow of its own, so 0.0 only fills the field. The state is
        // listed second so that a failure to fix it is reported with index 1.
        req.held[1] = {pair_out, a_out, b_out, 0.0};
        req.count = 2;
        return report(why, process_failure_detail(why, req, p, units, shift));
    }
}

int mix_in_datum(size_t count, const int* pairs, const double* a, const double* b,
                 const double* flows, int flow_kind, double p, int units, int datum, int options,
                 written n, double* out) {
    fp_guard guard;
    // Tested before the arrays, so an empty mix with null arrays is reported as having no streams.
    // A null output pointer still comes first, as in the other calls.
    if (count == 0) {
        failure_detail d;
        d.input = out == nullptr ? WETGAS_INPUT_POINTER : WETGAS_INPUT_NONE;
        return report(out == nullptr ? WETGAS_REASON_NULL_POINTER : WETGAS_REASON_NO_STREAMS, d);
    }
    // Null arrays are refused together with a null output, before the loop below reads the pair
    // codes. That loop runs after refusal, so in a mix a bad flow kind, datum or option is
    // reported ahead of a bad pair.
    const bool null_array = pairs == nullptr || a == nullptr || b == nullptr || flows == nullptr;
    const refusal_t refused =
        refusal(out == nullptr || null_array, 0, {}, flow_kind, datum, options);
    if (refused.why != WETGAS_REASON_NONE) return report(refused.why, refused.detail);
    for (size_t i = 0; i < count; ++i) {
        if (wetgas::core::bad_pair(pairs[i])) {
            failure_detail d;
            d.input = WETGAS_INPUT_PAIR;
            d.index = i;
            return report(WETGAS_REASON_PAIR_CODE, d);
        }
    }
    const wetgas::core::datum_shift shift = wetgas::core::shift_of(datum, units);
    const double p_pa = wetgas::core::pressure_from_caller(p, units);
    try {
        // The vectors are built inside the block because allocating them can throw as well. The
        // states are copied already shifted, while the caller's arrays stay unchanged for the
        // failure path to read again.
        std::vector<wetgas::core::caller_state> in;
        in.reserve(count);
        for (size_t i = 0; i < count; ++i)
            in.push_back(in_library_datum(pairs[i], a[i], b[i], p_pa, units, shift));
        wetgas::core::process_outputs r = wetgas::core::mix_call(in, std::vector<double>(flows, flows + count),
                                               flow_kind, p_pa, units, options);
        shift_outputs(r.data(), shift);
        copy_out(out, r, n);
        return report(WETGAS_REASON_NONE);
    } catch (...) {
        const reason why = wetgas::core::current_reason();
        process_request req;
        req.count = count;
        // Points at the caller's arrays instead of copying them, so describing a failure needs no
        // memory even for a long list.
        req.pairs = pairs;
        req.a = a;
        req.b = b;
        req.flows = flows;
        return report(why, process_failure_detail(why, req, p, units, shift));
    }
}

int recovery_in_datum(int pair, double a, double b, double flow, int pair_e, double a_e,
                      double b_e, double flow_e, int flow_kind, double p, double sensible,
                      double latent, int units, int datum, int options, written n,
                      double* out_supply, double* out_exhaust) {
    fp_guard guard;
    // One null output refuses the whole call, so a caller who wants only the supply side still has
    // to give a buffer for the exhaust.
    const refusal_t refused = refusal(out_supply == nullptr || out_exhaust == nullptr, 0,
                                      {pair, pair_e}, flow_kind, datum, options);
    if (refused.why != WETGAS_REASON_NONE) return report(refused.why, refused.detail);
    const wetgas::core::datum_shift shift = wetgas::core::shift_of(datum, units);
    const double p_pa = wetgas::core::pressure_from_caller(p, units);
    try {
        auto r = wetgas::core::recovery_call(in_library_datum(pair, a, b, p_pa, units, shift), flow,
                                    in_library_datum(pair_e, a_e, b_e, p_pa, units, shift),
                                    flow_e, flow_kind, p_pa, sensible, latent, units, options);
        shift_outputs(r.first.data(), shift);
        shift_outputs(r.second.data(), shift);
        // Both results are complete and shifted before the first copy, so either both buffers are
        // written or neither is.
        copy_out(out_supply, r.first, n);
        copy_out(out_exhaust, r.second, n);
        return report(WETGAS_REASON_NONE);
    } catch (...) {
        const reason why = wetgas::core::current_reason();
        process_request req;
        req.held[0] = {pair, a, b, flow};
        req.held[1] = {pair_e, a_e, b_e, flow_e};
        req.count = 2;
        return report(why, process_failure_detail(why, req, p, units, shift));
    }
}

// What the exports without a datum or options argument pass on, so that all variants of a call run
// through the same function.
constexpr int library = WETGAS_DATUM_LIBRARY;
constexpr int no_options = WETGAS_OPTION_NONE;

}  // namespace

extern "C" {

// Takes and gives enthalpies in the library's datum and writes the 23 outputs before the fog
// outputs.
WETGAS_API int WETGAS_CALL wetgas_process(int process, int pair, double a, double b, double p,
                                          double flow, int flow_kind, double x, double y,
                                          int units, double* out) {
    return process_in_datum(process, pair, a, b, p, flow, flow_kind, x, y, units, library,
                            no_options, written::plain, out);
}

// The datum applies in both directions: to an enthalpy or entropy among the inputs, to x for
// WETGAS_PROCESS_STEAM_H, and to the enthalpies written to out.
WETGAS_API int WETGAS_CALL wetgas_process_datum(int process, int pair, double a, double b,
                                                double p, double flow, int flow_kind, double x,
                                                double y, int units, int datum, double* out) {
    return process_in_datum(process, pair, a, b, p, flow, flow_kind, x, y, units, datum,
                            no_options, written::plain, out);
}

// Writes all 26 outputs whatever the options are, so a buffer sized for the calls above is too
// short. Without WETGAS_OPTION_FOG the last three are NaN.
WETGAS_API int WETGAS_CALL wetgas_process_opt(int process, int pair, double a, double b,
                                              double p, double flow, int flow_kind, double x,
                                              double y, int units, int datum, int options,
                                              double* out) {
    return process_in_datum(process, pair, a, b, p, flow, flow_kind, x, y, units, datum, options,
                            written::all, out);
}

// pair_out, a_out and b_out give the state the air leaves in, at the same pressure p; the flow is
// that of the entering air.
WETGAS_API int WETGAS_CALL wetgas_coil(int pair, double a, double b, int pair_out, double a_out,
                                       double b_out, double p, double flow, int flow_kind,
                                       int units, double* out) {
    return coil_in_datum(pair, a, b, pair_out, a_out, b_out, p, flow, flow_kind, units, library,
                         no_options, written::plain, out);
}

WETGAS_API int WETGAS_CALL wetgas_coil_datum(int pair, double a, double b, int pair_out,
                                             double a_out, double b_out, double p, double flow,
                                             int flow_kind, int units, int datum, double* out) {
    return coil_in_datum(pair, a, b, pair_out, a_out, b_out, p, flow, flow_kind, units, datum,
                         no_options, written::plain, out);
}

// Like the other calls with options it needs room for all 26 outputs; the options never change how
// many are written.
WETGAS_API int WETGAS_CALL wetgas_coil_opt(int pair, double a, double b, int pair_out,
                                           double a_out, double b_out, double p, double flow,
                                           int flow_kind, int units, int datum, int options,
                                           double* out) {
    return coil_in_datum(pair, a, b, pair_out, a_out, b_out, p, flow, flow_kind, units, datum,
                         options, written::all, out);
}

// The four arrays run in parallel with n entries each, and flow_kind holds for all flows. The
// first entry is the stream that the differences in out are taken from.
WETGAS_API int WETGAS_CALL wetgas_mix(size_t n, const int* pairs, const double* a,
                                      const double* b, const double* flows, int flow_kind,
                                      double p, int units, double* out) {
    return mix_in_datum(n, pairs, a, b, flows, flow_kind, p, units, library, no_options,
                        written::plain, out);
}

WETGAS_API int WETGAS_CALL wetgas_mix_datum(size_t n, const int* pairs, const double* a,
                                            const double* b, const double* flows, int flow_kind,
                                            double p, int units, int datum, double* out) {
    return mix_in_datum(n, pairs, a, b, flows, flow_kind, p, units, datum, no_options,
                        written::plain, out);
}

// If the mixed air would carry drops, WETGAS_OPTION_FOG asks for them to be kept and reported in
// the last three outputs; without it the process is told to refuse.
WETGAS_API int WETGAS_CALL wetgas_mix_opt(size_t n, const int* pairs, const double* a,
                                          const double* b, const double* flows, int flow_kind,
                                          double p, int units, int datum, int options,
                                          double* out) {
    return mix_in_datum(n, pairs, a, b, flows, flow_kind, p, units, datum, options, written::all,
                        out);
}

// The arguments ending in _e belong to the exhaust stream. Both flows are of the same flow_kind,
// and both streams are taken at the one pressure p.
WETGAS_API int WETGAS_CALL wetgas_recovery(int pair, double a, double b, double flow, int pair_e,
                                           double a_e, double b_e, double flow_e, int flow_kind,
                                           double p, double sensible, double latent, int units,
                                           double* out_supply, double* out_exhaust) {
    return recovery_in_datum(pair, a, b, flow, pair_e, a_e, b_e, flow_e, flow_kind, p, sensible,
                             latent, units, library, no_options, written::plain, out_supply,
                             out_exhaust);
}

WETGAS_API int WETGAS_CALL wetgas_recovery_datum(int pair, double a, double b, double flow,
                                                 int pair_e, double a_e, double b_e,
                                                 double flow_e, int flow_kind, double p,
                                                 double sensible, double latent, int units,
                                                 int datum, double* out_supply,
                                                 double* out_exhaust) {
    return recovery_in_datum(pair, a, b, flow, pair_e, a_e, b_e, flow_e, flow_kind, p, sensible,
                             latent, units, datum, no_options, written::plain, out_supply,
                             out_exhaust);
}

// Each of the two buffers needs room for all 26 outputs, and they must not overlap, since the
// exhaust is copied after the supply.
WETGAS_API int WETGAS_CALL wetgas_recovery_opt(int pair, double a, double b, double flow,
                                               int pair_e, double a_e, double b_e,
                                               double flow_e, int flow_kind, double p,
                                               double sensible, double latent, int units,
                                               int datum, int options, double* out_supply,
                                               double* out_exhaust) {
    return recovery_in_datum(pair, a, b, flow, pair_e, a_e, b_e, flow_e, flow_kind, p, sensible,
                             latent, units, datum, options, written::all, out_supply,
                             out_exhaust);
}

}  // extern "C"
