// altfil31: steady-state gains of the three-state altitude filter with one
// measurement per sample, the altitude.

#include "text/command_line.hpp"
#include "altfil31/single_sensor_help.hpp"
#include "altfil31/single_sensor_program.hpp"

int main(int argc, char** argv) {
    constexpr altfil::program_texts texts{altfil::single_sensor_usage, altfil::single_sensor_help,
                                          "altfil31 (altfil) " ALTFIL_VERSION "\n"};
    return altfil::run_program(argc, argv, 3, texts, [](std::span<const char* const> arguments) {
        return altfil::single_sensor_program(arguments);
    });
}
