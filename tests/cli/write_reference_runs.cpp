// Writes the reference runs (see reference_runs.hpp): both programs of this
// build run on the generated argument lists of every shard.
//
//   write_reference_runs <file>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "tests/cli/argument_lists.hpp"
#include "tests/cli/cli_expectations.hpp"
#include "tests/cli/program_run.hpp"
#include "tests/cli/reference_runs.hpp"

int main(int argc, char** argv) {
    using namespace altfil::testing;
    // Wrong usage exits with 2, a failed run or write with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_reference_runs <file>\n");
        return 2;
    }
    struct program {
        const char* name;
        const char* path;
        std::size_t arguments;
    };
    const program programs[] = {{"altfil32", ALTFIL32_PROGRAM, 4}, {"altfil31", ALTFIL31_PROGRAM, 3}};
    try {
        // Gathers all lines in memory and opens the file only after the last run, so a failing run
        // leaves an existing file as it was.
        std::string content;
        std::size_t count = 0;
        for (const program& p : programs) {
            for (std::size_t shard = 0; shard < argument_list_shards; ++shard) {
                for (const std::vector<std::string>& arguments : shard_argument_lists(shard, p.arguments)) {
                    const program_run run = run_program_capturing(p.path, arguments);
                    // Stops at the first run that does not pass ran_as_a_program, so that no such
                    // run becomes a reference.
                    if (const ::testing::AssertionResult ran = ran_as_a_program(run, p.name); !ran) {
                        std::fprintf(stderr, "%s %s: %s\n", p.name, bracketed(arguments).c_str(), ran.message());
                        return 1;
                    }
                    // Line ends are brought back to "\n" first, so the content does not depend on
                    // the platform's text mode.
                    content += reference_line({p.name, arguments, run.exit_status, text_of_output(run.standard_output)});
                    ++count;
                }
            }
        }
        // Binary mode keeps each line's end a bare LF on Windows.
        std::ofstream out(argv[1], std::ios::binary);
        out << content;
        // Closing flushes what is still buffered, so the check after it also catches a write that
        // fails only then.
        out.close();
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
        std::printf("%zu runs written to %s\n", count, argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_reference_runs: %s\n", e.what());
        return 1;
    }
    return 0;
}
