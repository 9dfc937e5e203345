// Writes the coefficients of the fitted enhancement factor and of the
// inverse saturation pressure (src/formulations/enhancement_fit_coefficients.inc)
// by least squares against the library's own saturation iteration and
// saturation-pressure equations, and reports on standard error how far each
// fit lies from them on a finer grid.
//
//   fit_enhancement OUTPUT_FILE
//
// On each side of the triple point (ice from 173.15 K, liquid water to
// 373.15 K), ln f of saturated air is fitted on 201 temperatures and 21
// pressures from 0.2 to 3 bar, spaced evenly in log p, where the vapour
// pressure is at most 0.3 p, as
//     ln f = p A(t) + pv B(t) + (pv^2/p) C(t) + p^2 D(t),
// pressures in bar, t the temperature scaled to [-1, 1] on the side, A, B and
// D of degrees 6, 6 and 4, C of degree 1 over ice (pv is at most 612 Pa
// there) and 4 over water. 1000/T is fitted as a polynomial of degree 4 in
// the logarithm of the saturation pressure, scaled to [-1, 1] on the side,
// on 4001 temperatures. The normal equations are solved in long double.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "formulations/enhancement_fit.hpp"
#include "formulations/saturation_pressure.hpp"
#include "formulations/mixture.hpp"

namespace {

using namespace wetgas::core;

constexpr double p_min = enhancement_fit_p_min;
constexpr double p_max = enhancement_fit_p_max;

// Least squares by the normal equations, Gaussian elimination with partial
// pivoting in long double.
std::vector<double> least_squares(const std::vector<std::vector<double>>& rows,
                                  const std::vector<double>& values) {
    const std::size_t n = rows.front().size();
    std::vector<long double> a(n * n, 0.0L), b(n, 0.0L);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t i = 0; i < n; ++i) {
            b[i] += static_cast<long double>(rows[r][i]) * values[r];
            for (std::size_t j = 0; j < n; ++j)
                a[i * n + j] += static_cast<long double>(rows[r][i]) * rows[r][j];
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i * n + k]) > std::fabs(a[pivot * n + k])) pivot = i;
        for (std::size_t j = 0; j < n; ++j) std::swap(a[k * n + j], a[pivot * n + j]);
        std::swap(b[k], b[pivot]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const long double f = a[i * n + k] / a[k * n + k];
            for (std::size_t j = k; j < n; ++j) a[i * n + j] -= f * a[k * n + j];
            b[i] -= f * b[k];
        }
    }
    std::vector<double> c(n);
    for (std::size_t i = n; i-- > 0;) {
        long double s = b[i];
        for (std::size_t j = i + 1; j < n; ++j) s -= a[i * n + j] * c[j];
        c[i] = static_cast<double>(s / a[i * n + i]);
    }
    return c;
}

// ln f and f ps of air saturated at T and p, by the iteration.
void saturated(double T, double p, double& lnf, double& pv) {
    pv = mixture(T, p).saturation().xws * p;
    lnf = std::log(pv / saturation_pressure(T));
}

struct side {
    const char* name;
    double t_lo, t_hi;
    int degree_c;
};

struct enhancement_model {
    side s;
    std::vector<double> c;

    double centre() const { return 0.5 * (s.t_lo + s.t_hi); }
    double half_width() const { return 0.5 * (s.t_hi - s.t_lo); }
    std::vector<double> basis(double T, double p, double pv) const {
        const double t = (T - centre()) / half_width();
        const double pk = 1e-5 * p, qk = 1e-5 * pv;
        std::vector<double> b;
        const double factors[4] = {pk, qk, qk * qk / pk, pk * pk};
        const int degrees[4] = {6, 6, s.degree_c, 4};
        for (int k = 0; k < 4; ++k) {
            double power = 1.0;
            for (int i = 0; i <= degrees[k]; ++i) {
                b.push_back(factors[k] * power);
                power *= t;
            }
        }
        return b;
    }
    double value(double T, double p, double pv) const {
        const std::vector<double> b = basis(T, p, pv);
        double v = 0.0;
        for (std::size_t i = 0; i < b.size(); ++i) v += c[i] * b[i];
        return v;
    }
};

enhancement_model fit_enhancement(const side& s) {
    enhancement_model m{s, {}};
    std::vector<std::vector<double>> rows;
    std::vector<double> values;
    for (int k = 0; k <= 200; ++k) {
        double T = s.t_lo + (s.t_hi - s.t_lo) * k / 200.0;
        if (T >= s.t_hi) T = s.t_hi - 1e-6;
        for (int j = 0; j <= 20; ++j) {
            const double p = p_min * std::pow(p_max / p_min, j / 20.0);
            double lnf = 0, pv = 0;
            saturated(T, p, lnf, pv);
            if (pv > enhancement_fit_pv_max * p) continue;
            rows.push_back(m.basis(T, p, pv));
            values.push_back(lnf);
        }
    }
    m.c = least_squares(rows, values);
    double worst = 0;
    for (double T = s.t_lo + 0.37; T < s.t_hi; T += 0.93) {
        for (double p = p_min; p <= p_max; p *= 1.13) {
            double lnf = 0, pv = 0;
            saturated(T, p, lnf, pv);
            if (pv > enhancement_fit_pv_max * p) continue;
            worst = std::max(worst, std::fabs(m.value(T, p, pv) - lnf));
        }
    }
    std::fprintf(stderr, "ln f over %s: %zu points, largest deviation %.3g\n", s.name,
                 values.size(), worst);
    return m;
}

