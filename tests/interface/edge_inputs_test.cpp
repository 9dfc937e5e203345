// The table of edge inputs through the exports of the library itself; the
// Windows tests run the same table through wetgas.dll.
#include "interface/edge_cases.hpp"

namespace {

TEST(EdgeInputs, EachGivesItsCodeAndAnswer) {
    const wetgas_edges::functions f{wetgas_eval,      wetgas_eval_str,   wetgas_const,
                                    wetgas_pz,        wetgas_tz,         wetgas_pair_count,
                                    wetgas_pair_inputs, wetgas_last_reason};
    wetgas_edges::check_all(f);
}

}  // namespace
