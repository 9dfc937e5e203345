// The standard atmosphere of the troposphere: pressure and temperature at an
// altitude z in metres, -500 <= z <= 10000.
#pragma once

namespace hyx {

double pz(double z);  // Pa; std::domain_error("wet_gas::pz") outside the range
double tz(double z);  // K;  std::domain_error("wet_gas::tz") outside the range

}  // namespace hyx
