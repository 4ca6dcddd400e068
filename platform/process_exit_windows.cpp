/*
 * Ends the process with ExitProcess, passing the status as UINT.
 */
#include <windows.h>

#include "platform/process_exit.h"

void end_process(int status) { ExitProcess(static_cast<UINT>(status)); }
