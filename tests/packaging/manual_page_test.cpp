// The manual pages against the program: both languages explain every failure
// number the program can give and no other, and man formats both cleanly.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/failure_table.h"
#include "tests/support/files.h"
#include "tests/support/subprocess.h"

namespace {

const std::vector<std::pair<std::string, std::string>> kPages = {
    {"English", BURGERS_BINARY_DIR "/packaging/man/en/burgers.1"},
    {"Portuguese", BURGERS_BINARY_DIR "/packaging/man/pt/burgers.1"},
};

std::set<int> numbers_the_program_gives() {
    std::set<int> numbers;
    for (const FailureEntry& entry : kFailureTable) numbers.insert(entry.number);
    return numbers;
}

// Every run of exactly four digits that starts with 6.
std::set<int> numbers_in(const std::string& text) {
    std::set<int> numbers;
    for (std::size_t start = 0; start < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[start]))) {
            ++start;
            continue;
        }
        std::size_t end = start;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end - start == 4 && text[start] == '6') numbers.insert(std::stoi(text.substr(start, 4)));
        start = end;
    }
    return numbers;
}

TEST(ManualPage, ExplainsEveryFailureNumberAndNoOther) {
    const std::set<int> expected = numbers_the_program_gives();
    ASSERT_FALSE(expected.empty());
    for (const auto& [language, page] : kPages) {
        SCOPED_TRACE(language);
        const std::optional<std::string> text = read_file(page);
        ASSERT_TRUE(text.has_value()) << page;
        EXPECT_EQ(numbers_in(*text), expected);
    }
}

ChildResult shell(const std::string& command, const std::string& argument = "") {
    ProgramRun run;
    run.argv = {"/bin/sh", "-c", command, argument};
    return run_program(run);
}

// The way lintian formats a page: every warning of man and groff counts.
TEST(ManualPage, FormatsWithoutAWarning) {
    if (shell("command -v man").exit_status != 0) GTEST_SKIP() << "man is not installed (apt-get install man-db)";
    for (const auto& [language, page] : kPages) {
        SCOPED_TRACE(language);
        const ChildResult result = shell(
            "LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \"$0\" > /dev/null", page);
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_EQ(result.standard_error, "");
    }
}

}  // namespace