struct inverse_model {
    double centre, half_width;
    std::vector<double> c;
};

inverse_model fit_inverse(const side& s) {
    const auto at = [&s](int k, int n) {
        const double T = s.t_lo + (s.t_hi - s.t_lo) * k / n;
        return T >= s.t_hi ? s.t_hi - 1e-9 : T;
    };
    const double y_lo = saturation_pressure_log(at(0, 1)), y_hi = saturation_pressure_log(at(1, 1));
    inverse_model m{0.5 * (y_lo + y_hi), 0.5 * (y_hi - y_lo), {}};
    const auto basis = [&m](double y) {
        const double x = (y - m.centre) / m.half_width;
        std::vector<double> b;
        double power = 1.0;
        for (int i = 0; i <= 4; ++i) {
            b.push_back(power);
            power *= x;
        }
        return b;
    };
    std::vector<std::vector<double>> rows;
    std::vector<double> values;
    for (int k = 0; k <= 4000; ++k) {
        const double T = at(k, 4000);
        rows.push_back(basis(saturation_pressure_log(T)));
        values.push_back(1000.0 / T);
    }
    m.c = least_squares(rows, values);
    double worst = 0;
    for (int k = 0; k <= 20000; ++k) {
        const double T = at(k, 20000);
        const std::vector<double> b = basis(saturation_pressure_log(T));
        double v = 0.0;
        for (std::size_t i = 0; i < b.size(); ++i) v += m.c[i] * b[i];
        worst = std::max(worst, std::fabs(1000.0 / v - T));
    }
    std::fprintf(stderr, "inverse saturation pressure over %s: largest deviation %.3g K\n",
                 s.name, worst);
    return m;
}

void print_array(std::FILE* out, const char* name, const std::vector<double>& c,
                 std::size_t from, std::size_t count) {
    // Three coefficients to a line.
    std::fprintf(out, "constexpr double %s[%zu] = {", name, count);
    for (std::size_t i = 0; i < count; ++i)
        std::fprintf(out, "%s%.17g", i == 0 ? "" : i % 3 == 0 ? ",\n    " : ", ", c[from + i]);
    std::fprintf(out, "};\n");
}

void print_enhancement(std::FILE* out, const char* tag, const enhancement_model& m) {
    std::fprintf(out, "constexpr double %s_centre = %.17g;\n", tag, m.centre());
    std::fprintf(out, "constexpr double %s_half_width = %.17g;\n", tag, m.half_width());
    const std::size_t sizes[4] = {7, 7, static_cast<std::size_t>(m.s.degree_c) + 1, 5};
    const char* names[4] = {"a", "b", "c", "d"};
    std::size_t from = 0;
    for (int k = 0; k < 4; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "%s_%s", tag, names[k]);
        print_array(out, name, m.c, from, sizes[k]);
        from += sizes[k];
    }
}

void print_inverse(std::FILE* out, const char* tag, const inverse_model& m) {
    std::fprintf(out, "constexpr double %s_inverse_centre = %.17g;\n", tag, m.centre);
    std::fprintf(out, "constexpr double %s_inverse_half_width = %.17g;\n", tag, m.half_width);
    char name[32];
    std::snprintf(name, sizeof name, "%s_inverse", tag);
    print_array(out, name, m.c, 0, m.c.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fit_enhancement OUTPUT_FILE\n");
        return 2;
    }
    const side ice{"ice", enhancement_fit_t_min, triple_point_temperature, 1};
    const side liquid{"liquid water", triple_point_temperature, enhancement_fit_t_max, 4};
    const enhancement_model ice_fit = fit_enhancement(ice);
    const enhancement_model liquid_fit = fit_enhancement(liquid);
    const inverse_model ice_inverse = fit_inverse(ice);
    const inverse_model liquid_inverse = fit_inverse(liquid);
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Written by tools/fit_enhancement.cpp (build target enhancement_fit); do not\n"
                 "// edit. ln f of saturated air over ice and over liquid water, then 1000/T as\n"
                 "// a polynomial in the scaled logarithm of the saturation pressure.\n");
    print_enhancement(out, "ice", ice_fit);
    print_enhancement(out, "liquid", liquid_fit);
    std::fprintf(out, "constexpr double triple_point_log_pressure = %.17g;  // ln Pa\n",
                 saturation_pressure_log(triple_point_temperature));
    print_inverse(out, "ice", ice_inverse);
    print_inverse(out, "liquid", liquid_inverse);
    return std::fclose(out) == 0 ? 0 : 1;
}
