#include <emscripten/emscripten.h>

#include "platform/iteration_progress.h"

EM_JS(void, tell_page_iteration, (std::int32_t iteration, std::int32_t itmax), {
    Module["burgersHost"].progress(iteration, itmax);
});

// Each crossing of a whole percent, the last iteration included: enough for
// a progress bar, and a call into JavaScript costs little a hundred times.
void report_iteration(std::int64_t iteration, std::int32_t itmax) {
    if (iteration * 100 / itmax != (iteration - 1) * 100 / itmax) {
        tell_page_iteration(static_cast<std::int32_t>(iteration), itmax);
    }
}
