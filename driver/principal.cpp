#include "driver/principal.h"

#include <cmath>

#include "driver/dados.h"
#include "numerics/analitica.h"
#include "numerics/contorno.h"
#include "numerics/fonte.h"
#include "numerics/iteracao.h"
#include "numerics/malha.h"
#include "numerics/medias.h"
#include "platform/iteration_progress.h"
#include "reports/history_record.h"
#include "reports/resultados.h"
#include "runtime/failure_stop.h"
#include "runtime/real.h"
#include "runtime/units.h"

namespace {

// With no volume at all the grid and boundary rows would be written outside
// the arrays; such a run ends before anything is created.
void require_a_volume(const ProblemState& s) {
    if (s.N < 1) failure_stop(Failure::TooFewVolumes);
}

}  // namespace

void principal(ProblemState& s) {
    dados(s);
    require_a_volume(s);
    create_arrays(s);
    s.dx = 1.0 / (Real(s.N) - 2.0);
    malha(s);
    analitica(s);
    for (std::int32_t i = 1; i <= s.N; ++i) s.u(i) = s.ua(i);
    const std::int32_t ic = central_volume(s);
    Real ucentral = s.u(ic);
    contorno(s);

    open_unit(kHistoryUnit, kHistoryFileName);
    // A 64-bit count, so that itmax = 2147483647 does not overflow the counter.
    for (std::int64_t iteration = 1; iteration <= s.itmax; ++iteration) {
        s.it = static_cast<std::int32_t>(iteration);
        // The source does not depend on u: once, at the first assembly, so
        // that its "**" overflow stop comes where coef would give it.
        if (iteration == 1) fonte(s);
        iteracao(s);
        write_history_record(s.it, std::fabs(ucentral - s.u(ic)));
        ucentral = s.u(ic);
        report_iteration(iteration, s.itmax);
    }
    close_unit(kHistoryUnit);

    medias(s);
    resultados(s);
}
