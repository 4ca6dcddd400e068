// The checked arithmetic mode against the trapped one: whole runs of this
// build and of the trapped build on the same parameters leave the same exit
// status, standard error bytes, files and command lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/burgers_run.h"

namespace {

const char* const kFiles[] = {"dados.txt", "saida.txt", "u.dat", "ucentral.dat"};

void expect_same_run(const std::string& dados) {
    BurgersRun checked;
    BurgersRun trapped;
    checked.write("dados.txt", dados);
    trapped.write("dados.txt", dados);
    RunSettings trapped_build;
    trapped_build.executable = BURGERS_TRAPPED_EXECUTABLE;
    const MeasuredResult from_checked = checked.run_with({});
    const MeasuredResult from_trapped = trapped.run_with(trapped_build);
    EXPECT_EQ(from_checked.exit_status, from_trapped.exit_status) << dados;
    EXPECT_EQ(from_checked.standard_error, from_trapped.standard_error) << dados;
    for (const char* name : kFiles) {
        EXPECT_EQ(checked.read(name), trapped.read(name)) << name << " after " << dados;
    }
    EXPECT_EQ(checked.commands(), trapped.commands()) << dados;
}

TEST(ArithmeticModes, TheTrappedBuildIsThere) {
    ASSERT_EQ(access(BURGERS_TRAPPED_EXECUTABLE, X_OK), 0)
        << BURGERS_TRAPPED_EXECUTABLE << " is missing: build the release preset first";
}

// Each place the parameters alone can stop a run, and runs without a stop.
TEST(ArithmeticModes, SameRunsForTheParametersThatStopARun) {
    for (const char* dados : {
             "2\n1.0\n0.5\n10\n",     // dx = 1 / 0
             "5\n0\n0.5\n10\n",       // 0 / 0 in the exact solution
             "5\n1e-17\n0.5\n10\n",   // exp(1e-17) = 1: 0 / 0 again
             "5\n710\n0.5\n10\n",     // exp overflow
             "5\n400\n0.5\n1\n",      // ** overflow of the source term
             "5\n400\n0.5\n0\n",      // no iteration: no source term, no stop
             "1002\n354.89\n0.5\n2\n",  // the source term's numerator beyond the largest real
             "12\n709.5\n0.5\n0\n",   // uma's denominator beyond the largest real
             "52\n-800\n1.0\n20\n",   // exp(-800) underflows quietly
             "52\n10.0\n0.5\n200\n",  // the example
         }) {
        expect_same_run(dados);
    }
}

// Parameters drawn at random, most of them blowing the iteration up sooner
// or later: every kind of stop in every iteration.
TEST(ArithmeticModes, SameRunsForRandomParameters) {
    std::mt19937_64 random(20261212);
    const int sizes[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 21, 33, 52};
    std::uniform_real_distribution<double> reynolds_decade(-3.0, 2.55);
    std::uniform_real_distribution<double> beta_decade(-1.0, 300.0);
    std::uniform_int_distribution<int> iterations(1, 60);
    std::bernoulli_distribution negative(0.4);
    for (int k = 0; k < 200; ++k) {
        const int N = sizes[random() % std::size(sizes)];
        const double Re = (negative(random) ? -1.0 : 1.0) * std::pow(10.0, reynolds_decade(random));
        const double beta = (negative(random) ? -1.0 : 1.0) * std::pow(10.0, beta_decade(random));
        char dados[120];
        std::snprintf(dados, sizeof dados, "%d\n%.6g\n%.6g\n%d\n", N, Re, beta, iterations(random));
        expect_same_run(dados);
        if (HasFailure()) return;
    }
}

}  // namespace
