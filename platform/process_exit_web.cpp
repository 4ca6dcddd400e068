#include <emscripten/emscripten.h>

#include "platform/process_exit.h"

// The page's instance of the module serves one run: the end of the run
// unwinds out of the module to the page with the status, and the instance,
// its memory and the units with it, is dropped.
EM_JS(void, hand_status_to_page, (int status), { throw Module["burgersHost"].endOfRun(status); });

void end_process(int status) {
    hand_status_to_page(status);
    __builtin_trap();  // the call above never returns
}
