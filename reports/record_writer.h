// The fixed-column record writer: a write statement turns a format and its
// items into records on a unit, each ended by CR LF.
//
// The statement begins when it is made, takes one put per item in the order
// the format takes them, and ends with end() or, failing that, when it goes.
// Faults: a format that breaks the notation, an integer meeting an E field or
// a real meeting an I field, an item with no data descriptor left, an E field
// under a scale factor other than 1 (Failure::FormatUnsupported), and a
// record longer than kMaxRecordLength columns; each a WRITE failure on the
// statement's unit.
#pragma once
#include <cstdint>
#include <optional>

#include "reports/format.h"
#include "runtime/statement_faults.h"

inline constexpr std::int32_t kMaxRecordLength = 32767;

class WriteStatement {
public:
    // Starts a statement on `unit` (connected for writing): applies the
    // unit's cut rule and carries out the format up to its first data
    // descriptor.
    WriteStatement(int unit, FormatView format, OnFault on_fault = OnFault::Stop);
    // The same for a format parsed at run time; its fault is the statement's.
    WriteStatement(int unit, const Format& format, OnFault on_fault = OnFault::Stop);
    ~WriteStatement() { end(); }
    WriteStatement(const WriteStatement&) = delete;
    WriteStatement& operator=(const WriteStatement&) = delete;

    // The next item.
    void put(std::int32_t value);
    void put(double value);

    // Ends the current record. Once: later calls, and any after a fault, do
    // nothing.
    void end();

    // The fault a reporting statement met, if any.
    const std::optional<Failure>& fault() const { return fault_; }

private:
    struct Pass {
        std::int32_t start;      // index of the GroupStart
        std::int32_t remaining;  // passes left, the current one included
    };

    void begin();
    void fail(Failure failure);
    void end_record();
    char* reserve(std::size_t count);
    void commit(std::size_t count);
    void write_text(const char* text, std::size_t count);
    char* reserve_field(std::int32_t width, std::size_t length);
    void tab(std::int32_t target);
    void advance();
    const FormatElement* descriptor_for_item();
    void finish_item();

    int unit_;
    FormatView format_;
    OnFault on_fault_;
    std::optional<Failure> fault_;
    bool ended_ = false;
    std::int32_t next_ = 0;     // element carried out next; a data descriptor or FormatEnd when waiting
    std::int32_t column_ = 1;   // where the next character goes
    std::int32_t length_ = 0;   // furthest column holding a character
    std::int64_t pending_ = 0;  // blanks owed before the next character
    std::int32_t scale_ = 0;
    Pass groups_[kMaxGroupDepth];
    int depth_ = 0;
    char record_[kMaxRecordLength];
};

// One statement of the program: the format, then the items in order.
template <typename... Items>
void write_record(int unit, FormatView format, const Items&... items) {
    WriteStatement statement(unit, format);
    (statement.put(items), ...);
    statement.end();
}
