#include "runtime/units.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/file_system.h"
#include "runtime/failure_frame.h"
#include "runtime/failure_stop.h"

namespace {

struct Unit {
    bool connected = false;
    bool cut = false;
    FileHandle handle = -1;
    char name[kMaxFileName + 1] = {};
    std::uint64_t position = 0;  // where the next byte is read or written

    char output[kUnitBufferSize];
    std::size_t output_length = 0;

    char input[kUnitBufferSize];
    std::size_t input_length = 0;
    std::size_t input_next = 0;
    int last_byte = -1;          // last byte taken from the file, -1 before any
    bool line_feed_supplied = false;
};

// Static storage: the failure stop closes units from a trap handler, where
// nothing may be allocated.
Unit unit_table[kMaxUnit + 1];

// The name shown for a unit that is outside the table or not connected.
const char kNoName[] = "";

Unit* find(int unit) {
    if (unit < 0 || unit > kMaxUnit) return nullptr;
    return &unit_table[unit];
}

// A free unit has no file: the frame names none, not the file of an earlier
// connection.
Unit& connected_unit(int unit, Failure not_connected) {
    Unit* u = find(unit);
    if (u == nullptr || !u->connected) failure_stop(not_connected, kNoName);
    return *u;
}

// The failure of each statement for what a file call gave.
Failure open_failure(FileOutcome outcome) {
    switch (outcome) {
        case FileOutcome::InvalidName: return Failure::OpenInvalid;
        case FileOutcome::Refused: return Failure::OpenAccessDenied;
        case FileOutcome::Exists: return Failure::OpenFileExists;
        case FileOutcome::NotFound: return Failure::OpenNotFound;
        case FileOutcome::TooManyFiles: return Failure::OpenTooManyFiles;
        default: return Failure::OpenOther;
    }
}

Failure write_failure(FileOutcome outcome) {
    switch (outcome) {
        case FileOutcome::Refused: return Failure::WriteRefused;
        case FileOutcome::NoSpace: return Failure::WriteDiskFull;
        default: return Failure::WriteOther;
    }
}

// Also a write refused while the last buffered characters are passed on.
Failure close_failure(FileOutcome outcome) {
    switch (outcome) {
        case FileOutcome::Refused: return Failure::CloseRefused;
        case FileOutcome::NoSpace: return Failure::CloseDiskFull;
        default: return Failure::CloseOther;
    }
}

// Passes the buffered characters to the file. On failure the buffer is
// dropped, so that closing the unit later does not report the failure twice.
FileOutcome flush(Unit& u) {
    const FileOutcome outcome = write_bytes(u.handle, u.output, u.output_length);
    u.position += u.output_length;
    u.output_length = 0;
    return outcome;
}

void disconnect(Unit& u) {
    u.connected = false;
    u.handle = -1;
    u.output_length = 0;
    u.input_length = u.input_next = 0;
}

// Nothing or the CLOSE failure; the unit is free afterwards either way.
std::optional<Failure> close_connection(Unit& u) {
    FileOutcome outcome = FileOutcome::Done;
    if (u.cut && u.output_length > 0) outcome = flush(u);
    const FileOutcome closed = close_file(u.handle);
    if (outcome == FileOutcome::Done) outcome = closed;
    disconnect(u);
    if (outcome == FileOutcome::Done) return std::nullopt;
    return close_failure(outcome);
}

enum class Refill { Filled, End, Failed };

// Reads the next block into the input buffer.
Refill refill(Unit& u) {
    std::size_t got = 0;
    if (read_bytes(u.handle, u.input, sizeof(u.input), got) != FileOutcome::Done) return Refill::Failed;
    u.input_length = got;
    u.input_next = 0;
    return got > 0 ? Refill::Filled : Refill::End;
}

unsigned char take(Unit& u) {
    const unsigned char byte = static_cast<unsigned char>(u.input[u.input_next++]);
    u.last_byte = byte;
    ++u.position;
    return byte;
}

bool connected_elsewhere(const char* name) {
    for (const Unit& u : unit_table) {
        if (u.connected && std::strcmp(u.name, name) == 0) return true;
    }
    return false;
}

// The termination processing's step: closes every connected unit in number
// order. A failure while closing is reported and the rest are abandoned.
// Async-signal-safe.
void close_all_units() {
    for (Unit& u : unit_table) {
        if (!u.connected) continue;
        if (const std::optional<Failure> failure = close_connection(u)) {
            report_failure_while_ending(*failure, u.name);
            return;
        }
    }
}

}  // namespace

