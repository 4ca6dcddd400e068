// The same whole runs on every build that users get: this build (x86-64 with
// the processor's traps), the x86-64 build in checked arithmetic, the ARM64
// build under qemu and the Windows build under wine. Every file, the standard
// error bytes, the exit status and the commands started must agree, byte for
// byte. tools/test-platforms builds the four and names the other three in
// the environment:
//   BURGERS_CHECKED_EXE      the checked x86-64 executable
//   BURGERS_ARM64_EXE        the ARM64 executable, and
//   BURGERS_ARM64_EMULATOR   the emulator's words that start it
//   BURGERS_WINDOWS_EXE      burgers.exe, with comspec_stub.exe beside it
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/burgers_run.h"
#include "tests/e2e/platform_cases.h"
#include "tests/e2e/platform_run.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

std::string required(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The four builds, this one first; empty when the environment lacks any.
std::vector<Platform> platforms() {
    const std::string checked = required("BURGERS_CHECKED_EXE");
    const std::string arm64 = required("BURGERS_ARM64_EXE");
    const std::string emulator = required("BURGERS_ARM64_EMULATOR");
    const std::string windows = required("BURGERS_WINDOWS_EXE");
    if (checked.empty() || arm64.empty() || emulator.empty() || windows.empty()) return {};
    Platform emulated{"ARM64 under qemu", {}, ""};
    std::istringstream words(emulator);
    for (std::string word; words >> word;) emulated.command.push_back(word);
    emulated.command.push_back(arm64);
    return {this_build("x86-64 trapped"),
            {"x86-64 checked", {checked}, ""},
            emulated,
            windows_build("Windows under wine", windows)};
}

RunOutcome run_case(const Platform& platform, const PlatformCase& c) {
    TempDir work;
    TempDir tools;
    for (const auto& [name, bytes] : c.files) write_file(work / name, bytes);
    const ChildResult result = run_on(platform, work.path(), tools.path(), std::nullopt, false);
    return outcome_of(result, work.path(), tools.path());
}

class SameBytes : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(SameBytes, OnEveryPlatform) {
    const PlatformCase& c = GetParam();
    const std::vector<Platform> builds = platforms();
    ASSERT_FALSE(builds.empty()) << "run through tools/test-platforms, which names the builds";

    const RunOutcome reference = run_case(builds.front(), c);
    EXPECT_EQ(reference.result.exit_status, c.exit_status);
    EXPECT_EQ(reference.result.standard_error, c.standard_error);
    EXPECT_EQ(reference.files.at("dados.txt"), c.files.at("dados.txt"));
    if (c.history_records) {
        ASSERT_EQ(reference.files.count("ucentral.dat"), 1u);
        EXPECT_EQ(records(reference.files.at("ucentral.dat")).size(), *c.history_records);
    }
    for (const std::string& name : c.kept) {
        EXPECT_EQ(reference.files.at(name), c.files.at(name)) << name;
    }

    for (std::size_t i = 1; i < builds.size(); ++i) {
        expect_same_outcome(reference, builds.front().name, run_case(builds[i], c), builds[i].name);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, SameBytes, ::testing::ValuesIn(platform_cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
