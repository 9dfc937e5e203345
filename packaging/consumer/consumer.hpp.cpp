// The checks of consumer.c through the C++ interface of wetgas.hpp: a state,
// a failure as wetgas::error naming its input, the catalogue and a batch.
#include <wetgas.hpp>

#include <cmath>
#include <iostream>
#include <vector>

int main() {
    const wetgas::state air(wetgas::pair::tdb_twb, 30.0, 20.0, 1.01325);
    const double rh = air.get(wetgas::property::rh);
    int bad = 0;
    try {
        wetgas::state hot(wetgas::pair::tdb_rh, 500.0, 0.5, 1.01325);
    } catch (const wetgas::error& e) {
        bad = static_cast<int>(e.result());
        if (e.failure().input != wetgas::input::a || e.failure().upper != 372) return 1;
    }
    const wetgas::batch_result r = wetgas::eval_batch(
        wetgas::pair::tdb_twb, std::vector<double>{30.0}, std::vector<double>{20.0},
        std::vector<double>{1.01325}, {wetgas::property::rh});
    std::cout << WETGAS_VERSION_STRING << ' ' << std::fixed;
    std::cout.precision(4);
    std::cout << rh << ' ' << bad << '\n';
    if (std::fabs(rh - 0.3971) > 5e-5 || r.value(0, 0) != rh) return 1;
    if (bad != WETGAS_OUT_OF_RANGE || wetgas::unit(wetgas::property::hm) != "kJ/kg") return 1;
    return 0;
}
