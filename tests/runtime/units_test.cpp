/*
 * Tests the runtime's unit I/O: opening, closing, record writes and the byte-by-byte record
 * source. Each test runs its body in a child process whose working directory is a fresh temporary
 * directory. It then compares the child's exit status and standard error with what is expected. A
 * failure stop ends the child with status 1 and a frame of the form "\r\nrun-time error Fnnnn:
 * STATEMENT(name)\r\n- reason\r\n". The parent reads the files back afterwards. Permission tests
 * drop root in the child, so that the permission bits really apply.
 */
#include "runtime/units.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/standard_streams.h"
#include "tests/runtime/child_check.h"
#include "tests/support/expected_end.h"
#include "tests/support/files.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The runtime takes the name as a pointer plus a length, so the string's size bounds the name, not
// a terminator.
void open_named(int unit, const std::string& name) { open_unit(unit, name.data(), name.size()); }

// One WRITE statement of whole records.
void write_records(int unit, const std::vector<std::string>& records) {
    // A single unit_begin_write comes before all records, so only this statement start can cut the
    // file at the position. Each unit_end_record closes one record, and the file gets CR LF for
    // it.
    unit_begin_write(unit);
    for (const std::string& record : records) {
        unit_write(unit, record.data(), record.size());
        unit_end_record(unit);
    }
}

// Gives -1 when stat fails, for example when the file is missing. A check against 0 or against a
// size therefore also catches a missing file.
std::int64_t file_size(const char* name) {
    struct stat status;
    return ::stat(name, &status) == 0 ? static_cast<std::int64_t>(status.st_size) : -1;
}

// `body` run in a child with `directory` as working directory ends as `expected`.
testing::AssertionResult ends_in(const TempDir& directory, const std::function<void()>& body,
                                 const ExpectedEnd& expected) {
    // The working directory is set inside the lambda that runs in the child, so relative names in
    // body resolve in the temporary directory and the parent's own directory is not involved.
    return ends_as(
        [&] {
            WorkingDirectory here(directory.path());
            body();
        },
        expected);
}

// Permission checks mean nothing to root, so a child running as root drops to
// nobody first; the directory must then let everyone in.
void become_unprivileged() {
    // A non-root child keeps its identity. For root, the order matters: groups are cleared, then
    // the gid is set, then the uid, because after setuid the process could no longer change its
    // groups or gid.
    if (::geteuid() != 0) return;
    CHILD_CHECK(::setgroups(0, nullptr) == 0);
    CHILD_CHECK(::setgid(65534) == 0);
    CHILD_CHECK(::setuid(65534) == 0);
}

void open_to_everyone(const TempDir& directory) {
    // perms::all gives read, write and search to owner, group and others. The child that dropped
    // to nobody can then enter the directory and create files in it.
    fs::permissions(directory.path(), fs::perms::all);
}

// --- OPEN -----------------------------------------------------------------

struct OpenFailure {
    // what labels the trace, prepare builds the directory contents before the child runs, and
    // frame is the whole expected standard error.
    const char* what;
    std::function<void(const TempDir&)> prepare;
    std::string name;
    std::string frame;
};

