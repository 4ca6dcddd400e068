// The one way a run ends: the failure stop with its message frame, and the
// normal end. Both run the termination processing first, whose step the units
// register, so that records already written reach their files.
#pragma once

#include "runtime/failure_table.h"

// Writes the frame of `failure` to standard error and ends the run with status
// 1. `file_name` is the name connected to the statement's unit for the four
// unit kinds (ignored otherwise). Async-signal-safe: no allocation, plain
// writes only.
[[noreturn]] void failure_stop(Failure failure, const char* file_name = "");

// The termination processing's report of a failure met while it closes the
// files: writes the frame and returns, so that the processing gives up the
// rest and ends the process, with status 1 however the run was ending.
void report_failure_while_ending(Failure failure, const char* file_name);

// Ends a run that reached the end of the driver: status 0, or 1 when closing
// a file failed.
[[noreturn]] void normal_end();

// True once the termination processing has started.
bool ending();

// Registers the termination processing's step that writes out and closes the
// files still connected. Async-signal-safe.
void at_termination(void (*close_files)());
