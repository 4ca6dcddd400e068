// Start-up of the standard streams: a process may be started with standard
// input, output or error missing (closed by a service manager, a cron job or
// a script). The next file opened would then take that stream's number, and a
// failure frame meant for standard error would land in the user's file.
#pragma once

// Before any file is opened: every missing standard stream is connected to
// the null device, which the outside programs then inherit as theirs.
void start_up_standard_streams();
