// A stop of the arithmetic closes the connected units first: the records
// written before it reach their files, and a file opened but never written
// keeps its content.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "runtime/arithmetic_mode.h"
#include "runtime/units.h"
#include "tests/support/expected_end.h"
#include "tests/support/files.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

// Two history records and an opened report, then `failing_operation`, which
// must stop the run with `frame`.
inline void expect_records_reach_their_files(const std::function<void()>& failing_operation,
                                             const std::string& frame) {
    TempDir directory;
    write_file(directory / "saida.txt", "old report\r\n");
    EXPECT_TRUE(ends_as(
        [&] {
            WorkingDirectory here(directory.path());
            start_up_floating_point();
            open_unit(8, "ucentral.dat", 12);
            for (const char* record : {"  1  0.5", "  2  0.25"}) {
                unit_begin_write(8);
                unit_write(8, record, std::strlen(record));
                unit_end_record(8);
            }
            open_unit(5, "saida.txt", 9);  // opened, never written
            failing_operation();
        },
        stop_with(frame).leaving({{directory / "ucentral.dat", "  1  0.5\r\n  2  0.25\r\n"},
                                  {directory / "saida.txt", "old report\r\n"}})));
}
