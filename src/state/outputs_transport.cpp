// Transport outputs of the humid-air state: viscosities, thermal
// conductivities and Prandtl numbers of dry air, humid air, liquid water and
// saturated vapour; the diffusivity of vapour in air and the Schmidt number.
// Each accessor picks the density at which its correlation is evaluated and
// applies the range checks that the correlation itself does not.
#include <cmath>
#include <stdexcept>

#include "formulations/condensed_water.hpp"
#include "formulations/saturation_pressure.hpp"
#include "formulations/transport.hpp"
#include "formulations/mixture.hpp"
#include "state/wet_gas.hpp"

namespace wetgas::core {

namespace {

// At or below this dry-air mole fraction the mixture volume VM is a molar
// volume, m3/kmol, rather than a volume per kg of dry air.
constexpr double air_absent = 1e-8;

}  // namespace

// Dry air at the state's temperature and total pressure, whatever its
// humidity; the mixture's constructor applies the water_range, virial_t and
// virial_p checks.
void wet_gas::dry_air_transport(double& eta, double& lambda) const {
    if (!dry_air_held_) {
        const double v = gas().air_molar_volume();  // cm3/mol
        const double rho = 1000.0 / v;               // mol/dm3
        double e = 0, l = 0;
        air_transport(t_dry, rho, e, l);
        dry_air_eta_ = e;
        dry_air_lambda_ = l;
        dry_air_held_ = true;
    }
    eta = dry_air_eta_;
    lambda = dry_air_lambda_;
}

namespace {

// Liquid water at saturation, kg/m3; through the specific volume, as the
// condensed-water outputs form it. The density fit has a pole at 211.41 K
// and is negative from there to 212.83 K (supercooled water near -61 degC),
// where the correlations would give NaN: that is outside the water range.
double liquid_water_density(double T) {
    const double vl = 1.0 / liquid_density(T);
    const double rho = 1.0 / vl;
    if (!(rho > 0.0 && std::isfinite(rho))) throw failure(WETGAS_REASON_WATER_RANGE, "water");
    return rho;
}


}  // namespace

double wet_gas::mua() const {
    check_valid();
    double eta = 0, lambda = 0;
    dry_air_transport(eta, lambda);
    return eta;
}

double wet_gas::ka() const {
    check_valid();
    double eta = 0, lambda = 0;
    dry_air_transport(eta, lambda);
    return lambda;
}

double wet_gas::muw() const {
    check_valid();
    require_water_range(t_dry);
    // Supercooled liquid below the triple point (there is no ice branch for
    // a viscosity), down to the homogeneous nucleation limit.
    require_liquid_range(t_dry);
    return water_viscosity(t_dry, liquid_water_density(t_dry));
}

double wet_gas::kw() const {
    check_valid();
    require_water_range(t_dry);
    require_liquid_range(t_dry);
    return water_conductivity(t_dry, liquid_water_density(t_dry));
}

double wet_gas::mug() const {
    check_valid();
    require_water_range(t_dry);
    if (!vapour_viscosity_held_) {
        // Vapour saturated over ice below the triple point, over liquid above.
        vapour_viscosity_ = water_viscosity(t_dry, 1.0 / saturated_vapour_volume(t_dry));
        vapour_viscosity_held_ = true;
    }
    return vapour_viscosity_;
}

double wet_gas::kg() const {
    check_valid();
    require_water_range(t_dry);
    if (!vapour_conductivity_held_) {
        // The saturation-density equation, not the virial volume used by mug.
        vapour_conductivity_ = water_conductivity(t_dry, saturated_vapour_density(t_dry));
        vapour_conductivity_held_ = true;
    }
    return vapour_conductivity_;
}

// Wilke's rule needs both components present; at either end the pure value
// is returned and the absent component's range checks are not applied.
double wet_gas::mum() const {
    check_valid();
    const double xa = 1.0 - x_water;
    if (x_water == 0.0) return mua();
    if (xa == 0.0) return mug();
    const double mu_a = mua();
    const double mu_v = mug();
    return wilke_mix(x_water, mu_a, mu_v, mu_a, mu_v);
}

namespace {

// Viscosity and conductivity of the state's mixture by Wilke's rule, the
// conductivities mixed with the factors formed from the viscosities. The
// correlation of dry air gives its viscosity and conductivity together and
// is evaluated once for both; the checks run in the order of mua, mug, ka
// and kg. At either end the pure values.
void mixture_transport(const wet_gas& state, double& mu, double& k) {
    const double xw = state.xw();
    const double xa = 1.0 - xw;
    if (xw == 0.0) {
        state.dry_air_transport(mu, k);
        return;
    }
    if (xa == 0.0) {
        mu = state.mug();
        k = state.kg();
        return;
    }
    double mu_a = 0, k_a = 0;
    state.dry_air_transport(mu_a, k_a);
    const double mu_v = state.mug();
    const double k_v = state.kg();
    mu = wilke_mix(xw, mu_a, mu_v, mu_a, mu_v);
    k = wilke_mix(xw, mu_a, mu_v, k_a, k_v);
}

}  // namespace

double wet_gas::km() const {
    check_valid();
    const double xa = 1.0 - x_water;
    if (x_water == 0.0) return ka();
    if (xa == 0.0) return kg();
    double mu_a = 0, k_a = 0;
    dry_air_transport(mu_a, k_a);
    const double mu_v = mug();
    const double k_v = kg();
    return wilke_mix(x_water, mu_a, mu_v, k_a, k_v);
}

// Prandtl numbers cp mu / k, with cp in kJ/(kg K) turned into J/(kg K)
// before the product.
double wet_gas::pra() const {
    const double cp = cpa();
    double mu = 0, k = 0;
    dry_air_transport(mu, k);
    return 1000.0 * cp * mu / k;
}

double wet_gas::prw() const {
    check_valid();
    const double cp = cpw();
    const double mu = muw();
    return 1000.0 * cp * mu / kw();
}

double wet_gas::prg() const {
    check_valid();
    const double cp = cpg();
    const double mu = mug();
    return 1000.0 * cp * mu / kg();
}

double wet_gas::prm() const {
    check_valid();
    const double W = humidity_ratio(x_water);
    // Heat capacity per kg of humid air. For pure vapour the guard above
    // makes W = 0, and CPM / (1 + W) would then be the heat capacity of dry
    // air; the limit of (cpa + W cpg) / (1 + W) as the air vanishes is cpg,
    // which makes this Prandtl number meet prg at that end as mum and km
    // meet mug and kg.
    const double cp = 1.0 - x_water == 0.0 ? cpg() : cpm() / (1.0 + W);
    double mu = 0, k = 0;
    mixture_transport(*this, mu, k);
    return 1000.0 * cp * mu / k;
}

double wet_gas::daw() const {
    check_valid();
    // The diffusivity varies as 1/p: at zero pressure, or one so small that
    // the quotient overflows, there is no finite value to return.
    const double d = vapour_air_diffusivity(t_dry, p_total);
    if (!std::isfinite(d)) throw failure(WETGAS_REASON_NO_FINITE_VALUE, "wet_gas::daw");
    return d;
}

double wet_gas::scm() const {
    check_valid();
    // Density of humid air, kg/m3, exactly as the RHO output forms it from
    // the volume per kg of dry air. Where that volume is molar (air all but
    // absent), (1 + W)/VM would be a molar density, smaller by the molar
    // mass; the mass density is then the mixture's molar mass over VM.
    const double xa = 1.0 - x_water;
    const double rho_m = xa > air_absent
                             ? rho()
                             : (x_water * molar_mass_water + xa * molar_mass_air) / vm();
    const double mu = mum();
    return mu / (daw() * rho_m);
}

}  // namespace wetgas::core
