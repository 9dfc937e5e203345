// Transport properties: water substance (IAPWS 1985 viscosity and thermal
// conductivity), saturated-vapour density (IAPWS 1992), dry air (Lemmon and
// Jacobsen 2004), Wilke's mixing rule and the vapour-air diffusivity.
// T in K, mass density kg/m3, molar density mol/dm3, p in Pa; results in
// Pa s, W/(m K), kg/m3, m2/s.
#pragma once

namespace wetgas::core {

double water_viscosity(double T, double rho);
double water_conductivity(double T, double rho);
double saturated_vapour_density(double T);
// Viscosity (Pa s) and conductivity (W/(m K)) of dry air at molar density rho.
void air_transport(double T, double rho, double& eta, double& lambda);
// Mixture value of air and vapour values ya, yv with Wilke factors from the
// viscosities mua, muv; vapour mole fraction xw strictly between 0 and 1.
double wilke_mix(double xw, double mua, double muv, double ya, double yv);
double vapour_air_diffusivity(double T, double p);

}  // namespace wetgas::core