void unit_failure(int unit, Failure failure) {
    const Unit* u = find(unit);
    failure_stop(failure, u != nullptr ? u->name : kNoName);
}

void report_unit_failure(int unit, Failure failure) {
    const Unit* u = find(unit);
    write_failure_frame(failure, u != nullptr ? u->name : kNoName);
}

void open_unit(int unit, const char* name, std::size_t length) {
    Unit* u = find(unit);
    if (u == nullptr) unit_failure(unit, Failure::OpenInvalid);
    // From the first connection on, the end of the run closes the units.
    at_termination(close_all_units);
    close_unit(unit);
    const std::size_t kept = length < kMaxFileName ? length : kMaxFileName;
    std::memcpy(u->name, name, kept);
    u->name[kept] = '\0';
    if (length > kMaxFileName || std::memchr(name, '\0', length) != nullptr) {
        unit_failure(unit, Failure::OpenInvalid);
    }
    if (connected_elsewhere(u->name)) unit_failure(unit, Failure::OpenAlreadyConnected);

    OpenedFile opened;
    const FileOutcome outcome = open_shared(u->name, opened);
    if (outcome != FileOutcome::Done) unit_failure(unit, open_failure(outcome));
    u->connected = true;
    u->cut = opened.created;
    u->handle = opened.handle;
    u->position = 0;
    u->output_length = 0;
    u->input_length = u->input_next = 0;
    u->last_byte = -1;
    u->line_feed_supplied = false;
}

void close_unit(int unit) {
    Unit* u = find(unit);
    if (u == nullptr || !u->connected) return;
    if (const std::optional<Failure> failure = close_connection(*u)) unit_failure(unit, *failure);
}

int unit_take_byte(int unit, Failure& fault) {
    Unit& u = connected_unit(unit, Failure::ReadUnitNotConnected);
    if (u.input_next == u.input_length) {
        const Refill got = refill(u);
        if (got == Refill::Failed) {
            fault = Failure::ReadFailed;
            return -1;
        }
        if (got == Refill::End) {
            if (u.last_byte != -1 && u.last_byte != '\n' && !u.line_feed_supplied) {
                u.line_feed_supplied = true;
                return '\n';
            }
            fault = Failure::ReadEndOfFile;
            return -1;
        }
    }
    return take(u);
}

unsigned char unit_next_byte(int unit) {
    Failure fault = Failure::ReadFailed;
    const int byte = unit_take_byte(unit, fault);
    if (byte < 0) unit_failure(unit, fault);
    return static_cast<unsigned char>(byte);
}

bool unit_pass_record(int unit, Failure& fault) {
    Unit& u = connected_unit(unit, Failure::ReadUnitNotConnected);
    while (true) {
        if (u.input_next == u.input_length) {
            const Refill got = refill(u);
            if (got == Refill::Failed) {
                fault = Failure::ReadFailed;
                return false;
            }
            if (got == Refill::End) {
                u.line_feed_supplied = true;  // the last record is complete at the end of the file
                return true;
            }
        }
        if (take(u) == '\n') return true;
    }
}

void unit_skip_record(int unit) {
    Failure fault = Failure::ReadFailed;
    if (!unit_pass_record(unit, fault)) unit_failure(unit, fault);
}

void unit_begin_write(int unit) {
    Unit& u = connected_unit(unit, Failure::WriteUnitNotConnected);
    if (u.cut) return;
    u.input_length = u.input_next = 0;
    const FileOutcome outcome = cut_at(u.handle, u.position);
    if (outcome != FileOutcome::Done) unit_failure(unit, write_failure(outcome));
    u.cut = true;
}

void unit_write(int unit, const char* bytes, std::size_t count) {
    Unit& u = connected_unit(unit, Failure::WriteUnitNotConnected);
    // Characters for an uncut connection would never be written out: the
    // statement's cut comes first, as if the statement had begun here.
    if (!u.cut) unit_begin_write(unit);
    while (count > 0) {
        std::size_t room = sizeof(u.output) - u.output_length;
        const std::size_t taken = count < room ? count : room;
        std::memcpy(u.output + u.output_length, bytes, taken);
        u.output_length += taken;
        bytes += taken;
        count -= taken;
        if (u.output_length == sizeof(u.output)) {
            const FileOutcome outcome = flush(u);
            if (outcome != FileOutcome::Done) unit_failure(unit, write_failure(outcome));
        }
    }
}

void unit_end_record(int unit) { unit_write(unit, "\r\n", 2); }

std::uint64_t unit_bytes_taken(int unit) {
    const Unit* u = find(unit);
    return u != nullptr ? u->position : 0;
}
