// altfil32: steady-state gains of the three-state altitude filter with two
// measurements per sample, pressure altitude and acceleration.

#include "text/command_line.hpp"
#include "altfil32/two_sensor_help.hpp"
#include "altfil32/two_sensor_program.hpp"

int main(int argc, char** argv) {
    constexpr altfil::program_texts texts{altfil::two_sensor_usage, altfil::two_sensor_help,
                                          "altfil32 (altfil) " ALTFIL_VERSION "\n"};
    return altfil::run_program(argc, argv, 4, texts,
                               [](std::span<const char* const> arguments) { return altfil::two_sensor_program(arguments); });
}
