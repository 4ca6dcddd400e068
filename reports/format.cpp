/*
 * Runs the shared format parser on a run-time text, writing into growable storage.
 */
#include "reports/format.h"

std::optional<Failure> parse_format(const char* text, ParsedFormat& out) {
    // The parser only appends and sets `reversion` only for an outer group, so earlier contents
    // must be cleared first.
    out = ParsedFormat{};
    return format_parser::parse(text, out);
}
