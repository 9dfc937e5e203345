/* A few properties of air at 30 degC dry bulb and 20 degC wet bulb at
 * standard sea-level pressure, through the C interface. */
#include <stdio.h>

#include "wetgas.h"

int main(void) {
    const char* names[] = {"TDB", "TWB", "TDEW", "RH", "W", "HM", "VM", "RHO"};
    for (unsigned i = 0; i < sizeof names / sizeof names[0]; ++i) {
        double value = 0.0;
        int rc = wetgas_eval_str(WETGAS_PAIR_TDB_TWB, 30.0, 20.0, 1.01325, names[i], WETGAS_SI,
                                 &value);
        if (rc == WETGAS_OK)
            printf("%-5s %14.6f\n", names[i], value);
        else
            printf("%-5s failed with result %d\n", names[i], rc);
    }
    return 0;
}
