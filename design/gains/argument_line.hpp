#pragma once
// A line of text split into argument texts as a POSIX shell splits the
// words of a simple command: blanks and tabs separate them; inside single
// quotes every character stands for itself; inside double quotes a
// backslash keeps a following ", \, $ or ` and stands for itself otherwise;
// outside quotes a backslash keeps the next character. Nothing is expanded
// or substituted: $, `, *, ; and the like are plain characters. A carriage
// return at the line's end (a CR LF line end) is dropped.

#include <string>
#include <string_view>
#include <vector>

namespace altfil::design {

struct argument_line {
    std::vector<std::string> arguments;
    std::string error;  // why the line cannot be read (an open quote, a backslash at its end); empty if it can
};

argument_line split_argument_line(std::string_view line);

}  // namespace altfil::design
