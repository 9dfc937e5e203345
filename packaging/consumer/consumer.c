/* Prints the version it was compiled against, then evaluates a state and a
 * failure; exits 0 only when both give the documented answers. */
#include <math.h>
#include <stdio.h>

#include <wetgas.h>

int main(void) {
    double rh = -1.0;
    double untouched = 42.0;
    /* 30 degC dry bulb, 20 degC wet bulb, 1.01325 bar: RH 0.3971 */
    int rc = wetgas_eval(WETGAS_PAIR_TDB_TWB, 30.0, 20.0, 1.01325, WETGAS_PROP_RH, WETGAS_SI, &rh);
    int bad = wetgas_eval(WETGAS_PAIR_TDB_RH, 500.0, 0.5, 1.01325, WETGAS_PROP_HM, WETGAS_SI,
                          &untouched);
    printf("%s %.4f %d\n", WETGAS_VERSION_STRING, rh, bad);
    if (rc != WETGAS_OK || fabs(rh - 0.3971) > 5e-5) return 1;
    if (bad != WETGAS_OUT_OF_RANGE || untouched != 42.0) return 1;
    return 0;
}
