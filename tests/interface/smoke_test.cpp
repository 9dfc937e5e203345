/*
 * Checks one library constant for exact equality.
 */
#include <gtest/gtest.h>
#include "wetgas.h"
// Starting v at 0 exposes an unwritten output.
TEST(Smoke, Const) { double v = 0; EXPECT_EQ(wetgas_const(0, 0, &v), 0); EXPECT_EQ(v, 18.01528); }
