// The tree that `cmake --install` lays out, staged under a fresh prefix, and
// the launcher in it, run the way a user runs the installed program.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/program_under_test.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = BURGERS_SOURCE_DIR;
const std::string kExamples = kSource + "/examples";

// The launcher, the same script for every processor, starts the installed
// program itself: an emulated build's program would need the system to put
// the emulator in front of it (binfmt_misc), which a CI machine may lack.
const char kEmulatedProgram[] =
    "the launcher starts the installed program directly, which runs only under an emulator";

void write_script(const std::string& path, const std::string& text) {
    write_file(path, text);
    chmod(path.c_str(), 0755);
}

// A program that appends one line to `log`: `line` as the shell expands it.
std::string recorder(const std::string& log, const std::string& line) {
    return "#!/bin/sh\nprintf '%s\\n' \"" + line + "\" >> '" + log + "'\n";
}

std::vector<std::string> lines_of(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream text(read_file(path).value_or(""));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// Every regular file of a folder, by name, with its bytes.
std::map<std::string, std::string> files_in(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
        if (entry.is_regular_file()) {
            files[entry.path().filename().string()] = read_file(entry.path().string()).value_or("");
        }
    }
    return files;
}

void copy_example(const std::string& directory) {
    fs::copy(kExamples + "/exemplo", directory, fs::copy_options::recursive);
}

std::string user_path() {
    const char* path = std::getenv("PATH");
    return path != nullptr ? path : "/usr/bin:/bin";
}

unsigned permissions(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

// The tree is staged once per test program, from this build directory.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new TempDir;
        ProgramRun install;
        install.argv = {CMAKE_COMMAND, "--install", BURGERS_BINARY_DIR, "--prefix", prefix_->path()};
        install_ = new ChildResult(run_program(install));
    }
    static void TearDownTestSuite() {
        delete install_;
        delete prefix_;
    }
    void SetUp() override { ASSERT_EQ(install_->exit_status, 0) << install_->standard_error; }

    static std::string installed(const std::string& path) { return *prefix_ / path; }
    static std::string launcher() { return installed("bin/burgers"); }
    static std::string command_folder() {
        return fs::canonical(installed("libexec/burgers/commands")).string();
    }

    // Runs `program` in `directory` with exactly this PATH, through env so that
    // an empty PATH can be given.
    static ChildResult run(const std::string& program, const std::string& directory,
                           const std::string& path,
                           std::vector<std::pair<std::string, std::string>> environment,
                           const std::vector<std::string>& arguments = {}) {
        ProgramRun run;
        run.directory = directory;
        run.argv = {"/usr/bin/env", "PATH=" + path, program};
        run.argv.insert(run.argv.end(), arguments.begin(), arguments.end());
        run.environment = std::move(environment);
        return run_program(run);
    }

private:
    static TempDir* prefix_;
    static ChildResult* install_;
};

TempDir* Installed::prefix_ = nullptr;
ChildResult* Installed::install_ = nullptr;

struct InstalledFile {
    const char* path;
    unsigned mode;
};

TEST_F(Installed, PutsEachFileWhereItsUsersLookForIt) {
    const std::vector<InstalledFile> expected = {
        {"bin/burgers", 0755},
        {"libexec/burgers/burgers", 0755},
        {"libexec/burgers/commands/notepad", 0755},
        {"libexec/burgers/commands/wgnuplot", 0755},
        {"share/man/man1/burgers.1.gz", 0644},
        {"share/man/pt/man1/burgers.1.gz", 0644},
        {"share/doc/burgers/copyright", 0644},
        {"share/doc/burgers/changelog.gz", 0644},
    };
    for (const InstalledFile& file : expected) {
        EXPECT_EQ(permissions(installed(file.path)), file.mode) << file.path;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kExamples)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), kExamples).string();
        EXPECT_EQ(read_file(installed("share/doc/burgers/examples/" + name)),
                  read_file(entry.path().string()))
            << name;
    }
}

// wine and other packages have a notepad of their own: the stand-ins must stay
// out of every folder that is on a user's PATH.
TEST_F(Installed, KeepsTheStandInsInTheirPrivateFolder) {
    EXPECT_EQ(files_in(installed("bin")).size(), 1u);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(installed(""))) {
        const std::string name = entry.path().filename().string();
        if (name == "notepad" || name == "wgnuplot") {
            EXPECT_EQ(fs::canonical(entry.path().parent_path()).string(), command_folder())
                << entry.path();
        }
    }
}

