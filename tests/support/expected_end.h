// How a piece of the program run in a child process must end: the exit
// status, the standard error bytes (a failure's frame, or nothing) and what
// the files it leaves hold. One comparison for every test of a stop.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct ExpectedEnd {
    // Each file's bytes afterwards; nothing for a file that must not exist.
    using Files = std::vector<std::pair<std::string, std::optional<std::string>>>;

    int status;
    std::string standard_error;
    Files files;

    ExpectedEnd leaving(Files expected_files) const {
        return {status, standard_error, std::move(expected_files)};
    }
    ExpectedEnd with_status(int expected_status) const {
        return {expected_status, standard_error, files};
    }
};

// A failure stop: status 1 and its frame.
inline ExpectedEnd stop_with(std::string frame) { return {1, std::move(frame), {}}; }

// Status 0, with whatever the body itself wrote to standard error.
inline ExpectedEnd ended_normally(std::string standard_error = "") {
    return {0, std::move(standard_error), {}};
}

// Runs `body` in a child (run_in_child) and compares its end with `expected`;
// the message names every difference:
//   EXPECT_TRUE(ends_as([&] { ... }, stop_with(frame).leaving({{path, bytes}}))) << context;
testing::AssertionResult ends_as(const std::function<void()>& body, const ExpectedEnd& expected);
