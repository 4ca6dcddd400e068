// The formulas of one real row, shared by coef and by the iteration sweep so
// that both give the same bits.
#pragma once

#include "numerics/evaluation_policy.h"
#include "runtime/math_functions.h"
#include "state/problem_state.h"

// The values of a call that no row changes.
struct RowConstants {
    double dx;
    double dx2;  // dx ** 2.0
    double Re;
    double beta;
};

inline RowConstants row_constants(const ProblemState& s) {
    return {s.dx, math_square(s.dx), s.Re, s.beta};
}

// aw, ap and bp of a row; its ae is the constant kEastCoefficient.
struct AssembledRow {
    double aw;
    double ap;
    double bp;
};

inline constexpr double kEastCoefficient = 2.0;

// uw, uc, ue: u(i-1), u(i), u(i+1); S: the row's source term. In the written
// order the row starts after everything before it, its squares come where
// they are written and its last operation comes before anything after it.
template <typename Policy>
inline AssembledRow assembled_row(typename Policy::Number uw, typename Policy::Number uc,
                                  typename Policy::Number ue, typename Policy::Number S,
                                  const RowConstants& c) {
    using Number = typename Policy::Number;
    Policy::in_order(uw, uc, ue);
    AssembledRow row;
    row.aw = ((uw + uc) * c.dx) * c.Re + 2.0;
    row.ap = ((ue + uc) * c.dx) * c.Re + 4.0;
    Policy::in_order(row.aw, row.ap, uc);
    Number twice_centre = Policy::square(uc) * 2.0;
    Policy::in_order(twice_centre, uw);
    Number less_west = twice_centre - Policy::square(uw);
    Policy::in_order(less_west, ue);
    const Number less_east = less_west - Policy::square(ue);
    row.bp = (((less_east * c.dx) * c.beta) * c.Re) * 0.5 + ((c.dx2 * S) * 2.0);
    Policy::in_order(row.bp);
    return row;
}
