#include "driver/dados.h"

#include <string_view>

#include "runtime/list_reader.h"
#include "runtime/run_command.h"
#include "runtime/units.h"

namespace {

constexpr int kParametersUnit = 5;
constexpr std::string_view kParametersFileName = "dados.txt";
constexpr std::string_view kEditParameters = "notepad dados.txt";

// One READ statement of one item.
void read_item(std::int32_t& item) {
    begin_read(kParametersUnit);
    get_integer(item);
    end_read();
}

// A null value leaves the item as it was.
void read_item(Real& item) {
    double value = item;
    begin_read(kParametersUnit);
    get_real(value);
    end_read();
    item = value;
}

}  // namespace

void dados(ProblemState& s) {
    // Whatever the editor did, the file is read as it is on disk now.
    run_command(kEditParameters);

    open_unit(kParametersUnit, kParametersFileName);
    read_item(s.N);
    read_item(s.Re);
    read_item(s.beta);
    read_item(s.itmax);
    close_unit(kParametersUnit);
}
