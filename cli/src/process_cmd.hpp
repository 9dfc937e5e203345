// wetgas process: air followed through equipment (mixing, heating, coils,
// humidifiers, evaporative coolers, fans, heat recovery), through the
// library's process calls, with the loads and flows an engineer sizes with.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "inputs.hpp"

namespace wetgas_command {

// A state as written on the command line, "tdb=30,rh=40%": two input
// quantities of the pairs, separated by commas. Throws input_error
// with a sentence naming `label` when it is not two known quantities.
request state_spec_request(const std::string& body, const std::string& label,
                           const pressure_input& pressure, int units);

// What was asked, as typed (numbers as text, parsed here).
struct process_args {
    std::string kind;  // mix, heat, coil, steam, spray, evaporative, fan, recovery
    int units = 0;
    pressure_input pressure;
    wetgas_command::datum datum = wetgas_command::datum::library;  // of enthalpies given and shown
    std::vector<std::string> in;     // entering states
    std::vector<std::string> flows;  // one per entering state, or none
    bool volume = false;             // flows are volume flows
    std::optional<std::string> out;  // a coil's leaving state
    std::optional<std::string> tdb, heat, load, adp, bypass, surface, contact, steam_t, steam_h,
        w, effectiveness, rh, dp, efficiency, exhaust, exhaust_flow, sensible, latent;
    bool fog = false;  // leaving air beyond saturation leaves as fog instead of refused
    bool json = false;
};

// The processes the command knows, with what each needs, for the help.
const char* process_kinds_help();

// Runs the process: the report goes to out, a message to err; returns the
// exit status (0 done, 1 the process or a state could not be computed, 2
// the command line does not describe a process).
int run_process(const process_args& args, std::string& out, std::string& err);

}  // namespace wetgas_command
