#include "runtime/failure_stop.h"

#include "platform/process_exit.h"
#include "runtime/failure_frame.h"

namespace {

// Plain flags, not atomic: the program has one thread, and the trap handler
// runs on it synchronously.
volatile bool ending_flag = false;

// Set when a failure is reported during the termination processing. A normal
// end that could not write out its records is no success: it ends with 1.
volatile bool failed_while_ending = false;

void (*close_files_step)() = nullptr;

int termination_processing(int status) {
    ending_flag = true;
    if (close_files_step != nullptr) close_files_step();
    return failed_while_ending ? 1 : status;
}

}  // namespace

void failure_stop(Failure failure, const char* file_name) {
    write_failure_frame(failure, file_name);
    // The termination processing reports its own failures and goes on; a stop
    // raised while it runs all the same cannot go back to what failed.
    if (ending_flag) end_process(1);
    end_process(termination_processing(1));
}

void report_failure_while_ending(Failure failure, const char* file_name) {
    write_failure_frame(failure, file_name);
    failed_while_ending = true;
}

void normal_end() { end_process(termination_processing(0)); }

bool ending() { return ending_flag; }

void at_termination(void (*close_files)()) { close_files_step = close_files; }
