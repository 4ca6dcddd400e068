#include "platform/iteration_progress.h"

// A console run shows nothing until it ends.
void report_iteration(std::int64_t, std::int32_t) {}
