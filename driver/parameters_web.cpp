// The page's reading of a dados text: the program's own reader on the file,
// so that the fields show what a run would read. web/runs/run-case.js calls it on
// a fresh instance, in a folder holding dados.txt. A READ failure is handed
// to the page, with the frame a run would write, instead of ending the
// reading; like a run, it ends by handing the status to the page.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <optional>

#include "driver/dados.h"
#include "runtime/arithmetic_mode.h"
#include "runtime/failure_stop.h"
#include "runtime/units.h"
#include "state/problem_state.h"

namespace {

EM_JS(void, hand_value_to_page, (int place, double value), {
    Module["burgersHost"].valueRead(place, value);
});

// The reader's position tells the page which line it stopped on; at the end
// of the file the line is the one after the last.
EM_JS(void, hand_read_failure_to_page, (int number, double bytes_taken, bool at_end), {
    Module["burgersHost"].readFailure(number, bytes_taken, at_end);
});

}  // namespace

extern "C" void burgers_read_parameters() {
    start_up_floating_point();
    ProblemState state;
    const std::optional<Failure> failure =
        read_parameters(state, hand_value_to_page, OnFault::Report);
    if (failure) {
        report_unit_failure(kParametersUnit, *failure);
        hand_read_failure_to_page(failure_number(*failure),
                                  static_cast<double>(unit_bytes_taken(kParametersUnit)),
                                  *failure == Failure::ReadEndOfFile);
    }
    normal_end();
}
