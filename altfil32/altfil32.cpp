// altfil32: steady-state gains of the three-state altitude filter with two
// measurements per sample, pressure altitude and acceleration.

#include "altfil32/two_sensor_program.hpp"
#include "program/descriptor.hpp"

int main(int argc, char** argv) {
    return altfil::program_main<altfil::two_sensor_program>(argc, argv, "altfil32 (altfil) " ALTFIL_VERSION "\n");
}
