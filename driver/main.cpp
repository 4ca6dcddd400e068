// The program entry: set up the arithmetic's way of stopping, run one
// computation, end normally.
#include "driver/principal.h"
#include "platform/standard_streams.h"
#include "runtime/arithmetic_mode.h"
#include "runtime/failure_stop.h"
#include "state/problem_state.h"

int main() {
    start_up_standard_streams();
    start_up_floating_point();
    ProblemState state;
    principal(state);
    normal_end();
}