TEST(OpenUnit, FailuresNameTheFileAndTheReason) {
    // 300 characters is longer than one name component may be on common file systems, so the
    // system itself refuses the open.
    const std::string long_name(300, 'n');
    // A missing directory and a plain file used as a directory both give F6416. A directory gives
    // F6414. A dangling link gives F6415, because an exclusive create meets an existing name even
    // though its target is missing.
    const OpenFailure cases[] = {
        {"missing directory", [](const TempDir&) {}, "nodir/x.txt",
         "\r\nrun-time error F6416: OPEN(nodir/x.txt)\r\n- file not found\r\n"},
        {"a plain file used as a directory",
         [](const TempDir& d) { write_file(d / "plain.txt", "x"); }, "plain.txt/x.txt",
         "\r\nrun-time error F6416: OPEN(plain.txt/x.txt)\r\n- file not found\r\n"},
        {"a directory", [](const TempDir& d) { fs::create_directory(d / "sub"); }, "sub",
         "\r\nrun-time error F6414: OPEN(sub)\r\n- access denied\r\n"},
        {"a dangling link: the exclusive create finds a name",
         [](const TempDir& d) { fs::create_symlink("nowhere.txt", d / "link.txt"); }, "link.txt",
         "\r\nrun-time error F6415: OPEN(link.txt)\r\n- file already exists\r\n"},
        {"a name the system rejects", [](const TempDir&) {}, long_name,
         "\r\nrun-time error F6412: OPEN(" + long_name + ")\r\n- invalid file name or open request\r\n"},
    };
    // Each case gets its own temporary directory, so what one case prepares cannot affect another.
    for (const OpenFailure& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir directory;
        c.prepare(directory);
        EXPECT_TRUE(ends_in(
            directory, [&] { open_named(5, c.name); }, stop_with(c.frame)));
        // symlink_status is used so that even a dangling link named nodir would count as created.
        // No case may leave that name behind.
        EXPECT_FALSE(fs::exists(fs::symlink_status(directory / "nodir")));
    }
}

TEST(OpenUnit, TooManyOpenFiles) {
    TempDir directory;
    write_file(directory / "dados.txt", "1\r\n");
    // Both an existing file and a name still to be created must fail the same way once no
    // descriptor is free.
    for (const char* name : {"dados.txt", "new.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(ends_in(
            directory,
            [&] {
                // The runner may lack standard input or output (CI
                // gives no standard input): the limit counts all three.
                for (const int stream : {STDIN_FILENO, STDOUT_FILENO}) {
                    // F_GETFD fails on a closed descriptor. Filling it from standard error keeps
                    // descriptors 0 to 2 taken, so the OPEN cannot quietly reuse a low descriptor.
                    if (::fcntl(stream, F_GETFD) < 0) {
                        CHILD_CHECK(::dup2(STDERR_FILENO, stream) == stream);
                    }
                }
                // With the limit at 3 and descriptors 0 to 2 open, the next descriptor the OPEN
                // asks for is over the limit, and the frame is F6417.
                const rlimit limit = {3, 3};  // standard input, output and error only
                CHILD_CHECK(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
                open_named(5, name);
            },
            stop_with(std::string("\r\nrun-time error F6417: OPEN(") + name +
                      ")\r\n- too many open files\r\n")));
    }
    // The refused OPEN of the new name left no file behind.
    EXPECT_FALSE(fs::exists(directory / "new.txt"));
}

TEST(OpenUnit, ExistingFileIsUnchangedWithoutWrite) {
    TempDir directory;
    // The content holds a Ctrl-Z and a tail with no line end. Any cut or rewrite at OPEN or CLOSE
    // would therefore change the bytes read back.
    const std::string old = "old line one\r\nold line two\r\n\x1a tail";
    write_file(directory / "saida.txt", old);
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(5, "saida.txt");
            close_unit(5);
        },
        ended_normally()));
    EXPECT_EQ(read_file(directory / "saida.txt"), old);
}

TEST(OpenUnit, MissingFileIsCreatedEmptyAndStaysAfterAStop) {
    TempDir directory;
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(8, "ucentral.dat");
            // The file already exists with size 0 right after OPEN, before any write or close.
            CHILD_CHECK(file_size("ucentral.dat") == 0);
            close_unit(8);
        },
        ended_normally()));
    EXPECT_EQ(read_file(directory / "ucentral.dat"), "");
    const fs::perms granted = fs::status(directory / "ucentral.dat").permissions();
    EXPECT_NE(granted & fs::perms::owner_read, fs::perms::none);
    EXPECT_NE(granted & fs::perms::owner_write, fs::perms::none);

    // The second OPEN fails and stops the child. The file that the first OPEN created must survive
    // that stop, still empty.
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(7, "u.dat");
            open_named(5, "nodir/x.txt");
        },
        stop_with("\r\nrun-time error F6416: OPEN(nodir/x.txt)\r\n- file not found\r\n")));
    EXPECT_EQ(read_file(directory / "u.dat"), "");
}

