#include "numerics/iteracao.h"

#include <cmath>
#include <cstdint>

#include "numerics/coef.h"
#include "numerics/coef_row.h"
#include "numerics/solver.h"
#include "runtime/arithmetic_mode.h"

namespace {

// The forward sweep in bare doubles, through the arrays' raw views, with
// each real row assembled just before its elimination and Q(i) kept in u(i).
// Row i reads u(i-1) to u(i+1) as the previous iteration left them, so Q(i-1) is stored only once row i
// has been assembled and eliminated. ae(i) is the constant fonte stored:
// writing it again would only add memory traffic to a sweep that large grids
// make memory-bound.
//
// Returns 0 when every operation gave a finite result. Otherwise it returns
// the first row whose values it did not keep, which coef must assemble
// again; u(i-1) to u(N) then still hold the estimate. It need not look at
// every value: with finite operands, a failed sum, difference or product
// leaves every later result that depends on it not finite, unless it becomes
// a divisor, and x / inf = 0. So it looks at each row's denominator d, which
// a failed aw or ap also makes not finite, at bp, and at the last row's d
// and Q: a failed P reaches the next row's d, and a failed Q, only ever
// multiplied, added to and divided by a finite d, reaches the last Q.
std::int32_t assemble_and_eliminate(ProblemState& s, const RowConstants& c, WorkArray& work) {
    const std::int32_t N = s.N;
    const RawReals u = s.u.raw(), S = s.S.raw(), aw = s.aw.raw(), ae = s.ae.raw(),
                   ap = s.ap.raw(), bp = s.bp.raw();
    const RawReals P = work.raw();
    double p = ae(1) / ap(1);
    double q = bp(1) / ap(1);
    P(1) = p;
    double west = u(1);
    double centre = u(2);
    for (std::int32_t i = 2; i <= N - 1; ++i) {
        const double east = u(i + 1);
        const AssembledRow row = assembled_row<Fast>(west, centre, east, S(i), c);
        const EliminatedRow eliminated =
            eliminated_row<Fast>(row.ap, row.aw, kEastCoefficient, row.bp, p, q);
        if (!std::isfinite(eliminated.d) || !std::isfinite(row.bp)) return i;
        aw(i) = row.aw;
        ap(i) = row.ap;
        bp(i) = row.bp;
        u(i - 1) = q;
        p = eliminated.P;
        q = eliminated.Q;
        P(i) = p;
        west = centre;
        centre = east;
    }
    const EliminatedRow last = eliminated_row<Fast>(ap(N), aw(N), ae(N), bp(N), p, q);
    if (!std::isfinite(last.d) || !std::isfinite(last.Q)) return N;
    u(N - 1) = q;
    P(N) = last.P;
    u(N) = last.Q;
    return 0;
}

}  // namespace

void iteracao(ProblemState& s) {
    if (s.N < 3) {
        // No real row to assemble.
        solver(s.N, s.ap, s.aw, s.ae, s.bp, s.u);
        return;
    }
    const RowConstants c = row_constants(s);
    WorkArray P(s.N);

    // coef assembles every row before the solver starts, so a failure of
    // the solver in one row must not be reported ahead of a failure of the
    // assembly in a later one: the fused sweep must not stop by itself.
    std::int32_t unassembled;
    {
        arithmetic_mode::GuardedRegion guarded;
        unassembled = assemble_and_eliminate(s, c, P);
    }

    // Something failed: done again as coef and the solver do it, in the
    // written order that stops at the very operation. The rows assembled
    // already are the same bits either way.
    if (unassembled != 0) {
        coef_rows(s, unassembled, s.N - 1);
        solve_rows(s.N, s.ap, s.aw, s.ae, s.bp, s.u, P);
    } else {
        back_substitution(s.N, P, s.u);
    }
}
