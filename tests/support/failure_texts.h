// The wording of a failure in the program's table, by its kind and number:
// for the frames of tests whose point is the number and the statement, while
// the wording is the table's own choice.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "runtime/failure_table.h"

inline std::string failure_text_of(FailureKind kind, int number) {
    for (const FailureEntry& entry : kFailureTable) {
        if (entry.kind == kind && entry.number == number) return entry.text;
    }
    ADD_FAILURE() << "the program raises no such failure: " << number;
    return "";
}
