// Arbitrary parameter-file bytes read the way the program reads them: four
// READ statements, each reporting its fault. Every outcome must be four
// values or a READ fault whose number belongs to the reader or the record
// source.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "runtime/list_reader.h"
#include "runtime/units.h"

namespace {

const std::string& parameters_path() {
    // In memory where the system has it: one file is written per input.
    static const std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    static const std::string path = folder + "/burgers-fuzz-reader-" + std::to_string(getpid());
    static const bool removed_at_exit = std::atexit([] { unlink(path.c_str()); }) == 0;
    (void)removed_at_exit;
    return path;
}

bool is_read_failure(Failure failure) {
    if (failure_kind(failure) != FailureKind::Read) return false;
    switch (failure_number(failure)) {
        case 6100: case 6101: case 6102: case 6103: case 6302: case 6303:
        case 6500: case 6501: case 6502: case 6503: case 6504: case 6510:
            return true;
        default:
            return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = parameters_path();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    // The program's four statements, up to the first that meets a fault.
    std::int32_t N = 0, itmax = 0;
    double Re = 0.0, beta = 0.0;
    const auto read = [](auto& item) {
        ReadStatement statement(5, OnFault::Report);
        statement.get(item);
        statement.end();
        return statement.fault();
    };
    open_unit(5, path);
    std::optional<Failure> fault = read(N);
    if (!fault) fault = read(Re);
    if (!fault) fault = read(beta);
    if (!fault) fault = read(itmax);
    close_unit(5);
    if (fault && !is_read_failure(*fault)) std::abort();
    return 0;
}
