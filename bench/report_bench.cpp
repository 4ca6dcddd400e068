// Writing the results: the E-field text alone for typical, tiny and huge
// values, the texts of single fields over a spread of report-like values, and
// whole report rows through the record writer onto /dev/null.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "decimal/e_field.h"
#include "decimal/i_field.h"
#include "reports/format_texts.h"
#include "reports/record_writer.h"
#include "runtime/units.h"

namespace {

void e_field_text_of(benchmark::State& state, double value) {
    char text[32];
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        e_field_text(value, 15, text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(e_field_text_of, typical, 0.0123456789012345);
BENCHMARK_CAPTURE(e_field_text_of, tiny, 1.2345678901234e-300);
BENCHMARK_CAPTURE(e_field_text_of, huge, 1.2345678901234e300);

// The values are rotated through so that neither the branch predictor nor the
// caches learn one value; the count is a power of two for a cheap wrap.
constexpr std::size_t kSpread = 1024;

// Magnitudes as in the reports, 1e-7 to 4, spread evenly on a log scale, one
// in eight negative.
std::vector<double> report_values() {
    std::mt19937_64 random(1234);
    std::uniform_real_distribution<double> exponent(std::log10(1e-7), std::log10(4.0));
    std::vector<double> values(kSpread);
    for (std::size_t i = 0; i < kSpread; ++i) {
        const double magnitude = std::pow(10.0, exponent(random));
        values[i] = random() % 8 == 0 ? -magnitude : magnitude;
    }
    return values;
}

void e_field_text_of_report_values(benchmark::State& state, int d) {
    const std::vector<double> values = report_values();
    char text[32];
    std::size_t i = 0;
    for (auto _ : state) {
        e_field_text(values[i], d, text);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % kSpread;
    }
    state.SetItemsProcessed(state.iterations());
}
void e25_15_text(benchmark::State& state) { e_field_text_of_report_values(state, 15); }
void e20_9_text(benchmark::State& state) { e_field_text_of_report_values(state, 9); }
BENCHMARK(e25_15_text);
BENCHMARK(e20_9_text);

// Volume and iteration numbers: one to seven digits, evenly many of each
// length, one in sixteen negative.
void i_text(benchmark::State& state) {
    std::mt19937 random(5678);
    std::vector<std::int32_t> values(kSpread);
    for (std::size_t i = 0; i < kSpread; ++i) {
        std::int32_t bound = 10;
        for (std::uint32_t digits = random() % 7; digits > 0; --digits) bound *= 10;
        const std::int32_t value = static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(bound));
        values[i] = random() % 16 == 0 ? -value : value;
    }
    char text[16];
    std::size_t i = 0;
    for (auto _ : state) {
        i_field_text(values[i], text);
        benchmark::DoNotOptimize(text);
        i = (i + 1) % kSpread;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(i_text);

// One coefficient row, "(I10,4(1P,E25.15))": the report's commonest record.
void coefficient_row(benchmark::State& state) {
    open_unit(9, "/dev/null", 9);
    std::int32_t i = 0;
    for (auto _ : state) {
        write_record(9, format_text::kCoefficientRow, ++i, 2.000057338355554, 2.0, 4.000115571312595,
                     -4.904919092594251e-06);
    }
    close_unit(9);
}
BENCHMARK(coefficient_row);

}  // namespace
