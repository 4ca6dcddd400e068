/*
 * Ends the process through _exit, skipping atexit handlers and stdio flushing.
 */
#include <unistd.h>

#include "platform/process_exit.h"

void end_process(int status) { ::_exit(status); }
