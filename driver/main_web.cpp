// The program's entry in the browser page and in Node: web/runs/run-case.js calls
// it once on a fresh instance of the module, in a folder holding dados.txt.
// The run never returns here: its end hands the status to the page.
#include "driver/principal.h"
#include "runtime/arithmetic_mode.h"
#include "runtime/failure_stop.h"
#include "state/problem_state.h"

extern "C" void burgers_run() {
    start_up_floating_point();
    ProblemState state;
    principal(state);
    normal_end();
}
