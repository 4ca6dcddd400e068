// The standard streams: their start-up, and raw writes to standard error.
//
// A process may be started with standard input, output or error missing
// (closed by a service manager, a cron job or a script). The next file opened
// would then take that stream's number, and a failure frame meant for
// standard error would land in the user's file.
#pragma once
#include <cstddef>

// Before any file is opened: every missing standard stream is connected to
// the null device, which the outside programs then inherit as theirs. The
// console program's only: the page's streams are the page's own.
void start_up_standard_streams();

// Raw bytes to the standard error stream, no translation, no buffering.
// Async-signal-safe; retries short writes, gives up silently on errors, a
// pipe whose reader has gone included: it never ends the process.
void write_standard_error(const char* bytes, std::size_t count);
