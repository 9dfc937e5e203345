// Transport properties of water substance, dry air and humid air.
//
// Integer powers are formed by repeated multiplication and fractional ones
// with pow; polynomials are nested from the highest power. The results are
// compared bit for bit, so the order of the operations below is deliberate.
#include "formulations/transport.hpp"

#include <cmath>

namespace wetgas::core {

namespace {

// x^n for n >= 0 by repeated multiplication, left to right.
double integer_power(double x, int n) {
    double r = 1.0;
    for (int k = 0; k < n; ++k) r *= x;
    return r;
}

// --- Water viscosity: IAPWS 1985 (revised 2003), critical enhancement 1 ---
constexpr double visc_t_ref = 647.226;      // K
constexpr double visc_rho_ref = 317.763;    // kg/m3
constexpr double visc_mu_ref = 5.5071e-05;  // Pa s
constexpr double visc_h0 = 1.0;
constexpr double visc_h1 = 0.978197;
constexpr double visc_h2 = 0.579829;
constexpr double visc_h3 = -0.202354;
// Residual coefficients Hij; row j holds H0j..H5j (i is the power of
// 1/Tr - 1, j that of rho_r - 1). The zeros are summed like the others.
constexpr double visc_h[7][6] = {
    {0.5132047, 0.3205656, 0.0, 0.0, -0.7782567, 0.1885447},
    {0.2151778, 0.7317883, 1.241044, 1.476783, 0.0, 0.0},
    {-0.2818107, -1.070786, -1.263184, 0.0, 0.0, 0.0},
    {0.1778064, 0.460504, 0.2340379, -0.4924179, 0.0, 0.0},
    {-0.0417661, 0.0, 0.0, 0.1600435, 0.0, 0.0},
    {0.0, -0.01578386, 0.0, 0.0, 0.0, 0.0},
    {0.0, 0.0, 0.0, -0.003629481, 0.0, 0.0},
};

// --- Water conductivity: IAPWS 1985 (revised 1998), industrial equation ---
constexpr double cond_t_ref = 647.26;  // K
constexpr double cond_rho_ref = 317.7; // kg/m3
constexpr double cond_a0 = 0.0102811;
constexpr double cond_a1 = 0.0299621;
constexpr double cond_a2 = 0.0156146;
constexpr double cond_a3 = -0.00422464;
constexpr double cond_b0 = -0.39707;
constexpr double cond_b1 = 0.400302;
constexpr double cond_b2 = 1.06;
constexpr double cond_bb1 = -0.171587;
constexpr double cond_bb2 = 2.39219;
constexpr double cond_d1 = 0.0701309;
constexpr double cond_d2 = 0.011852;
constexpr double cond_d3 = 0.00169937;
constexpr double cond_d4 = -1.02;
constexpr double cond_c1 = 0.642857;
constexpr double cond_c2 = -4.11717;
constexpr double cond_c3 = -6.17937;
constexpr double cond_c4 = 0.00308976;
constexpr double cond_c5 = 0.0822994;
constexpr double cond_c6 = 10.0932;

// --- Saturated vapour density: IAPWS 1992 supplementary release ---
constexpr double crit_t = 647.096;  // K
constexpr double crit_rho = 322.0;  // kg/m3
// Above this reduced temperature the near-critical power law is used.
constexpr double satv_theta_switch = 0.9999982476;
constexpr double satv_near_crit_a = 1.293771;
constexpr double satv_near_crit_beta = 0.326;
constexpr double satv_c1 = -2.0315024;
constexpr double satv_c2 = -2.6830294;
constexpr double satv_c3 = -5.38626492;
constexpr double satv_c4 = -17.2991605;
constexpr double satv_c5 = -44.7586581;
constexpr double satv_c6 = -63.9201063;
// Exponents 2/6, 4/6, 8/6, 18/6, 37/6, 71/6 as stored doubles.
constexpr double satv_e1 = 0.3333333333333333;
constexpr double satv_e2 = 0.6666666666666666;
constexpr double satv_e3 = 1.3333333333333333;
constexpr double satv_e4 = 3.0;
constexpr double satv_e5 = 6.166666666666667;
constexpr double satv_e6 = 11.833333333333334;

// --- Dry air: Lemmon and Jacobsen (2004) ---
constexpr double air_t_crit = 132.6312;    // K, reducing temperature
constexpr double air_rho_crit = 10.4477;   // mol/dm3, reducing density
constexpr double air_eps_k = 103.3;        // K, Lennard-Jones energy
constexpr double air_sigma2 = 0.1296;      // nm2, square of sigma = 0.360 nm
constexpr double air_molar_mass = 28.9586; // g/mol, of the air model
constexpr double air_eta0_const = 0.0266958;
// Collision integral ln(Omega) = sum b_i ln(T*)^i.
constexpr double air_b0 = 0.431;
constexpr double air_b1 = -0.4623;
constexpr double air_b2 = 0.08406;
constexpr double air_b3 = 0.005341;
constexpr double air_b4 = -0.00331;
// Dilute-gas conductivity.
constexpr double air_k_n1 = 1.308;
constexpr double air_k_n2 = 1.405;
constexpr double air_k_t2 = -1.1;
constexpr double air_k_n3 = -1.036;
constexpr double air_k_t3 = -0.3;

// Residual terms N tau^t delta^d exp(-gamma delta^l), gamma = 0 for l = 0.
constexpr int air_visc_rows = 5;
constexpr double air_visc_n[air_visc_rows] = {10.72, 1.122, 0.002019, -8.876, -0.02916};
constexpr double air_visc_t[air_visc_rows] = {0.2, 0.05, 2.4, 0.6, 3.6};
constexpr int air_visc_d[air_visc_rows] = {1, 4, 9, 1, 8};
constexpr int air_visc_l[air_visc_rows] = {0, 0, 0, 1, 1};

constexpr int air_cond_rows = 6;
constexpr double air_cond_n[air_cond_rows] = {8.743, 14.76, -16.62, 3.793, -6.142, -0.3778};
constexpr double air_cond_t[air_cond_rows] = {0.1, 0.0, 0.5, 2.7, 0.3, 1.3};
constexpr int air_cond_d[air_cond_rows] = {1, 2, 3, 7, 7, 11};
constexpr int air_cond_l[air_cond_rows] = {0, 0, 2, 2, 2, 2};

// The factors that do not vary from row to row are not evaluated again:
// exp(-delta^l) is the same for every row of one l, a row with gamma = 0
// has exp(-0) = 1 and one with t = 0 has tau^0 = 1, both exactly, so the
// products are the same to the last bit.
double residual_sum(int rows, const double* n, const double* t, const int* d, const int* l,
                    double tau, double delta) {
    double sum = 0.0;
    int l_done = 0;          // l of the exponential at hand (0: none yet)
    double e_done = 1.0;     // exp(-delta^l_done)
    for (int k = 0; k < rows; ++k) {
        double e = 1.0;
        if (l[k] != 0) {
            if (l[k] != l_done) {
                const double gamma = 1.0;
                l_done = l[k];
                e_done = std::exp(-gamma * integer_power(delta, l[k]));
            }
            e = e_done;
        }
        const double tau_t = t[k] == 0.0 ? 1.0 : std::pow(tau, t[k]);
        sum += n[k] * tau_t * integer_power(delta, d[k]) * e;
    }
    return sum;
}

// --- Wilke (1950) factors for Ma = 28.9645 and Mv = 18.01528 kg/kmol ---
constexpr double wilke_ma_mv_quarter = 1.126046318;   // (Ma/Mv)^(1/4)
constexpr double wilke_va_denominator = 0.2776083566; // (8 (1 + Mv/Ma))^(-1/2)
constexpr double wilke_mv_ma_quarter = 0.8880629367;  // (Mv/Ma)^(1/4)
constexpr double wilke_av_denominator = 0.2189374348; // (8 (1 + Ma/Mv))^(-1/2)

// --- Diffusion of water vapour in air ---
constexpr double diff_low_coefficient = 0.00010491143;  // m2 Pa/(s K^1.774)
constexpr double diff_low_exponent = 1.774;
constexpr double diff_high_coefficient = 0.0008052375;  // m2 Pa/(s K^1.5)
constexpr double diff_high_exponent = 2.5;
constexpr double diff_high_offset = 190.0;              // K
constexpr double diff_switch_celsius = 80.0;            // degC; the branches meet here

}  // namespace

double water_viscosity(double T, double rho) {
    const double tr = T / visc_t_ref;
    const double rr = rho / visc_rho_ref;
    const double mu0 =
        std::sqrt(tr) / (((visc_h3 / tr + visc_h2) / tr + visc_h1) / tr + visc_h0);
    const double a = 1.0 / tr - 1.0;
    const double b = rr - 1.0;
    double s = 0.0;
    double ai = 1.0;  // a^i
    for (int i = 0; i < 6; ++i) {
        double inner = 0.0;
        double bj = 1.0;  // b^j
        for (int j = 0; j < 7; ++j) {
            inner += visc_h[j][i] * bj;
            bj *= b;
        }
        s += ai * inner;
        ai *= a;
    }
    return visc_mu_ref * mu0 * std::exp(rr * s);
}

double water_conductivity(double T, double rho) {
    const double tr = T / cond_t_ref;
    const double rr = rho / cond_rho_ref;
    const double lambda0 =
        std::sqrt(tr) * (((cond_a3 * tr + cond_a2) * tr + cond_a1) * tr + cond_a0);
    const double shifted = rr + cond_bb2;
    const double lambda1 =
        cond_b0 + cond_b1 * rr + cond_b2 * std::exp(cond_bb1 * (shifted * shifted));
    const double dt = std::fabs(tr - 1.0) + cond_c4;
    const double dt06 = std::pow(dt, 0.6);
    const double q = 2.0 + cond_c5 / dt06;
    // Above the reference temperature the critical term falls off as 1/dT.
    const double s = tr >= 1.0 ? 1.0 / dt : cond_c6 / dt06;
    const double dlambda =
        (cond_d1 / integer_power(tr, 10) + cond_d2) * std::pow(rr, 1.8) *
            std::exp(cond_c1 * (1.0 - std::pow(rr, 2.8))) +
        cond_d3 * s * std::pow(rr, q) * std::exp((q / (1.0 + q)) * (1.0 - std::pow(rr, 1.0 + q))) +
        cond_d4 * std::exp(cond_c2 * std::pow(tr, 1.5) + cond_c3 / integer_power(rr, 5));
    return lambda0 + lambda1 + dlambda;
}

double saturated_vapour_density(double T) {
    const double theta = T / crit_t;
    const double tau = 1.0 - theta;
    if (theta > satv_theta_switch) {
        return crit_rho * (1.0 - satv_near_crit_a * std::pow(tau, satv_near_crit_beta));
    }
    return crit_rho * std::exp(satv_c1 * std::pow(tau, satv_e1) + satv_c2 * std::pow(tau, satv_e2) +
                               satv_c3 * std::pow(tau, satv_e3) + satv_c4 * std::pow(tau, satv_e4) +
                               satv_c5 * std::pow(tau, satv_e5) + satv_c6 * std::pow(tau, satv_e6));
}

void air_transport(double T, double rho, double& eta, double& lambda) {
    const double delta = rho / air_rho_crit;
    const double tau = air_t_crit / T;
    const double L = std::log(T / air_eps_k);
    const double omega = std::exp((((air_b4 * L + air_b3) * L + air_b2) * L + air_b1) * L + air_b0);
    // Dilute gas, micro Pa s.
    const double eta0 = air_eta0_const * std::sqrt(air_molar_mass * T) / (air_sigma2 * omega);
    const double eta_r = residual_sum(air_visc_rows, air_visc_n, air_visc_t, air_visc_d,
                                      air_visc_l, tau, delta);
    eta = (eta0 + eta_r) * 1e-06;
    // Dilute gas, mW/(m K).
    const double lambda0 =
        air_k_n1 * eta0 + air_k_n2 * std::pow(tau, air_k_t2) + air_k_n3 * std::pow(tau, air_k_t3);
    const double lambda_r = residual_sum(air_cond_rows, air_cond_n, air_cond_t, air_cond_d,
                                         air_cond_l, tau, delta);
    lambda = (lambda0 + lambda_r) * 0.001;
}

double wilke_mix(double xw, double mua, double muv, double ya, double yv) {
    const double xa = 1.0 - xw;
    const double fva = 1.0 + wilke_ma_mv_quarter * std::sqrt(muv / mua);
    const double phi_va = (fva * fva) * wilke_va_denominator;
    const double fav = 1.0 + wilke_mv_ma_quarter * std::sqrt(mua / muv);
    const double phi_av = (fav * fav) * wilke_av_denominator;
    return ya / (1.0 + (xw / xa) * phi_av) + yv / (1.0 + (xa / xw) * phi_va);
}

double vapour_air_diffusivity(double T, double p) {
    if (T - 273.15 < diff_switch_celsius) {
        return diff_low_coefficient * std::pow(T, diff_low_exponent) / p;
    }
    return diff_high_coefficient * std::pow(T, diff_high_exponent) / (p * (T + diff_high_offset));
}

}  // namespace wetgas::core
