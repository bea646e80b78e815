// altfil31: steady-state gains of the three-state altitude filter with one
// measurement per sample, the altitude.

#include "altfil31/single_sensor_program.hpp"
#include "program/descriptor.hpp"

int main(int argc, char** argv) {
    return altfil::program_main<altfil::single_sensor_program>(argc, argv, "altfil31 (altfil) " ALTFIL_VERSION "\n");
}