TEST(OpenUnit, SameFileOnTwoUnitsIsRefused) {
    TempDir directory;
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(5, "dados.txt");
            // Unit 7 is free, yet the OPEN is refused with F6413 only because dados.txt is still
            // connected to unit 5.
            open_named(7, "dados.txt");
        },
        stop_with("\r\nrun-time error F6413: OPEN(dados.txt)\r\n- file "
                  "already connected to another unit\r\n")));
}

TEST(OpenUnit, UnitAndFileAreFreeAgainAfterClose) {
    TempDir directory;
    write_file(directory / "dados.txt", "5\r\n");
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(5, "dados.txt");
            // A new connection starts reading at the first byte of the file.
            CHILD_CHECK(unit_next_byte(5) == '5');
            close_unit(5);
            open_named(7, "dados.txt");  // the file is no longer connected
            CHILD_CHECK(unit_next_byte(7) == '5');
            close_unit(7);
            open_named(5, "saida.txt");  // the unit has nothing of its first connection
            write_records(5, {"report"});
            close_unit(5);
            close_unit(5);  // a free unit: nothing happens
        },
        ended_normally()));
    // Reading left dados.txt as it was. The later connection of unit 5 to saida.txt wrote only its
    // own record.
    EXPECT_EQ(read_file(directory / "dados.txt"), "5\r\n");
    EXPECT_EQ(read_file(directory / "saida.txt"), "report\r\n");
}

// --- access and permissions -----------------------------------------------

TEST(OpenUnit, ReadOnlyFileReadsButRefusesWrite) {
    TempDir directory;
    open_to_everyone(directory);
    write_file(directory / "dados.txt", "12\r\n");
    write_file(directory / "empty.txt", "");
    // Read-only for everyone: the unprivileged child can still OPEN the file and read it, and the
    // refusal comes only at the WRITE statement, as F6421.
    fs::permissions(directory / "dados.txt", fs::perms::owner_read | fs::perms::group_read |
                                                 fs::perms::others_read);
    fs::permissions(directory / "empty.txt", fs::perms::owner_read | fs::perms::group_read |
                                                 fs::perms::others_read);
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            become_unprivileged();
            open_named(5, "dados.txt");
            CHILD_CHECK(unit_next_byte(5) == '1');
            CHILD_CHECK(unit_next_byte(5) == '2');
            write_records(5, {"x"});
        },
        stop_with("\r\nrun-time error F6421: WRITE(dados.txt)\r\n- write refused: access denied or "
                  "region locked\r\n")));
    // The refused WRITE cut nothing, so the file keeps both its bytes and its line end.
    EXPECT_EQ(read_file(directory / "dados.txt"), "12\r\n");

    // Nothing to cut in an empty file, yet the WRITE statement is refused at once.
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            become_unprivileged();
            open_named(5, "empty.txt");
            write_records(5, {"x"});
            close_unit(5);
        },
        stop_with("\r\nrun-time error F6421: WRITE(empty.txt)\r\n- write refused: access denied or "
                  "region locked\r\n")));
}

TEST(OpenUnit, WriteOnlyFileWritesButFailsRead) {
    TempDir directory;
    open_to_everyone(directory);
    write_file(directory / "u.dat", "old\r\n");
    // Write-only for everyone: OPEN and WRITE succeed, and the first write replaces "old\r\n" with
    // the new record.
    fs::permissions(directory / "u.dat", fs::perms::owner_write | fs::perms::group_write |
                                             fs::perms::others_write);
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            become_unprivileged();
            open_named(7, "u.dat");
            write_records(7, {"new"});
            close_unit(7);
        },
        ended_normally()));
    EXPECT_EQ(read_file(directory / "u.dat"), "new\r\n");
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            become_unprivileged();
            open_named(7, "u.dat");
            // Reading a file the process may not read gives F6500 "read failed", not end of file.
            unit_next_byte(7);
        },
        stop_with("\r\nrun-time error F6500: READ(u.dat)\r\n- read failed\r\n")));
}

