// A failure stop as one outcome of a fuzz target, so that one process can try
// millions of inputs. The run-time's own failure stop runs, closing the units
// as at the end of a run; then, in place of the process ending, its stop hook
// throws the failure back to the target, and the frames in between unwind as
// for any exception.
#pragma once
#include <optional>

#include "runtime/failure_stop.h"

struct FuzzStop {
    Failure failure;
};

// Runs `body`: the failure that stopped it, or nothing when it ran through.
template <typename Body>
std::optional<Failure> run_until_stop(Body&& body) {
    set_stop_hook([](Failure failure) { throw FuzzStop{failure}; });
    try {
        body();
    } catch (const FuzzStop& stop) {
        return stop.failure;
    }
    return std::nullopt;
}
