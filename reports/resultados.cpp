/*
 * Writes the final report on unit 5 and the velocity profile on unit 7 from a state it only reads.
 * Each write_record call is one complete write statement, so every line written here ends its own
 * records. Coefficient rows cover volumes 1 to N. Solution rows cover the same span, with both
 * fictitious ends shown as fixed boundary values. The units are closed before the outside commands
 * run.
 */
#include "reports/resultados.h"

#include <cstdint>

#include "reports/format_texts.h"
#include "reports/record_writer.h"
#include "runtime/real.h"
#include "runtime/run_command.h"
#include "runtime/units.h"

namespace {

constexpr int kReportUnit = 5;
constexpr int kProfileUnit = 7;

// An integer volume index, then four reals, matching the I10 field and the four E25.15 fields of
// both row formats.
void write_row(FormatView format, std::int32_t i, const double (&values)[4]) {
    write_record(kReportUnit, format, i, values[0], values[1], values[2], values[3]);
}

void write_profile_row(double x, double u, double ua) {
    write_record(kProfileUnit, format_text::kProfileRow, x, u, ua);
}

void write_one(FormatView format, double value) { write_record(kReportUnit, format, value); }

void write_one(FormatView format, std::int32_t value) { write_record(kReportUnit, format, value); }

void write_none(FormatView format) { write_record(kReportUnit, format); }

}  // namespace

void resultados(const ProblemState& s) {
    open_unit(kReportUnit, "saida.txt");
    open_unit(kProfileUnit, "u.dat");

    write_none(format_text::kTitle);
    write_one(format_text::kN, s.N);
    write_one(format_text::kRe, s.Re);
    write_one(format_text::kBeta, s.beta);
    write_one(format_text::kItmax, s.itmax);

    write_none(format_text::kCoefficientHeader);
    // Every volume gets a row, the two fictitious ones (1 and N) included.
    for (std::int32_t i = 1; i <= s.N; ++i) {
        const double row[] = {s.aw(i), s.ae(i), s.ap(i), s.bp(i)};
        write_row(format_text::kCoefficientRow, i, row);
    }

    // The first and last rows show the boundary values x = 0, u = 0 and
    // x = 1, u = 1, not what the fictitious volumes hold.
    write_none(format_text::kSolutionHeader);
    const double first[] = {0.0, 0.0, 0.0, 0.0};
    write_row(format_text::kSolutionRow, 1, first);
    write_profile_row(0.0, 0.0, 0.0);
    // For N = 5 this gives rows 2 to 4 from the state, between the fixed rows 1 and 5.
    for (std::int32_t i = 2; i <= s.N - 1; ++i) {
        // The error is analytic minus numerical, the same sign as the mean error below.
        const double error = s.ua(i) - s.u(i);
        const double row[] = {s.x(i), s.u(i), s.ua(i), error};
        write_row(format_text::kSolutionRow, i, row);
        write_profile_row(s.x(i), s.u(i), s.ua(i));
    }
    const double last[] = {1.0, 1.0, 1.0, 0.0};
    // The last row carries volume index N, the same index as the final coefficient row.
    write_row(format_text::kSolutionRow, s.N, last);
    write_profile_row(1.0, 1.0, 1.0);

    write_one(format_text::kMeanNumerical, s.um);
    write_one(format_text::kMeanAnalytic, s.uma);
    const double mean_error = s.uma - s.um;
    write_one(format_text::kMeanError, mean_error);
    write_one(format_text::kL1, s.L1);
    // Divided by the number of real volumes, N - 2.
    const Real real_volumes = Real(s.N) - 2.0;
    const double l1_per_volume = s.L1 / real_volumes;
    write_one(format_text::kL1PerVolume, l1_per_volume);

    close_unit(kReportUnit);
    close_unit(kProfileUnit);

    // The files are complete and closed before any outside program starts;
    // the commands' results are not looked at.
    run_command("wgnuplot ucentral.gnu");
    run_command("wgnuplot u.gnu");
    run_command("notepad saida.txt");
}
