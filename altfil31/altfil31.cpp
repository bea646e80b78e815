// altfil31: steady-state gains of the three-state altitude filter with one
// measurement per sample, the altitude.

#include "command_line.hpp"
#include "single_sensor_program.hpp"

int main(int argc, char** argv) {
    return altfil::run_program(argc, argv, 3, altfil::single_sensor_usage, [](std::span<const char* const> arguments) {
        return altfil::single_sensor_program(arguments);
    });
}
