/*
 * Solves the tridiagonal rows in two passes. The forward sweep leaves the multipliers P in the
 * work array and the constant terms Q in u. Back substitution then turns u into the solution.
 */
#include "numerics/solver.h"

void solver(std::int32_t N, const RealArray& ap, const RealArray& aw, const RealArray& ae,
            const RealArray& bp, RealArray& u) {
    WorkArray P(N);
    solve_rows(N, ap, aw, ae, bp, u, P);
}

void solve_rows(std::int32_t N, const RealArray& ap, const RealArray& aw, const RealArray& ae,
                const RealArray& bp, RealArray& u, WorkArray& P) {
    // Row 1 has no west neighbour, so P(1) and Q(1) are plain quotients; P(1) passes through
    // Stopping's in_order first.
    Real first_P = ae(1) / ap(1);
    Stopping::in_order(first_P);
    P(1) = first_P;
    u(1) = bp(1) / ap(1);
    for (std::int32_t i = 2; i <= N; ++i) {
        // Here u(i - 1) still holds Q(i - 1), not a solution value.
        const EliminatedRow row = eliminated_row<Stopping>(ap(i), aw(i), ae(i), bp(i), P(i - 1), u(i - 1));
        P(i) = row.P;
        u(i) = row.Q;
    }
    back_substitution(N, P, u);
}
