// What a statement does with a fault of its data: the program's statements
// end the run with the failure stop on their unit; a statement made to report
// its fault keeps it and does nothing more, so that one process can try
// statement after statement (the fuzz targets). Faults of the unit itself (a
// file that cannot be read or written) stop the run either way.
#pragma once

enum class OnFault { Stop, Report };
