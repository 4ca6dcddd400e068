#include "runtime/arithmetic_failure.h"

#include "runtime/failure_stop.h"
#include "runtime/process_exit.h"

void arithmetic_failure_stop(ArithmeticFailure failure) {
    switch (failure) {
        case ArithmeticFailure::Invalid:
            failure_stop(6101, FailureKind::Math, "", "floating-point error: invalid");
            break;
        case ArithmeticFailure::DivideByZero:
            failure_stop(6103, FailureKind::Math, "", "floating-point error: divide by zero");
            break;
        case ArithmeticFailure::Overflow:
            failure_stop(6104, FailureKind::Math, "", "floating-point error: overflow");
            break;
    }
    // failure_stop returns only while the run is already ending. Going back
    // would rerun a trapped instruction, or go on with a value that is not
    // finite.
    end_process(1);
}
