// The parser of format texts, one for the texts parsed while the program is
// compiled and those parsed at run time: it writes into any `Out` with
// `elements` and `literals` lists (push_back, size, []) and the `reversion`
// and `reversion_has_data` fields (reports/format.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/failure_table.h"

inline constexpr int kMaxGroupDepth = 16;
inline constexpr std::int32_t kMaxFormatNumber = 32767;

enum class FormatOp : std::uint8_t {
    Literal,     // a: offset into the literal bytes, b: length
    RecordEnd,   // a: how many records end
    Tab,         // a: target column
    Scale,       // a: scale factor
    IField,      // a: w
    EField,      // a: w, b: d
    GroupStart,  // a: repeat count, b: index of the matching GroupEnd
    GroupEnd,    // a: index of the matching GroupStart
    FormatEnd,   // the closing ")" of the outer parenthesis
};

struct FormatElement {
    FormatOp op = FormatOp::FormatEnd;
    std::int32_t a = 0;
    std::int32_t b = 0;
};

namespace format_parser {

// A list of at most N items in place, for the parse made at compile time.
template <typename T, std::size_t N>
struct FixedList {
    T items[N]{};
    std::size_t count = 0;

    constexpr void push_back(T item) { items[count++] = item; }
    constexpr std::size_t size() const { return count; }
    constexpr T& operator[](std::size_t i) { return items[i]; }
    constexpr const T& operator[](std::size_t i) const { return items[i]; }
};

template <typename Out>
class Parser {
public:
    constexpr Parser(const char* text, Out& out) : p_(text), out_(out) {}

    constexpr std::optional<Failure> run() {
        if (*p_ != '(') return Failure::FormatMalformed;
        ++p_;
        if (!list(0)) return failure_;
        out_.elements.push_back({FormatOp::FormatEnd});
        out_.reversion_has_data = false;
        for (std::size_t i = static_cast<std::size_t>(out_.reversion); i < out_.elements.size(); ++i) {
            const FormatOp op = out_.elements[i].op;
            if (op == FormatOp::IField || op == FormatOp::EField) out_.reversion_has_data = true;
        }
        return std::nullopt;
    }

private:
    constexpr bool fail(Failure failure) {
        failure_ = failure;
        return false;
    }

    constexpr void skip_blanks() {
        while (*p_ == ' ') ++p_;
    }

    static constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

    // An unsigned number; `least` is its smallest allowed value.
    constexpr bool number(std::int32_t least, std::int32_t& value) {
        if (!is_digit(*p_)) return fail(Failure::FormatMalformed);
        bool too_big = false;
        value = 0;
        for (; is_digit(*p_); ++p_) {
            value = value * 10 + (*p_ - '0');
            if (value > kMaxFormatNumber) {
                too_big = true;
                value = kMaxFormatNumber;
            }
        }
        if (too_big) return fail(Failure::FormatUnsupported);
        if (value < least) return fail(Failure::FormatMalformed);
        return true;
    }

    constexpr void add(FormatOp op, std::int32_t a = 0, std::int32_t b = 0) { out_.elements.push_back({op, a, b}); }

    // The elements up to and including the ")" closing a list at `depth`.
    constexpr bool list(int depth) {
        skip_blanks();
        if (*p_ == ')') {
            ++p_;
            return true;
        }
        while (true) {
            skip_blanks();
            if (!element(depth)) return false;
            skip_blanks();
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ == ')') {
                ++p_;
                return true;
            }
            return fail(Failure::FormatMalformed);
        }
    }

    constexpr bool literal() {
        const std::size_t start = out_.literals.size();
        ++p_;
        while (true) {
            if (*p_ == '\0') return fail(Failure::FormatMalformed);
            if (*p_ == '\'') {
                if (p_[1] != '\'') break;
                ++p_;
            }
            out_.literals.push_back(*p_++);
        }
        ++p_;
        const std::size_t length = out_.literals.size() - start;
        add(FormatOp::Literal, static_cast<std::int32_t>(start), static_cast<std::int32_t>(length));
        return true;
    }

    constexpr bool group(int depth, std::int32_t count) {
        if (depth + 1 > kMaxGroupDepth) return fail(Failure::FormatMalformed);
        ++p_;
        const std::int32_t start = static_cast<std::int32_t>(out_.elements.size());
        if (depth == 0) out_.reversion = start;
        add(FormatOp::GroupStart, count);
        if (!list(depth + 1)) return false;
        out_.elements[static_cast<std::size_t>(start)].b = static_cast<std::int32_t>(out_.elements.size());
        add(FormatOp::GroupEnd, start);
        return true;
    }

    constexpr bool element(int depth) {
        std::int32_t n = 0;
        std::int32_t d = 0;
        switch (*p_) {
            case '\'':
                return literal();
            case '/':
                ++p_;
                add(FormatOp::RecordEnd, 1);
                return true;
            case '(':
                return group(depth, 1);
            case 'T':
                ++p_;
                if (!number(1, n)) return false;
                add(FormatOp::Tab, n);
                return true;
            case 'I':
                ++p_;
                if (!number(1, n)) return false;
                add(FormatOp::IField, n);
                return true;
            case 'E':
                ++p_;
                if (!number(1, n)) return false;
                if (*p_ != '.') return fail(Failure::FormatMalformed);
                ++p_;
                if (!number(0, d)) return false;
                add(FormatOp::EField, n, d);
                return true;
            default:
                break;
        }
        // A number in front: n/, nP or n(.
        if (!number(1, n)) return false;
        switch (*p_) {
            case '/':
                ++p_;
                add(FormatOp::RecordEnd, n);
                return true;
            case 'P':
                ++p_;
                add(FormatOp::Scale, n);
                return true;
            case '(':
                return group(depth, n);
            default:
                return fail(Failure::FormatMalformed);
        }
    }

    const char* p_;
    Out& out_;
    Failure failure_ = Failure::FormatMalformed;
};


// Parses `text` into a fresh `out`; nothing or the fault.
template <typename Out>
constexpr std::optional<Failure> parse(const char* text, Out& out) {
    return Parser<Out>(text, out).run();
}

}  // namespace format_parser
