// How far a run has got, for a host that shows it while the run goes on.
#pragma once
#include <cstdint>

// Called by the driver after each iteration, `iteration` of `itmax`. Cheap
// enough for every iteration: the console has no one to tell, and the page
// is told about a hundred times a run at most.
void report_iteration(std::int64_t iteration, std::int32_t itmax);
