// Free-format reading: a read statement takes values from a unit's records
// into its items, one get per item.
//
// The statement begins at the unit's current position when it is made and
// ends with end() or, failing that, when it goes: the unit is then left at
// the start of the record after the one that held the last value, and a
// pending repeat is dropped. Every fault is a READ failure on the unit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "decimal/text_outcome.h"
#include "runtime/failure_table.h"
#include "runtime/statement_faults.h"

class ReadStatement {
public:
    explicit ReadStatement(int unit, OnFault on_fault = OnFault::Stop)
        : unit_(unit), on_fault_(on_fault) {}
    ~ReadStatement() { end(); }
    ReadStatement(const ReadStatement&) = delete;
    ReadStatement& operator=(const ReadStatement&) = delete;

    // Reads the statement's next value into the item; a null value leaves
    // the item as it is, and so does a fault.
    void get(std::int32_t& item);
    void get(double& item);

    // Once: later calls, and any after a fault, do nothing.
    void end();

    // The fault a reporting statement met, if any.
    const std::optional<Failure>& fault() const { return fault_; }

    // The value text area holds 260 characters. A value needing a 260th is
    // rejected at once (READ 6510) rather than read on, so that a file
    // without separators cannot make the reader hold an unbounded text.
    static constexpr std::size_t kValueTextArea = 260;

private:
    enum class Separator { Blank, Comma };

    struct Text {
        char bytes[kValueTextArea];
        std::size_t length = 0;
    };

    void fail(Failure failure);
    void integer_failure(TextOutcome outcome);
    void real_failure(TextOutcome outcome);
    void reject_text(unsigned char opening);
    bool repeat_count(const Text& text, std::int32_t& count);
    bool next_value();

    int unit_;
    OnFault on_fault_;
    std::optional<Failure> fault_;
    bool ended_ = false;
    Separator last_separator_ = Separator::Comma;
    std::int32_t pending_count_ = 0;  // values a repeat form still hands out
    Text pending_;                    // their text; empty for r*
    bool record_ended_ = false;       // the last value was ended by its record end
    bool slash_met_ = false;          // the statement takes no further values
    Text value_;
};

// One statement of the program: the items in order.
template <typename... Items>
void read_values(int unit, Items&... items) {
    ReadStatement statement(unit);
    (statement.get(items), ...);
    statement.end();
}
