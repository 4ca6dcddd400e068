/*
 * Start-up arms nothing here; each checked arithmetic result stops the run itself.
 */
#include "runtime/arithmetic_mode_checked.h"

void start_up_floating_point() {}
