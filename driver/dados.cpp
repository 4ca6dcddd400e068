#include "driver/dados.h"

#include <string_view>

#include "runtime/list_reader.h"
#include "runtime/run_command.h"
#include "runtime/units.h"

namespace {

constexpr std::string_view kParametersFileName = "dados.txt";
constexpr std::string_view kEditParameters = "notepad dados.txt";

// One READ statement of one item. A null value, or a reported fault, leaves
// the item as it was.
template <typename Item>
std::optional<Failure> read_statement(Item& item, OnFault on_fault) {
    ReadStatement statement(kParametersUnit, on_fault);
    statement.get(item);
    statement.end();
    return statement.fault();
}

std::optional<Failure> read_item(std::int32_t& item, OnFault on_fault) {
    return read_statement(item, on_fault);
}

std::optional<Failure> read_item(Real& item, OnFault on_fault) {
    double value = item;
    const std::optional<Failure> fault = read_statement(value, on_fault);
    item = value;
    return fault;
}

}  // namespace

void dados(ProblemState& s) {
    // Whatever the editor did, the file is read as it is on disk now.
    run_command(kEditParameters);
    read_parameters(s);
}

std::optional<Failure> read_parameters(ProblemState& s,
                                       void (*value_read)(int place, double value),
                                       OnFault on_fault) {
    const auto read = [&](auto& item, int place) {
        const std::optional<Failure> fault = read_item(item, on_fault);
        if (!fault && value_read != nullptr) value_read(place, item);
        return fault;
    };
    open_unit(kParametersUnit, kParametersFileName);
    std::optional<Failure> fault = read(s.N, 0);
    if (!fault) fault = read(s.Re, 1);
    if (!fault) fault = read(s.beta, 2);
    if (!fault) fault = read(s.itmax, 3);
    if (!fault) close_unit(kParametersUnit);
    return fault;
}
