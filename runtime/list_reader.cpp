#include "runtime/list_reader.h"

#include "decimal/integer_text.h"
#include "decimal/real_text.h"
#include "runtime/units.h"

namespace {

constexpr std::size_t kMaxValueText = ReadStatement::kValueTextArea - 1;
static_assert(kMaxValueText <= kMaxRealTextLength);

}  // namespace

// Every caller returns at once when a reporting statement comes back.
void ReadStatement::fail(Failure failure) {
    if (on_fault_ == OnFault::Stop) unit_failure(unit_, failure);
    fault_ = failure;
}

// The failures of a value text the conversions refused.
void ReadStatement::integer_failure(TextOutcome outcome) {
    switch (outcome) {
        case TextOutcome::OutOfRange: return fail(Failure::ReadIntegerOutOfRange);
        case TextOutcome::SecondNumberSign: return fail(Failure::ReadSecondNumberSign);
        case TextOutcome::BaseOutOfRange: return fail(Failure::ReadBaseOutOfRange);
        default: return fail(Failure::ReadIntegerCharacter);
    }
}

void ReadStatement::real_failure(TextOutcome outcome) {
    fail(outcome == TextOutcome::OutOfRange ? Failure::ReadRealOutOfRange
                                            : Failure::ReadRealCharacter);
}

// Skips a quoted text or parenthesised pair up to its closing mark (record
// ends inside are part of it), then rejects it: items here are numbers.
void ReadStatement::reject_text(unsigned char opening) {
    const int closing = opening == '(' ? ')' : opening;
    Failure fault = Failure::ReadFailed;
    int byte = 0;
    while ((byte = unit_take_byte(unit_, fault)) != closing) {
        if (byte < 0) return fail(fault);
    }
    fail(Failure::ReadTextForNumber);
}

// The count before an asterisk. It is unsigned: a sign is not allowed in it.
bool ReadStatement::repeat_count(const Text& text, std::int32_t& count) {
    if (text.length > 0 && (text.bytes[0] == '+' || text.bytes[0] == '-')) {
        fail(Failure::ReadIntegerCharacter);
        return false;
    }
    count = 0;
    const TextOutcome outcome = integer_from_text(text.bytes, text.length, count);
    if (outcome != TextOutcome::Converted) {
        integer_failure(outcome);
        return false;
    }
    if (count == 0) {
        fail(Failure::ReadZeroRepeat);
        return false;
    }
    return true;
}

// Takes the characters of the statement's next value into `value_`; false
// for a null value and after a fault.
bool ReadStatement::next_value() {
    if (pending_count_ > 0) {
        --pending_count_;
        value_ = pending_;
        return value_.length > 0;
    }
    if (slash_met_) return false;

    Text& value = value_;
    value.length = 0;
    record_ended_ = false;
    std::int32_t count = 0;  // nonzero once an asterisk has been met in this value
    while (true) {
        Failure fault = Failure::ReadFailed;
        const int byte = unit_take_byte(unit_, fault);
        if (byte < 0) {
            fail(fault);
            return false;
        }
        const unsigned char c = static_cast<unsigned char>(byte);
        bool ends_value = false;
        switch (c) {
            case '\r':
                if (!unit_pass_record(unit_, fault)) {
                    fail(fault);
                    return false;
                }
                [[fallthrough]];
            case '\n':
            case ' ':
            case '\t':
                // A record end counts as a blank. Blanks before the value are
                // skipped; "r*" followed by one is a null value.
                if (value.length == 0 && count == 0) continue;
                record_ended_ = c == '\r' || c == '\n';
                last_separator_ = Separator::Blank;
                ends_value = true;
                break;
            case ',':
                // Blanks followed by a comma are one separator.
                if (value.length == 0 && count == 0 && last_separator_ == Separator::Blank) {
                    last_separator_ = Separator::Comma;
                    continue;
                }
                last_separator_ = Separator::Comma;
                ends_value = true;
                break;
            case '/':
                slash_met_ = true;
                ends_value = true;
                break;
            case '*':
                if (count != 0) {
                    fail(Failure::ReadSecondRepeat);
                    return false;
                }
                if (!repeat_count(value, count)) return false;
                value.length = 0;
                break;
            case '(':
            case '\'':
            case '"':
                if (value.length == 0) {
                    reject_text(c);
                    return false;
                }
                [[fallthrough]];
            default:
                if (value.length == kMaxValueText) {
                    fail(Failure::ReadValueTooLong);
                    return false;
                }
                value.bytes[value.length++] = static_cast<char>(c);
                break;
        }
        if (ends_value) break;
    }
    if (count > 1) {
        pending_count_ = count - 1;
        pending_ = value;
    }
    return value.length > 0;
}

void ReadStatement::get(std::int32_t& item) {
    if (fault_ || !next_value()) return;
    std::int32_t converted = 0;
    const TextOutcome outcome = integer_from_text(value_.bytes, value_.length, converted);
    if (outcome != TextOutcome::Converted) return integer_failure(outcome);
    item = converted;
}

void ReadStatement::get(double& item) {
    if (fault_ || !next_value()) return;
    double converted = 0.0;
    const TextOutcome outcome = real_from_text(value_.bytes, value_.length, converted);
    if (outcome != TextOutcome::Converted) return real_failure(outcome);
    item = converted;
}

void ReadStatement::end() {
    if (fault_ || ended_) return;
    ended_ = true;
    Failure fault = Failure::ReadFailed;
    if (!record_ended_ && !unit_pass_record(unit_, fault)) fail(fault);
}
