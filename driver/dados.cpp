#include "driver/dados.h"

#include <string_view>

#include "runtime/list_reader.h"
#include "runtime/run_command.h"
#include "runtime/units.h"

namespace {

constexpr std::string_view kParametersFileName = "dados.txt";
constexpr std::string_view kEditParameters = "notepad dados.txt";

// One READ statement of one item.
void read_item(std::int32_t& item) { read_values(kParametersUnit, item); }

// A null value leaves the item as it was.
void read_item(Real& item) {
    double value = item;
    read_values(kParametersUnit, value);
    item = value;
}

}  // namespace

void dados(ProblemState& s) {
    // Whatever the editor did, the file is read as it is on disk now.
    run_command(kEditParameters);
    read_parameters(s);
}

void read_parameters(ProblemState& s, void (*value_read)(int place, double value)) {
    const auto told = [value_read](int place, double value) {
        if (value_read != nullptr) value_read(place, value);
    };
    open_unit(kParametersUnit, kParametersFileName);
    read_item(s.N);
    told(0, s.N);
    read_item(s.Re);
    told(1, s.Re);
    read_item(s.beta);
    told(2, s.beta);
    read_item(s.itmax);
    told(3, s.itmax);
    close_unit(kParametersUnit);
}
