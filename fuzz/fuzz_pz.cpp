// wetgas_pz with arbitrary altitudes, unit flags and incoming MXCSR.
#include <cstddef>
#include <cstdint>

#include "fuzz_altitude.hpp"

namespace {
fuzz::slowest_call slowest("fuzz_pz");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::fuzz_altitude(data, size, wetgas_pz, "wetgas_pz", slowest);
}
