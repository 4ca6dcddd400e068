// The table of whole runs that every build must run alike: chosen cases, each
// showing one stop or one window of the arithmetic, then ordinary runs drawn
// with a fixed seed. The native builds run it in platforms_agree_test; the
// browser build's test under tests/web/ gets it as JSON from
// platform_cases_json.
#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct PlatformCase {
    friend void PrintTo(const PlatformCase& c, std::ostream* out) { *out << c.name; }
    std::string name = {};
    std::map<std::string, std::string> files = {};  // the folder before the run, dados.txt too
    // What the case is chosen to show, checked on the first build so that a
    // case cannot drift into showing something else:
    int exit_status = 0;
    std::string standard_error = {};
    std::optional<std::size_t> history_records = {};  // records in ucentral.dat
    std::vector<std::string> kept = {};               // files the run leaves as they were
};

std::vector<PlatformCase> platform_cases();
