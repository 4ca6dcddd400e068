// Arbitrary format texts and items through the record writer onto /dev/null:
// every statement either writes its records or reports a WRITE fault with one
// of the writer's own numbers; never undefined behaviour.
//
// Input: byte 0 = number of items (low 4 bits); then per item one type byte
// (even: integer from the next 4 bytes, odd: real from the next 8 bytes);
// the rest is the format text.
#include <cstdint>
#include <optional>
#include <cstdlib>
#include <cstring>
#include <string>

#include "reports/format.h"
#include "reports/record_writer.h"
#include "runtime/units.h"

namespace {

struct Item {
    bool real;
    std::int32_t integer;
    double value;
};

bool is_writer_failure(Failure failure) {
    if (failure_kind(failure) != FailureKind::Write) return false;
    switch (failure_number(failure)) {
        case 6980: case 6981: case 6982: case 6983: case 6984: case 6985:
            return true;
        default:
            return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::size_t next = 1;
    const int count = data[0] & 0x0F;
    Item items[16];
    int taken = 0;
    for (; taken < count && next < size; ++taken) {
        Item& item = items[taken];
        item.real = (data[next++] & 1) != 0;
        const std::size_t width = item.real ? sizeof item.value : sizeof item.integer;
        if (size - next < width) break;
        if (item.real) {
            std::memcpy(&item.value, data + next, width);
        } else {
            std::memcpy(&item.integer, data + next, width);
        }
        next += width;
    }
    const std::string text(reinterpret_cast<const char*>(data + next), size - next);
    const Format format(text.c_str());

    open_unit(7, "/dev/null");
    std::optional<Failure> fault;
    {
        WriteStatement statement(7, format, OnFault::Report);
        for (int i = 0; i < taken; ++i) {
            if (items[i].real) {
                statement.put(items[i].value);
            } else {
                statement.put(items[i].integer);
            }
        }
        statement.end();
        fault = statement.fault();
    }
    close_unit(7);
    if (fault && !is_writer_failure(*fault)) std::abort();
    return 0;
}
