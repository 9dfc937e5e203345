// The processes as the C interface offers them, for C++ callers that want
// the same conversions and outputs with the failure as an exception: states
// by input pair in the caller's units, flows of a wetgas_flow kind, results
// indexed by enum wetgas_process_output. The exported functions are these
// calls behind argument checks and the translation of exceptions.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "wetgas.h"

namespace wetgas::core {

// A state named as the caller names it: an input pair and its two values.
struct caller_state {
    int pair;  // 0..WETGAS_PAIR_COUNT-1
    double a, b;
};

using process_outputs = std::array<double, WETGAS_PROC_OUTPUTS>;

// What each output is, in the order of enum wetgas_process_output: its name
// (the enum's without WETGAS_PROC_), words, and units in SI and IP.
struct process_output_info {
    const char* name;
    const char* words;
    const char* si_unit;
    const char* ip_unit;
};
extern const std::array<process_output_info, WETGAS_PROC_OUTPUTS> process_output_table;

// The quantities (enum wetgas_quantity) of the parameters x and y of a
// process of enum wetgas_process, -1 for a parameter it does not take: the
// conversion each parameter goes through.
struct process_parameter_quantities {
    int x, y;
};
process_parameter_quantities process_parameter_quantities_of(int process);

// Whether options is a sum of enum wetgas_process_option values.
bool is_options(int options);

// p in Pa; everything else in the units `units` selects; options of enum
// wetgas_process_option. Every output is filled, the fog outputs NaN
// without WETGAS_OPTION_FOG. Throw the library's failure with a process's
// reason or the state's, or std::invalid_argument for a process, pair or flow-kind code or options
// out of range.
process_outputs process_call(int process, caller_state in, double p, double flow, int flow_kind,
                             double x, double y, int units, int options = WETGAS_OPTION_NONE);
process_outputs coil_call(caller_state in, caller_state out, double p, double flow,
                          int flow_kind, int units, int options = WETGAS_OPTION_NONE);
process_outputs mix_call(const std::vector<caller_state>& in, const std::vector<double>& flows,
                         int flow_kind, double p, int units, int options = WETGAS_OPTION_NONE);
std::pair<process_outputs, process_outputs> recovery_call(caller_state supply, double flow,
                                                          caller_state exhaust, double flow_e,
                                                          int flow_kind, double p,
                                                          double sensible, double latent,
                                                          int units,
                                                          int options = WETGAS_OPTION_NONE);

}  // namespace wetgas::core
