// Prints the table of platform_cases.h as JSON for the browser build's test
// under tests/web/: an array of {name, files, exitStatus, standardError,
// historyRecords (null when the case does not fix it)}. File contents and
// the standard error are byte strings: each byte one character, every byte
// outside printable ASCII written as \u00XX.
#include <cstdio>
#include <string>

#include "tests/e2e/platform_cases.h"

namespace {

std::string quoted(const std::string& bytes) {
    std::string text = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\') {
            text += c;
        } else {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04X", byte);
            text += escape;
        }
    }
    return text + "\"";
}

}  // namespace

int main() {
    std::string json = "[";
    const char* separator = "\n";
    for (const PlatformCase& c : platform_cases()) {
        json += separator;
        separator = ",\n";
        json += "{\"name\": " + quoted(c.name) + ", \"files\": {";
        const char* comma = "";
        for (const auto& [name, bytes] : c.files) {
            json += comma + quoted(name) + ": " + quoted(bytes);
            comma = ", ";
        }
        json += "}, \"exitStatus\": " + std::to_string(c.exit_status);
        json += ", \"standardError\": " + quoted(c.standard_error);
        json += ", \"historyRecords\": " +
                (c.history_records ? std::to_string(*c.history_records) : std::string("null"));
        json += "}";
    }
    json += "\n]\n";
    std::fputs(json.c_str(), stdout);
}
