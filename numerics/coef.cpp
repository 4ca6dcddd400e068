/*
 * coef hands rows 2 to N-1 to coef_rows, which assembles each from u(i-1), u(i), u(i+1) and S(i)
 * under the Stopping policy.
 */
#include "numerics/coef.h"

#include "numerics/coef_row.h"

void coef(ProblemState& s) { coef_rows(s, 2, s.N - 1); }

void coef_rows(ProblemState& s, std::int32_t first, std::int32_t last) {
    // With N below 3 the range is empty and no row is written.
    if (first > last) return;
    const RowConstants c = row_constants(s);
    for (std::int32_t i = first; i <= last; ++i) {
        const AssembledRow row = assembled_row<Stopping>(s.u(i - 1), s.u(i), s.u(i + 1), s.S(i), c);
        s.aw(i) = row.aw;
        s.ae(i) = kEastCoefficient;
        s.ap(i) = row.ap;
        s.bp(i) = row.bp;
    }
}