// man reads them as they are; lintian wants the best compression and no name
// or time in the header, so that the same page always gives the same bytes.
TEST_F(Installed, CompressesTheManualPagesAndTheChangelogReproducibly) {
    const std::vector<std::pair<std::string, std::string>> compressed = {
        {"share/man/man1/burgers.1.gz", BURGERS_BINARY_DIR "/packaging/man/en/burgers.1"},
        {"share/man/pt/man1/burgers.1.gz", BURGERS_BINARY_DIR "/packaging/man/pt/burgers.1"},
        {"share/doc/burgers/changelog.gz", kSource + "/packaging/changelog"},
    };
    for (const auto& [path, original] : compressed) {
        SCOPED_TRACE(path);
        const std::string bytes = read_file(installed(path)).value_or("");
        ASSERT_GE(bytes.size(), 10u);
        EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b");
        EXPECT_EQ(bytes[3] & 0x08, 0) << "the original name is stored";
        EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << "a time is stored";
        EXPECT_EQ(bytes[8], 2) << "not the best compression";

        TempDir work;
        ProgramRun unzip;
        unzip.argv = {"/bin/sh", "-c", "gzip -dc \"$0\" > \"$1\"", installed(path), work / "page"};
        ASSERT_EQ(run_program(unzip).exit_status, 0);
        EXPECT_EQ(read_file(work / "page"), read_file(original));
    }
}

// The licence's words in the Debian copyright file (a folded field: each
// line indented by one blank, an empty line written " .") are LICENSE's.
TEST_F(Installed, CopyrightFileCarriesTheLicence) {
    const std::string licence = read_file(kSource + "/LICENSE").value_or("");
    const std::size_t permission = licence.find("Permission is hereby granted");
    ASSERT_NE(permission, std::string::npos);

    std::string unfolded;
    bool in_licence = false;
    for (const std::string& line : lines_of(installed("share/doc/burgers/copyright"))) {
        if (line.starts_with("License: ")) {
            in_licence = true;
        } else if (in_licence && line.starts_with(" ")) {
            unfolded += (line == " ." ? "" : line.substr(1)) + "\n";
        } else {
            in_licence = false;
        }
    }
    EXPECT_EQ(unfolded, licence.substr(permission));
    EXPECT_NE(read_file(installed("share/doc/burgers/copyright")).value_or("").find(
                  "Copyright: 2026 The burgers authors\n"),
              std::string::npos);
}

struct OptionCase {
    const char* name;
    const char* option;
    std::vector<std::pair<std::string, std::string>> locale;
    std::string first_line;
    std::string also_shown;
};

