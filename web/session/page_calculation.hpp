#pragma once
// One calculation of the page: a program's run on its argument texts, made
// a slice of passes at a time so that the page can show its progress and
// stop it, then continued until the gains settle, with the gains of every
// pass kept for the chart. The report and the exit status are the
// program's own (see settling_run); nothing of it is computed anew here.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "web/session/gain_trace.hpp"

namespace altfil::web {

class page_calculation {
public:
    virtual ~page_calculation() = default;

    // Makes at most `budget` passes; returns the phase reached, as
    // settling_phase: 0 the report's passes, 1 the continuation, 2 finished.
    virtual int advance(std::int32_t budget) = 0;

    virtual std::int32_t passes() const = 0;
    // Of those, the passes counted without being made: the whole rounds of
    // a state that came back to one it had, as the programs count them.
    virtual std::int32_t counted_passes() const = 0;
    // The length of the latest round counted so (0 before any): the number
    // of passes whose gains repeat.
    virtual std::int32_t counted_period() const = 0;
    virtual std::size_t gain_count() const = 0;

    // Once the report's passes are done: the report, byte for byte as the
    // program prints it, the exit status the program ends with, and the
    // report's pass count.
    virtual bool has_report() const = 0;
    virtual const std::string& report() const = 0;
    virtual int status() const = 0;
    virtual std::int32_t report_passes() const = 0;

    // Per gain, by name (K1 first): its value in the report, its value after
    // the latest pass, and the last pass that changed it by more than one
    // part in 10^12.
    virtual double reported_gain(std::size_t k) const = 0;
    virtual double latest_gain(std::size_t k) const = 0;
    virtual std::int32_t last_change(std::size_t k) const = 0;

    // Finished with a pass that changed no gain by more than one part in
    // 10^12 (false when the bound stopped it first).
    virtual bool settled() const = 0;

    // The gains of every pass so far, by name.
    virtual const gain_trace& trace() const = 0;
};

// A calculation of "altfil32" or "altfil31" on the pass bound
// `max_passes`, the texts being the program's arguments, as many as there
// are; nullptr for another program name. The texts reach the program as its
// arguments would, each up to its first NUL character, and it answers as
// its main does: a report for as many texts as it takes; its usage line
// alone, with status 1 and no pass, for another count; its help or its
// version for a lone `--help` or `--version`.
std::unique_ptr<page_calculation> start_calculation(std::string_view program, std::span<const std::string> texts,
                                                    std::int32_t max_passes);

// The value an argument text is read as, by the programs' own conversion.
double read_argument(const std::string& text);

}  // namespace altfil::web
