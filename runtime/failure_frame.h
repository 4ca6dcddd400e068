// The message frame of a failure stop, written to the standard error stream.
#pragma once

#include "runtime/failure_table.h"

// Writes, as bytes with CR LF line ends: an empty line, "run-time error ",
// the kind's letter and the number in four digits, the kind's statement word,
// for the four unit kinds `file_name` in parentheses, then `message`.
// Async-signal-safe: no allocation, plain writes only.
void write_failure_frame(int number, FailureKind kind, const char* file_name, const char* message);

// The frame of `failure`, naming `file_name` for the four unit kinds.
void write_failure_frame(Failure failure, const char* file_name);
