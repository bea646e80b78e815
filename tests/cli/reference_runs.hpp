#pragma once
// Runs of the native programs, written by one build and repeated by the
// programs of another (a cross build, or a build with another standard
// library), which must print the same bytes and exit with the same status.
//
// The file is JSON Lines: one JSON object per line, each line ending in LF,
// all of it ASCII. Each object is one run:
//
//   {"program":"altfil32","arguments":["20","6","15","100"],"status":0,
//    "output":"Input noise values used (standard deviation):\n..."}
//
// (on one line). "program" is altfil32 or altfil31, "arguments" the argument
// texts after the program name, "status" the exit status and "output" the
// whole standard output as the program wrote it (line ends "\n"; a Windows
// program's text mode writes each as CR LF). Strings use JSON's escapes;
// the writer escapes '"', '\\' and every control character, and writes
// the keys in this order.

#include <string>
#include <string_view>
#include <vector>

namespace altfil::testing {

struct reference_run {
    std::string program;
    std::vector<std::string> arguments;
    int status = 0;
    std::string output;
};

// One run as one line of the file, LF included.
std::string reference_line(const reference_run& run);

// Every run of a file's content; throws std::runtime_error, naming the
// line, at anything that is not such a run.
std::vector<reference_run> read_reference_runs(std::string_view content);

}  // namespace altfil::testing
