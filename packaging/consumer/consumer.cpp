// The same checks as consumer.c, from C++: the header's extern "C" block and
// its enumerations used as C++ names.
#include <wetgas.h>

#include <cmath>
#include <iostream>
#include <string>

int main() {
    double rh = -1.0;
    double untouched = 42.0;
    const int rc =
        wetgas_eval(WETGAS_PAIR_TDB_TWB, 30.0, 20.0, 1.01325, WETGAS_PROP_RH, WETGAS_SI, &rh);
    const int bad = wetgas_eval_str(WETGAS_PAIR_TDB_RH, 500.0, 0.5, 1.01325, "HM", WETGAS_SI,
                                    &untouched);
    const std::string version = WETGAS_VERSION_STRING;
    std::cout << version << ' ' << std::fixed;
    std::cout.precision(4);
    std::cout << rh << ' ' << bad << '\n';
    if (rc != WETGAS_OK || std::fabs(rh - 0.3971) > 5e-5) return 1;
    if (bad != WETGAS_OUT_OF_RANGE || untouched != 42.0) return 1;
    return 0;
}