struct PermissionFailure {
    const char* what;
    fs::perms directory_permissions;
    bool file_exists;
    fs::perms file_permissions;
    const char* frame;
};

TEST(OpenUnit, PermissionFailuresAreAccessDenied) {
    // Read and search for everyone but no write, so files in the directory can be reached but no
    // new file can be created there.
    constexpr fs::perms kReadSearch = fs::perms::owner_read | fs::perms::owner_exec |
                                      fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec;
    const PermissionFailure cases[] = {
        {"a new file in a directory without write permission", kReadSearch, false, fs::perms::none,
         "\r\nrun-time error F6414: OPEN(locked/x.txt)\r\n- access denied\r\n"},
        {"an existing file in a directory that cannot be searched", fs::perms::none, true,
         fs::perms::all, "\r\nrun-time error F6414: OPEN(locked/x.txt)\r\n- access denied\r\n"},
        {"a file neither readable nor writable", kReadSearch, true, fs::perms::none,
         "\r\nrun-time error F6414: OPEN(locked/x.txt)\r\n- access denied\r\n"},
    };
    for (const PermissionFailure& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir directory;
        open_to_everyone(directory);
        fs::create_directory(directory / "locked");
        // The file is written and given its mode before the directory is locked, because locking
        // first would keep the parent from creating it.
        if (c.file_exists) {
            write_file(directory / "locked/x.txt", "kept\r\n");
            fs::permissions(directory / "locked/x.txt", c.file_permissions);
        }
        fs::permissions(directory / "locked", c.directory_permissions);
        EXPECT_TRUE(ends_in(
            directory,
            [] {
                become_unprivileged();
                open_named(5, "locked/x.txt");
            },
            stop_with(c.frame)));
        // The parent reopens the directory so it can read the file back. An existing file must
        // still hold "kept\r\n", and otherwise no file may appear.
        fs::permissions(directory / "locked", fs::perms::all);
        EXPECT_EQ(read_file(directory / "locked/x.txt"),
                  c.file_exists ? std::optional<std::string>("kept\r\n") : std::nullopt);
    }
}

// --- writing ----------------------------------------------------------------

TEST(UnitWrite, RecordEndsWithCarriageReturnLineFeed) {
    TempDir directory;
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(8, "ucentral.dat");
            write_records(8, {"ab"});
            // An empty record is still a record: it adds a bare CR LF, which gives
            // "ab\r\n\r\nc\r\n".
            write_records(8, {"", "c"});
            close_unit(8);
        },
        ended_normally()));
    EXPECT_EQ(read_file(directory / "ucentral.dat"), "ab\r\n\r\nc\r\n");
}

TEST(UnitWrite, FirstWriteCutsAtThePositionAndNotBefore) {
    TempDir directory;
    // The file is 3000 bytes plus CR LF, 3002 in all, so a size of 0 right after unit_begin_write
    // can only come from a cut at position 0.
    write_file(directory / "saida.txt", std::string(3000, 'o') + "\r\n");
    write_file(directory / "mixed.txt", "first\r\nsecond\r\nthird\r\n");
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(5, "saida.txt");
            CHILD_CHECK(file_size("saida.txt") == 3002);
            unit_begin_write(5);  // the cut comes with the statement, before any record
            CHILD_CHECK(file_size("saida.txt") == 0);
            unit_write(5, "ab", 2);
            unit_end_record(5);
            write_records(5, {"cd"});  // later statements cut nothing
            close_unit(5);

            open_named(7, "mixed.txt");
            // After the skip, the position is just past "first\r\n". The cut keeps that record and
            // drops "second" and "third".
            unit_skip_record(7);
            write_records(7, {"X"});
            close_unit(7);
        },
        ended_normally()));
    EXPECT_EQ(read_file(directory / "saida.txt"), "ab\r\ncd\r\n");
    EXPECT_EQ(read_file(directory / "mixed.txt"), "first\r\nX\r\n");
}

