#include "runtime/arithmetic_mode.h"

// Nothing to arm: the checks of the results are the stops.
void start_up_floating_point() {}
