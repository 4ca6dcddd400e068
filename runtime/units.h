// Numbered connections to text files: opening and closing, the record source
// for free-format reading, and the byte sink for fixed-column writing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/failure_table.h"

inline constexpr int kMaxUnit = 99;            // units 0 to 99
inline constexpr std::size_t kMaxFileName = 1024;
inline constexpr std::size_t kUnitBufferSize = 1024;

// Connects `unit` to the file (an OPEN failure stop when that cannot be done).
void open_unit(int unit, const char* name, std::size_t length);
inline void open_unit(int unit, std::string_view name) { open_unit(unit, name.data(), name.size()); }

// Writes out buffered output, closes the file and keeps it, frees the unit.
// Nothing happens for a unit that is not connected.
void close_unit(int unit);

// The failure stop for a statement on `unit`, naming its file.
[[noreturn]] void unit_failure(int unit, Failure failure);

// Writes the frame unit_failure would write, and goes on: for a reading that
// shows its failure instead of ending with it (the page's fields).
void report_unit_failure(int unit, Failure failure);

// Record source: the next byte of the unit's records. After a last record
// without a line end one line feed is supplied; past that, READ 6501.
unsigned char unit_next_byte(int unit);

// Record source: moves to just after the next line feed (or to the end).
void unit_skip_record(int unit);

// The same two for a statement that decides itself what a fault means: the
// next byte, or -1 with READ 6500 or 6501 in `fault`; moving past the
// record, or false with READ 6500 in `fault`.
int unit_take_byte(int unit, Failure& fault);
bool unit_pass_record(int unit, Failure& fault);

// Starts a WRITE statement: cuts an uncut connection at its position.
void unit_begin_write(int unit);

// Appends record characters, passing them to the file in 1024-byte blocks.
void unit_write(int unit, const char* bytes, std::size_t count);

// Ends the record being written with CR LF.
void unit_end_record(int unit);

// How many bytes reading has taken from the unit's file since it was opened.
// Kept after the unit is closed, so that a READ failure can be placed.
std::uint64_t unit_bytes_taken(int unit);