TEST(UnitWrite, CharactersWithoutAStatementStartStillCutAndReachTheFile) {
    TempDir directory;
    write_file(directory / "saida.txt", "old content, longer than the new\r\n");
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(5, "saida.txt");
            // No unit_begin_write comes before this: the first unit_write on the connection still
            // cuts at the position, and its characters reach the file at close.
            unit_write(5, "new", 3);
            unit_end_record(5);
            close_unit(5);
        },
        ended_normally()));
    EXPECT_EQ(read_file(directory / "saida.txt"), "new\r\n");
}

TEST(UnitWrite, CharactersReachTheFileInBlocksOf1024) {
    TempDir directory;
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(8, "ucentral.dat");
            write_records(8, {std::string(1000, 'a')});
            // 1000 bytes plus CR LF make 1002 bytes, all held in the block, so nothing has reached
            // the file yet.
            CHILD_CHECK(file_size("ucentral.dat") == 0);
            unit_begin_write(8);
            unit_write(8, std::string(21, 'b').data(), 21);
            CHILD_CHECK(file_size("ucentral.dat") == 0);  // 1023 bytes held
            unit_write(8, "b", 1);
            CHILD_CHECK(file_size("ucentral.dat") == 1024);
            // Trace: 1024 bytes were written at the previous step, and 0 are held. Adding 1500
            // holds 1500, so one more 1024 block goes out (2048), leaving 476 held.
            unit_write(8, std::string(1500, 'c').data(), 1500);
            CHILD_CHECK(file_size("ucentral.dat") == 2048);
            unit_end_record(8);
            // The CR LF raises the held bytes to 478, still under 1024, so the size stays 2048.
            CHILD_CHECK(file_size("ucentral.dat") == 2048);
            close_unit(8);
            // Close writes the 478 held bytes: 2048 + 478 = 2526.
            CHILD_CHECK(file_size("ucentral.dat") == 2526);
        },
        ended_normally()));
    EXPECT_EQ(read_file(directory / "ucentral.dat"),
              std::string(1000, 'a') + "\r\n" + std::string(22, 'b') + std::string(1500, 'c') + "\r\n");
}

TEST(UnitWrite, FullDiskStopsWhenABlockIsPassed) {
    TempDir directory;
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(3, "/dev/full");
            write_records(3, {std::string(1000, 'a')});
            unit_begin_write(3);
            unit_write(3, std::string(21, 'b').data(), 21);
            // The standard error marker proves the failure has not come yet: 1002 + 21 = 1023
            // bytes are held.
            write_standard_error("held|", 5);  // 1023 bytes held: no failure yet
            // Two more bytes pass 1024, so a block is written to /dev/full, and that write fails
            // with F6422 on WRITE.
            unit_write(3, "bb", 2);
        },
        stop_with("held|\r\nrun-time error F6422: WRITE(/dev/full)\r\n- disk full\r\n")));
}

TEST(UnitWrite, FullDiskAtCloseIsACloseFailure) {
    TempDir directory;
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(3, "/dev/full");
            // "ab\r\n" is only 4 bytes and stays held until the close, so the disk-full failure is
            // reported as a CLOSE failure.
            write_records(3, {"ab"});
            close_unit(3);
        },
        stop_with("\r\nrun-time error F6422: CLOSE(/dev/full)\r\n- disk full\r\n")));
}

TEST(UnitWrite, NullDeviceTakesEverythingWithoutACut) {
    TempDir directory;
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(3, "/dev/null");
            // 50 records of 102 bytes pass the 1024 block size several times. Every block write
            // must succeed on the null device.
            for (int i = 0; i < 50; ++i) write_records(3, {std::string(100, 'z')});
            close_unit(3);
        },
        ended_normally()));
    struct stat status;
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// --- the record source -------------------------------------------------------

// Reads bytes until the stop, echoing each to standard error ahead of the frame.
void echo_until_end(int unit) {
    while (true) {
        // The loop never ends by itself: only the end-of-file stop of unit_next_byte ends the
        // child. Standard error therefore holds exactly the bytes the source gave, followed by the
        // frame.
        const unsigned char byte = unit_next_byte(unit);
        write_standard_error(reinterpret_cast<const char*>(&byte), 1);
    }
}

