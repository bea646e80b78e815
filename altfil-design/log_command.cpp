// altfil-design log FILE [options]

#include "altfil-design/design_commands.hpp"

namespace altfil::design {

int log_command(std::span<const char* const>) {
    complain("log: not built yet");
    return design_usage;
}

}  // namespace altfil::design
