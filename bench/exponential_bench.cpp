// The program's own exponential against the C library's, over arguments in
// [-3, 7] such as the flow model's coefficients meet, and over the whole
// domain, subnormal results included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "exponential/exponential.h"

namespace {

std::vector<double> evenly_spaced(double low, double high) {
    std::vector<double> x(4096);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = low + (high - low) * static_cast<double>(i) / static_cast<double>(x.size());
    }
    return x;
}

const std::vector<double> kModelRange = evenly_spaced(-3.0, 7.0);
const std::vector<double> kWholeDomain = evenly_spaced(-745.0, 709.0);

template <double (*Function)(double), const std::vector<double>* Arguments>
void over_arguments(benchmark::State& state) {
    const std::vector<double>& x = *Arguments;
    for (auto _ : state) {
        double sum = 0.0;
        for (double v : x) sum += Function(v);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(x.size()));
}

double library_exp(double x) { return std::exp(x); }

}  // namespace

BENCHMARK(over_arguments<exponential, &kModelRange>)->Name("exponential");
BENCHMARK(over_arguments<library_exp, &kModelRange>)->Name("library_exp");
BENCHMARK(over_arguments<exponential, &kWholeDomain>)->Name("exponential_whole_domain");
BENCHMARK(over_arguments<library_exp, &kWholeDomain>)->Name("library_exp_whole_domain");