struct SourceCase {
    const char* what;
    std::string bytes;
    std::string read;  // what the record source gives before READ 6501
};

TEST(RecordSource, GivesEveryByteThenALineFeedThenEndOfFile) {
    const std::string long_record(2500, 'q');
    // An empty file gives nothing before end of file. A last byte other than LF gets one LF added.
    // CR and Ctrl-Z pass through as ordinary bytes.
    const SourceCase cases[] = {
        {"zero-byte file", "", ""},
        {"records ended by CR LF", "ab\r\ncd\r\n", "ab\r\ncd\r\n"},
        {"record ended by LF alone", "ab\n", "ab\n"},
        {"last record without a line end", "ab\r\ncd", "ab\r\ncd\n"},
        {"last record ended by CR alone", "ab\r", "ab\r\n"},
        {"Ctrl-Z is an ordinary byte", "x\x1ay\r\n\x1a", "x\x1ay\r\n\x1a\n"},
        {"blocks refilled across 1024 bytes", long_record, long_record + "\n"},
        {"a block boundary right at the end", std::string(1023, 'r') + "\n",
         std::string(1023, 'r') + "\n"},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir directory;
        write_file(directory / "dados.txt", c.bytes);
        EXPECT_TRUE(ends_in(
            directory,
            [] {
                open_named(5, "dados.txt");
                echo_until_end(5);
            },
            stop_with(c.read + "\r\nrun-time error F6501: READ(dados.txt)\r\n- end of file\r\n")));
        // Reading through to end of file leaves the file's bytes untouched.
        EXPECT_EQ(read_file(directory / "dados.txt"), c.bytes);
    }
}

TEST(RecordSource, SkipRecordMovesPastTheNextLineFeed) {
    struct SkipCase {
        std::string bytes;
        const char* steps;  // S skips a record, B echoes the next byte
        std::string read;
    };
    // Trace of the first case: S skips "one\r\n", B gives 't', S skips "wo\n", B gives 't', B
    // gives 'h', S skips "ree" with the supplied LF, and the last B meets end of file.
    const SkipCase cases[] = {
        {"one\r\ntwo\nthree", "SBSBBSB", "tth"},
        {"one\r\n\r\nx", "SSB", "x\n"},
        {"abc", "SB", ""},  // the skip took the supplied line end
        {"", "SB", ""},
        {std::string(1500, 's') + "\nend", "SBBB", "end\n"},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.steps);
        TempDir directory;
        write_file(directory / "dados.txt", c.bytes);
        EXPECT_TRUE(ends_in(
            directory,
            [&] {
                open_named(5, "dados.txt");
                for (const char* step = c.steps; *step != '\0'; ++step) {
                    if (*step == 'S') {
                        unit_skip_record(5);
                    } else {
                        const unsigned char byte = unit_next_byte(5);
                        write_standard_error(reinterpret_cast<const char*>(&byte), 1);
                    }
                }
                echo_until_end(5);
            },
            stop_with(c.read + "\r\nrun-time error F6501: READ(dados.txt)\r\n- end of file\r\n")));
    }
}

TEST(RecordSource, UnitWithoutAFileIsAFailure) {
    TempDir directory;
    // A unit with no connection has no name to show, so the parentheses are empty.
    const char frame[] = "\r\nrun-time error F6530: READ()\r\n- unit not connected\r\n";
    EXPECT_TRUE(ends_in(
        directory, [] { unit_next_byte(9); }, stop_with(frame)));
    // A closed unit no longer names the file it had.
    EXPECT_TRUE(ends_in(
        directory,
        [] {
            open_named(5, "dados.txt");
            close_unit(5);
            // Closing frees the unit, so the read fails as unconnected and the frame does not name
            // dados.txt.
            unit_next_byte(5);
        },
        stop_with(frame)));
}

}  // namespace