// The two options every command is tried with are answered without a run:
// no file is written and no command starts. The help speaks the language the
// C library would pick for messages.
TEST_F(Installed, LauncherAnswersHelpAndVersionWithoutARun) {
    const std::vector<std::pair<std::string, std::string>> no_locale = {
        {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", ""}};
    const std::vector<OptionCase> cases = {
        {"--version", "--version", {}, "burgers " BURGERS_VERSION, "MIT License"},
        {"--help, no locale", "--help", {}, "Usage: burgers", "man burgers"},
        {"--help, LANG=C", "--help", {{"LANG", "C"}}, "Usage: burgers", "man burgers"},
        {"--help, LANG=pt_BR.UTF-8", "--help", {{"LANG", "pt_BR.UTF-8"}}, "Uso: burgers",
         "mostra a versão e sai"},
        {"--help, LANG=pt_PT", "--help", {{"LANG", "pt_PT"}}, "Uso: burgers", "man burgers"},
        {"LC_ALL before LANG", "--help", {{"LC_ALL", "en_GB.UTF-8"}, {"LANG", "pt_BR.UTF-8"}},
         "Usage: burgers", "man burgers"},
        {"LC_MESSAGES before LANG", "--help",
         {{"LC_MESSAGES", "pt_BR.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "Uso: burgers", "man burgers"},
        {"a language that only starts with pt", "--help", {{"LANG", "ptx_XX.UTF-8"}},
         "Usage: burgers", "man burgers"},
    };
    for (const OptionCase& option : cases) {
        SCOPED_TRACE(option.name);
        TempDir work, side;
        copy_example(work.path());
        const std::map<std::string, std::string> before = files_in(work.path());
        std::vector<std::pair<std::string, std::string>> environment = no_locale;
        environment.insert(environment.end(), option.locale.begin(), option.locale.end());
        environment.emplace_back("COMSPEC", side / "comspec");
        write_script(side / "comspec", recorder(side / "log", "$1 $2"));

        ProgramRun run;
        run.directory = work.path();
        run.argv = {"/bin/sh", "-c", "\"$0\" \"$1\" > \"$2\"", launcher(), option.option,
                    side / "shown"};
        run.environment = environment;
        const ChildResult result = run_program(run);

        EXPECT_EQ(result.exit_status, 0) << result.standard_error;
        EXPECT_EQ(result.standard_error, "");
        const std::vector<std::string> shown = lines_of(side / "shown");
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front(), option.first_line);
        EXPECT_NE(read_file(side / "shown").value_or("").find(option.also_shown), std::string::npos);
        EXPECT_EQ(files_in(work.path()), before);
        EXPECT_FALSE(fs::exists(side / "log")) << "a command was started";
    }
}

struct ParametersCase {
    const char* name;
    std::optional<std::string> dados;  // nothing: no parameters file
    int exit_status;
    std::vector<std::string> arguments;
};

// The launcher is the program to its user: the same files, the same commands
// through the same interpreter, the same message and exit status.
TEST_F(Installed, LauncherRunsTheProgramUnchanged) {
    if (emulated()) GTEST_SKIP() << kEmulatedProgram;
    const std::vector<ParametersCase> cases = {
        {"the example", read_file(kExamples + "/exemplo/dados.txt"), 0, {}},
        {"no parameters file", std::nullopt, 1, {}},
        {"a decimal point in N", "21.0\n10.0\n0.5\n20\n", 1, {}},
        // Only a first argument of --help or --version is the launcher's.
        {"other arguments", read_file(kExamples + "/exemplo/dados.txt"), 0, {"-h", "--help"}},
    };
    for (const ParametersCase& parameters : cases) {
        SCOPED_TRACE(parameters.name);
        TempDir installed_work, installed_side, direct_work, direct_side;
        if (parameters.dados) {
            write_file(installed_work / "dados.txt", *parameters.dados);
            write_file(direct_work / "dados.txt", *parameters.dados);
        }
        for (const TempDir* side : {&installed_side, &direct_side}) {
            write_script(*side / "comspec", recorder(*side / "log", "$1 $2"));
        }
        const ChildResult installed_run = run(launcher(), installed_work.path(), user_path(),
                                              {{"COMSPEC", installed_side / "comspec"}},
                                              parameters.arguments);
        const ChildResult direct_run = run(BURGERS_EXECUTABLE, direct_work.path(), user_path(),
                                           {{"COMSPEC", direct_side / "comspec"}},
                                           parameters.arguments);

        EXPECT_EQ(installed_run.exit_status, parameters.exit_status) << installed_run.standard_error;
        EXPECT_EQ(installed_run.exit_status, direct_run.exit_status);
        EXPECT_EQ(installed_run.standard_error, direct_run.standard_error);
        EXPECT_EQ(files_in(installed_work.path()), files_in(direct_work.path()));
        EXPECT_EQ(lines_of(installed_side / "log"), lines_of(direct_side / "log"));
        if (parameters.exit_status == 0) {
            EXPECT_EQ(files_in(installed_work.path()).size(), 4u) << "dados.txt and the three results";
        }
    }
}

// With no interpreter named, the shell runs the four commands: notepad and
// wgnuplot must be the package's own even when others come first on the
// user's PATH, and wgnuplot must still find gnuplot on the rest of it.
TEST_F(Installed, CommandsFindThePackagesOwnStandIns) {
    if (emulated()) GTEST_SKIP() << kEmulatedProgram;
    TempDir work, elsewhere;
    copy_example(work.path());
    const std::string log = elsewhere / "log";
    for (const char* name : {"notepad", "wgnuplot", "gnuplot"}) {
        write_script(elsewhere / name, recorder(log, std::string(name) + " $*"));
    }
    const auto start = std::chrono::steady_clock::now();
    // An editor that would hold the run if notepad started it without a terminal.
    const ChildResult result = run(launcher(), work.path(), elsewhere.path() + ":" + user_path(),
                                   {{"COMSPEC", ""}, {"VISUAL", "timeout 20 tail -f"}});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_EQ(result.exit_status, 0) << result.standard_error;
    EXPECT_EQ(result.standard_error, "");
    EXPECT_EQ(lines_of(log), (std::vector<std::string>{"gnuplot ucentral.gnu", "gnuplot u.gnu"}));
    EXPECT_LT(seconds, 10.0) << "notepad waited without a terminal";
}

struct PathCase {
    const char* name;
    bool through_link;  // started through a symbolic link in another folder
    std::string path;
    std::string seen_after_commands;  // what follows the package's folder
};

TEST_F(Installed, LauncherPutsOnlyItsOwnFolderInFrontOfPath) {
    if (emulated()) GTEST_SKIP() << kEmulatedProgram;
    const std::vector<PathCase> cases = {
        {"a PATH", false, "/usr/bin:/bin", ":/usr/bin:/bin"},
        // An empty entry would mean the current folder.
        {"an empty PATH", false, "", ""},
        {"started through a link", true, "/usr/bin:/bin", ":/usr/bin:/bin"},
    };
    for (const PathCase& path : cases) {
        SCOPED_TRACE(path.name);
        TempDir work, side;
        copy_example(work.path());
        write_script(side / "comspec", recorder(side / "log", "$PATH"));
        std::string program = launcher();
        if (path.through_link) {
            program = side / "burgers";
            fs::create_symlink(launcher(), program);
        }
        const ChildResult result =
            run(program, work.path(), path.path, {{"COMSPEC", side / "comspec"}});
        EXPECT_EQ(result.exit_status, 0) << result.standard_error;
        const std::string seen = command_folder() + path.seen_after_commands;
        EXPECT_EQ(lines_of(side / "log"), std::vector<std::string>(4, seen));
    }
}

}  // namespace
