#include "reports/record_writer.h"

#include <cstddef>
#include <cstring>

#include "decimal/e_field.h"
#include "decimal/i_field.h"
#include "reports/short_copy.h"
#include "runtime/units.h"

namespace {

// `blanks` blanks at `at`, where `count` characters follow that the caller
// writes next. The usual few blanks before a field go by fixed eight-byte
// stores, which stay inside the blanks and those characters: after a tab
// back, characters beyond them must stay.
void put_pending_blanks(char* at, std::size_t blanks, std::size_t count) {
    if (blanks <= 16 && blanks + count >= 8) {
        std::memcpy(at, "        ", 8);
        if (blanks > 8) std::memcpy(at + blanks - 8, "        ", 8);
    } else if (blanks != 0) {
        std::memset(at, ' ', blanks);
    }
}

}  // namespace

WriteStatement::WriteStatement(int unit, FormatView format, OnFault on_fault)
    : unit_(unit), format_(format), on_fault_(on_fault) {
    begin();
}

WriteStatement::WriteStatement(int unit, const Format& format, OnFault on_fault)
    : unit_(unit), format_(format.view()), on_fault_(on_fault) {
    // A malformed format is met before the unit is touched.
    if (format.fault()) {
        fail(*format.fault());
        return;
    }
    begin();
}

void WriteStatement::begin() {
    unit_begin_write(unit_);
    advance();
}

// Every caller returns at once when a reporting statement comes back.
void WriteStatement::fail(Failure failure) {
    if (on_fault_ == OnFault::Stop) unit_failure(unit_, failure);
    fault_ = failure;
}

void WriteStatement::end_record() {
    unit_write(unit_, record_, static_cast<std::size_t>(length_));
    unit_end_record(unit_);
    column_ = 1;
    length_ = 0;
    pending_ = 0;
}

// Writes the pending blanks and returns where `count` (at least 1) more
// characters go, or nullptr after a fault; the caller writes all of them and
// commit() then moves past them. Characters written over earlier ones (after
// a tab back) replace them.
char* WriteStatement::reserve(std::size_t count) {
    const std::int64_t last = column_ + pending_ + static_cast<std::int64_t>(count) - 1;
    if (last > kMaxRecordLength) {
        fail(Failure::RecordTooLong);
        return nullptr;
    }
    put_pending_blanks(record_ + column_ - 1, static_cast<std::size_t>(pending_), count);
    column_ += static_cast<std::int32_t>(pending_);
    pending_ = 0;
    return record_ + column_ - 1;
}

void WriteStatement::commit(std::size_t count) {
    column_ += static_cast<std::int32_t>(count);
    if (column_ - 1 > length_) length_ = column_ - 1;
}

void WriteStatement::write_text(const char* text, std::size_t count) {
    // Pending blanks are written only when a character follows them.
    if (count == 0) return;
    char* at = reserve(count);
    if (at == nullptr) return;
    std::memcpy(at, text, count);
    commit(count);
}

// A field `width` wide for a text of `length` characters, right-justified:
// writes the blanks before it and returns where the text goes. A text longer
// than the field fills it with asterisks instead, and nullptr comes back, as
// after a fault.
char* WriteStatement::reserve_field(std::int32_t width, std::size_t length) {
    if (length > static_cast<std::size_t>(width)) {
        const std::size_t count = static_cast<std::size_t>(width);
        char* at = reserve(count);
        if (at == nullptr) return nullptr;
        std::memset(at, '*', count);
        commit(count);
        return nullptr;
    }
    pending_ += width - static_cast<std::int32_t>(length);
    return reserve(length);
}

void WriteStatement::tab(std::int32_t target) {
    if (target > length_) {
        // Blanks up to the target are owed, and dropped if the record ends first.
        column_ = length_ + 1;
        pending_ = target - length_ - 1;
    } else {
        column_ = target;
        pending_ = 0;
    }
}

// Carries out elements up to the next data descriptor or the final ")".
void WriteStatement::advance() {
    while (true) {
        const FormatElement& element = format_.elements[next_];
        switch (element.op) {
            case FormatOp::IField:
            case FormatOp::EField:
            case FormatOp::FormatEnd:
                return;
            case FormatOp::Literal:
                write_text(format_.literals + element.a, static_cast<std::size_t>(element.b));
                if (fault_) return;
                break;
            case FormatOp::RecordEnd:
                for (std::int32_t i = 0; i < element.a; ++i) end_record();
                break;
            case FormatOp::Tab:
                tab(element.a);
                break;
            case FormatOp::Scale:
                scale_ = element.a;
                break;
            case FormatOp::GroupStart:
                groups_[depth_++] = {next_, element.a};
                break;
            case FormatOp::GroupEnd: {
                Pass& pass = groups_[depth_ - 1];
                if (--pass.remaining > 0) {
                    next_ = pass.start + 1;
                    continue;
                }
                --depth_;
                break;
            }
        }
        ++next_;
    }
}

// The data descriptor that takes the next item, or nullptr after a fault. At
// the final ")" with an item left, the record ends and the format restarts
// at its reversion point.
const FormatElement* WriteStatement::descriptor_for_item() {
    if (format_.elements[next_].op == FormatOp::FormatEnd) {
        if (!format_.reversion_has_data) {
            fail(Failure::FormatNoDescriptor);
            return nullptr;
        }
        end_record();
        next_ = format_.reversion;
        advance();
        if (fault_) return nullptr;
    }
    return &format_.elements[next_];
}

void WriteStatement::finish_item() {
    ++next_;
    advance();
}

void WriteStatement::put(std::int32_t value) {
    if (fault_) return;
    const FormatElement* field = descriptor_for_item();
    if (field == nullptr) return;
    if (field->op != FormatOp::IField) return fail(Failure::FormatIntegerForReal);
    char text[kMaxIntegerText];
    const std::size_t length = i_field_text(value, text);
    if (char* at = reserve_field(field->a, length)) {
        copy_short(at, text, length);
        commit(length);
    }
    if (fault_) return;
    finish_item();
}

void WriteStatement::put(double value) {
    if (fault_) return;
    const FormatElement* field = descriptor_for_item();
    if (field == nullptr) return;
    if (field->op != FormatOp::EField) return fail(Failure::FormatRealForInteger);
    if (scale_ != 1) return fail(Failure::FormatUnsupported);
    if (char* at = reserve_field(field->a, e_field_text_length(value, field->b))) {
        commit(e_field_text(value, field->b, at));
    }
    if (fault_) return;
    finish_item();
}

void WriteStatement::end() {
    if (fault_ || ended_) return;
    ended_ = true;
    end_record();
}
