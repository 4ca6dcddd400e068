// A format text of the fixed-column writer and its parsed form. The program's
// own texts are parsed while it is compiled (builtin_format), so that a
// malformed one is a build error; a text known only at run time (a test's, a
// fuzz input) is parsed when its Format is made.
//
// Notation: literals between apostrophes ('' stands for one apostrophe), "/"
// and n/, Tc, nP, Iw, Ew.d and groups n( ... ) nested up to 16 levels inside
// the outer parentheses. Elements are separated by commas, blanks between
// elements are ignored, a descriptor is written without blanks, and nothing
// after the closing ")" of the outer parenthesis is read.
//
// Faults: any other letter or character, a missing number, a zero where at
// least 1 is needed, a missing comma, an unclosed literal or parenthesis,
// nesting deeper than 16 levels: Failure::FormatMalformed. A number above
// 32767 (no record may be longer, and it bounds what one element can ask):
// Failure::FormatUnsupported.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "reports/format_parser.h"
#include "runtime/failure_table.h"

// What the writer carries out: a parsed format that someone else owns.
struct FormatView {
    const FormatElement* elements;  // ends with FormatEnd
    const char* literals;           // literal bytes, apostrophes undoubled
    std::int32_t reversion;         // where a pass restarts at the final ")"
    bool reversion_has_data;        // a data descriptor lies from there to the end
};

// A text's parsed form, held in storage sized for it. A text of N bytes
// (its NUL included) has at most N elements, each taking at least one of
// them, and fewer literal bytes.
template <std::size_t N>
struct BuiltinFormat {
    format_parser::FixedList<FormatElement, N> elements;
    format_parser::FixedList<char, N> literals;
    std::int32_t reversion = 0;
    bool reversion_has_data = false;

    constexpr FormatView view() const {
        return {elements.items, literals.items, reversion, reversion_has_data};
    }
    constexpr operator FormatView() const { return view(); }
};

// A format text of the program parsed while it is compiled. A fault is a
// throw, which no constant evaluation may reach: the build fails there.
template <std::size_t N>
consteval BuiltinFormat<N> builtin_format(const char (&text)[N]) {
    BuiltinFormat<N> parsed;
    if (format_parser::parse(text, parsed)) throw "malformed built-in format";
    return parsed;
}

// A text's parsed form in storage of its size, for texts known at run time.
struct ParsedFormat {
    std::vector<FormatElement> elements;
    std::string literals;
    std::int32_t reversion = 0;
    bool reversion_has_data = false;
};

// Parses `text` into `out`, replacing what it held; nothing or the fault.
std::optional<Failure> parse_format(const char* text, ParsedFormat& out);

// A format text known only at run time, parsed when the object is made.
class Format {
public:
    // `text` is read only up to its closing ")".
    explicit Format(const char* text) : fault_(parse_format(text, parsed_)) {}
    Format(const Format&) = delete;
    Format& operator=(const Format&) = delete;

    // What breaks the notation, if anything; the view is for a text without.
    const std::optional<Failure>& fault() const { return fault_; }
    FormatView view() const {
        return {parsed_.elements.data(), parsed_.literals.data(), parsed_.reversion,
                parsed_.reversion_has_data};
    }

private:
    ParsedFormat parsed_;
    std::optional<Failure> fault_;
};
