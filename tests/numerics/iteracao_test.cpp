#include "numerics/iteracao.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "numerics/analitica.h"
#include "numerics/coef.h"
#include "numerics/contorno.h"
#include "numerics/fonte.h"
#include "numerics/malha.h"
#include "numerics/solver.h"
#include "runtime/arithmetic_mode.h"
#include "tests/numerics/problem_fixture.h"
#include "tests/support/expected_end.h"
#include "tests/support/subprocess.h"

namespace {

// A state as the run has it before its first iteration, source terms included.
ProblemState before_the_iterations(std::int32_t N, double Re, double beta) {
    ProblemState s = make_state(N, Re, beta);
    malha(s);
    analitica(s);
    for (std::int32_t i = 1; i <= N; ++i) s.u(i) = s.ua(i);
    contorno(s);
    fonte(s);
    return s;
}

void coef_then_solver(ProblemState& s) {
    coef(s);
    solver(s.N, s.ap, s.aw, s.ae, s.bp, s.u);
}

std::uint64_t bits(double value) { return std::bit_cast<std::uint64_t>(value); }

void expect_same_bits(const RealArray& fused, const RealArray& separate, const char* name, int it) {
    for (std::int32_t i = 1; i <= fused.size(); ++i) {
        ASSERT_EQ(bits(fused(i)), bits(separate(i))) << name << "(" << i << ") in iteration " << it;
    }
}

struct RunCase {
    std::int32_t N;
    double Re;
    double beta;
    int iterations;
};

TEST(Iteracao, GivesTheBitsOfCoefThenSolver) {
    const RunCase cases[] = {
        {1, 1.0, 0.5, 3},       // no real row: the solver alone
        {3, 1.0, 1.0, 5},       // one real row
        {4, 10.0, 0.5, 5},
        {52, 10.0, 0.5, 50},    // the shipped example
        {101, -40.0, 1.0, 30},  // negative velocities of the estimate
        {200, 100.0, 0.0, 40},
        {33, 5.0, 7.5, 60},     // a blend that grows the solution fast
        {1002, 349.4, 0.5, 3},  // source terms from the wide-exponent window
    };
    for (const RunCase& c : cases) {
        ProblemState fused = before_the_iterations(c.N, c.Re, c.beta);
        ProblemState separate = before_the_iterations(c.N, c.Re, c.beta);
        for (int it = 1; it <= c.iterations; ++it) {
            iteracao(fused);
            coef_then_solver(separate);
            expect_same_bits(fused.aw, separate.aw, "aw", it);
            expect_same_bits(fused.ae, separate.ae, "ae", it);
            expect_same_bits(fused.ap, separate.ap, "ap", it);
            expect_same_bits(fused.bp, separate.bp, "bp", it);
            expect_same_bits(fused.u, separate.u, "u", it);
        }
    }
}

// u(i) for i = 1 to N set by hand, N = 6, Re = 1, dx = 0.25. With u(2) = -12
// and its neighbours 0, row 2 gets ap = 1 and aw = -1, and since P(1) = -1 the
// elimination divides by d = 1 - (-1)(-1) = 0: the solver's stop, unless the
// assembly of a later row stops first, as coef assembles every row before
// the solver starts.
struct StopCase {
    const char* what;
    std::vector<double> u;
    std::string frame;
};

// Runs `step` on a copy of `s` in a child: the failure frame, or on success
// the bits of everything an iteration writes.
ChildResult outcome(const ProblemState& s, void (*step)(ProblemState&)) {
    return run_in_child([&] {
        start_up_floating_point();
        ProblemState copy = make_state(s.N, s.Re, s.beta);
        for (std::int32_t i = 1; i <= s.N; ++i) {
            copy.u(i) = s.u(i);
            copy.S(i) = s.S(i);
            copy.aw(i) = s.aw(i);
            copy.ae(i) = s.ae(i);
            copy.ap(i) = s.ap(i);
            copy.bp(i) = s.bp(i);
        }
        step(copy);
        std::string bits_text;
        for (const RealArray* array : {&copy.u, &copy.aw, &copy.ae, &copy.ap, &copy.bp}) {
            for (std::int32_t i = 1; i <= copy.N; ++i) {
                char text[24];
                std::snprintf(text, sizeof text, "%016llx ",
                              static_cast<unsigned long long>(bits((*array)(i))));
                bits_text += text;
            }
        }
        std::fputs(bits_text.c_str(), stderr);
    });
}

TEST(Iteracao, StopsWhereCoefThenSolverStop) {
    const std::string divide = math_frame("6103", "floating-point error: divide by zero");
    const std::string power = math_frame("6203", "**: OVERFLOW error");
    const std::string overflow = math_frame("6104", "floating-point error: overflow");
    const StopCase cases[] = {
        {"zero denominator in row 2", {0.0, -12.0, 0.0, 0.1, 0.2, 1.0}, divide},
        {"zero denominator in row 2, a velocity squared in row 4",
         {0.0, -12.0, 0.0, 0.1, 1e200, 1.0}, power},
        {"zero denominator in row 2, the last velocity squared in row 5",
         {0.0, -12.0, 0.0, 0.1, 0.2, 1e155}, power},
        {"a coefficient of row 2", {0.0, 1e308, 1e308, 0.1, 0.2, 1.0}, overflow},
        // aw(5) = 0 and ap(5) = -2 make P(5) = -1, so d(6) = 1 - (-1)(-1) = 0
        // and P(6) = ae(6) / d(6) = 0 / 0.
        {"zero denominator in the last row, whose ae is 0", {0.0, 0.0, 0.0, 4.0, -12.0, -12.0},
         math_frame("6101", "floating-point error: invalid")},
    };
    for (const StopCase& c : cases) {
        for (const bool fused : {true, false}) {
            EXPECT_TRUE(ends_as(
                [&] {
                    start_up_floating_point();
                    ProblemState s = before_the_iterations(6, 1.0, 1.0);
                    for (std::int32_t i = 1; i <= 6; ++i)
                        s.u(i) = c.u[static_cast<std::size_t>(i - 1)];
                    if (fused) {
                        iteracao(s);
                    } else {
                        coef_then_solver(s);
                    }
                },
                stop_with(c.frame)))
                << c.what << (fused ? ", fused" : ", separate");
        }
    }
}

// Re = 2^600, dx = 0.25, beta = 0 and no source, so that bp = 0 and every Q
// is 0 up to the last row. aw(2) = 1.5 2^1023 makes P(2) = 2 / d(2) a
// subnormal; ap(3) = 0 and aw(3) = -1 make d(3) = P(2), so P(3) = 2 / d(3)
// is about 1.35e308; aw(4) = -2 then makes P(3) aw(4) overflow. That
// infinity goes into d(4), and 2 / d(4) and 0 / d(4) are plain zeros: every
// P and Q of the sweep comes out finite, and so does the solution. Only the
// overflow itself, where coef and the solver meet it, may end the iteration.
TEST(Iteracao, StopsAtAnOverflowThatALaterDivisionHides) {
    ProblemState s = make_state(6, 0x1p600, 0.0);
    malha(s);
    contorno(s);
    const double u[] = {0x1.8p425, -0x1.8p-597, 0.0, -0x1p-596, 0.0, 0.0};
    for (std::int32_t i = 1; i <= 6; ++i) {
        s.u(i) = u[i - 1];
        s.S(i) = 0.0;
        s.ae(i) = i == 1 ? -1.0 : i == 6 ? 0.0 : 2.0;
    }
    const std::string overflow = math_frame("6104", "floating-point error: overflow");
    const ChildResult fused = outcome(s, iteracao);
    const ChildResult separate = outcome(s, coef_then_solver);
    EXPECT_EQ(fused.exit_status, 1);
    EXPECT_EQ(fused.standard_error, overflow);
    EXPECT_EQ(separate.exit_status, 1);
    EXPECT_EQ(separate.standard_error, overflow);
}

// Random states with velocities and source terms from 1e-320 to 1e160, of
// either sign, or small whole numbers, which with Re = 1 and dx = 0.25 make
// exact zeros of the denominators: the fused iteration stops exactly where
// coef then solver stops, with the same frame, or gives the same bits.
TEST(Iteracao, MatchesCoefThenSolverOnRandomStates) {
    std::mt19937_64 random(20261212);
    std::uniform_int_distribution<std::int32_t> size(3, 12);
    std::uniform_real_distribution<double> decade(-320.0, 160.0);
    std::uniform_real_distribution<double> moderate(-10.0, 10.0);
    std::uniform_int_distribution<int> whole(-8, 0);
    std::bernoulli_distribution coin(0.5);
    const double reynolds[] = {1.0, 10.0, -40.0, 300.0, 0x1p600, -1e-300};
    const double betas[] = {0.0, 0.5, 1.0, 1e200};
    auto value = [&] {
        if (coin(random)) return moderate(random);
        const double magnitude = std::pow(10.0, decade(random));
        return coin(random) ? magnitude : -magnitude;
    };
    std::set<std::string> frames;
    for (int k = 0; k < 300; ++k) {
        const bool exact = k % 2 == 0;
        const std::int32_t N = exact ? 6 : size(random);
        ProblemState s = exact ? make_state(N, 1.0, betas[random() % 3])
                               : make_state(N, reynolds[random() % 6], betas[random() % 4]);
        malha(s);
        contorno(s);
        for (std::int32_t i = 1; i <= N; ++i) {
            s.u(i) = exact ? whole(random) : value();
            s.S(i) = exact ? whole(random) : value();
            if (i > 1 && i < N) s.ae(i) = 2.0;
        }
        const ChildResult fused = outcome(s, iteracao);
        const ChildResult separate = outcome(s, coef_then_solver);
        ASSERT_EQ(fused.exit_status, separate.exit_status) << "case " << k;
        ASSERT_EQ(fused.standard_error, separate.standard_error) << "case " << k;
        frames.insert(fused.exit_status == 0 ? "no stop" : fused.standard_error.substr(17, 5));
    }
    // The sample reaches every kind of outcome but M6101, which only the last
    // row's 0 / d can give (its ae is 0): a case of its own above.
    EXPECT_EQ(frames, (std::set<std::string>{"no stop", "M6103", "M6104", "M6203"}));
}

}  // namespace
