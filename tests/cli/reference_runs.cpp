/*
 * Turns runs into JSON lines and back. Writing goes through reference_line, which escapes each
 * text with append_json_string. Reading goes through read_reference_runs, which cuts the content
 * at LF and gives each line that isn't blank to a line_reader of its own. That reader moves a
 * single position forward through the line, and the first thing it does not accept ends the whole
 * reading with an exception naming line and column.
 */
#include "tests/cli/reference_runs.hpp"

#include <cstdio>
#include <stdexcept>

namespace altfil::testing {
namespace {

void append_json_string(std::string& line, std::string_view text) {
    line += '"';
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative; the cast makes the range checks
        // below work on 0 to 255.
        const auto code = static_cast<unsigned char>(c);
        if (code >= 0x80) {
            throw std::runtime_error("a reference run holds a byte outside ASCII");
        }
        switch (c) {
            case '"': line += "\\\""; break;
            case '\\': line += "\\\\"; break;
            case '\n': line += "\\n"; break;
            case '\r': line += "\\r"; break;
            case '\t': line += "\\t"; break;
            default:
                if (code < 0x20 || code == 0x7f) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", code);
                    line += escape;
                } else {
                    line += c;
                }
        }
    }
    line += '"';
}

// A reader of the one line it is given, for the values a run holds.
class line_reader {
public:
    // Keeps only a view, so the text behind the line must outlive the reader.
    line_reader(std::string_view line, std::size_t number) : line_(line), number_(number) {}

    // Accepts the four keys in any order, each exactly once. The flags record which were seen, so
    // a repeated key fails its condition and ends in the same branch as an unknown one.
    reference_run run() {
        reference_run r;
        bool program = false;
        bool arguments = false;
        bool status = false;
        bool output = false;
        expect('{');
        do {
            const std::string key = string();
            expect(':');
            if (key == "program" && !program) {
                r.program = string();
                program = true;
            } else if (key == "arguments" && !arguments) {
                r.arguments = strings();
                arguments = true;
            } else if (key == "status" && !status) {
                r.status = integer();
                status = true;
            } else if (key == "output" && !output) {
                r.output = string();
                output = true;
            } else {
                fail("unknown or repeated key " + key);
            }
        } while (take(','));
        expect('}');
        // Blanks include CR, so a line that ended in CR LF passes the check for leftover text.
        skip_blanks();
        if (at_ != line_.size()) {
            fail("text after the run");
        }
        if (!(program && arguments && status && output)) {
            fail("a key is missing");
        }
        return r;
    }

private:
    // The column is that of the next unread character, counted from 1, so it can lie just behind
    // the character that caused the failure.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("reference runs, line " + std::to_string(number_) + ", column " +
                                 std::to_string(at_ + 1) + ": " + what);
    }

    void skip_blanks() {
        while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t' || line_[at_] == '\r')) {
            ++at_;
        }
    }

    // Consumes c only if it comes next after blanks; the blanks are consumed even when the answer
    // is false.
    bool take(char c) {
        skip_blanks();
        if (at_ < line_.size() && line_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) {
            fail(std::string("expected ") + c);
        }
    }

    char next() {
        if (at_ >= line_.size()) {
            fail("unexpected end of line");
        }
        return line_[at_++];
    }

    // Blanks are skipped only before the opening quote. Inside, next() delivers every character,
    // so blanks in the text are kept, and a missing closing quote fails at the end of the line.
    std::string string() {
        expect('"');
        std::string text;
        for (char c = next(); c != '"'; c = next()) {
            if (c != '\\') {
                text += c;
                continue;
            }
            switch (next()) {
                case '"': text += '"'; break;
                case '\\': text += '\\'; break;
                case '/': text += '/'; break;
                case 'b': text += '\b'; break;
                case 'f': text += '\f'; break;
                case 'n': text += '\n'; break;
                case 'r': text += '\r'; break;
                case 't': text += '\t'; break;
                case 'u': text += unicode_escape(); break;
                default: fail("unknown escape");
            }
        }
        return text;
    }

    char unicode_escape() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = next();
            const unsigned digit = c >= '0' && c <= '9'   ? static_cast<unsigned>(c - '0')
                                   : c >= 'a' && c <= 'f' ? static_cast<unsigned>(c - 'a' + 10)
                                   : c >= 'A' && c <= 'F' ? static_cast<unsigned>(c - 'A' + 10)
                                                          : 16;
            if (digit == 16) {
                fail("bad \\u escape");
            }
            code = code * 16 + digit;
        }
        // Below 0x80 a character is a single byte, which is why one char can hold the result.
        if (code >= 0x80) {
            fail("a character outside ASCII");
        }
        return static_cast<char>(code);
    }

    std::vector<std::string> strings() {
        std::vector<std::string> list;
        expect('[');
        // The empty list needs its own check, because the loop demands a string first. For the
        // same reason a comma before the closing bracket is refused.
        if (take(']')) {
            return list;
        }
        do {
            list.push_back(string());
        } while (take(','));
        expect(']');
        return list;
    }

    int integer() {
        skip_blanks();
        const bool negative = take('-');
        int value = 0;
        std::size_t digits = 0;
        // Nine digits at most keep the value within a 32-bit int. A tenth stays unread, and run()
        // then fails where it expects a comma or the closing brace.
        while (at_ < line_.size() && line_[at_] >= '0' && line_[at_] <= '9' && digits < 9) {
            value = value * 10 + (line_[at_++] - '0');
            ++digits;
        }
        if (digits == 0) {
            fail("expected a status");
        }
        return negative ? -value : value;
    }

    std::string_view line_;
    std::size_t number_;
    std::size_t at_ = 0;
};

}  // namespace

std::string reference_line(const reference_run& run) {
    std::string line = "{\"program\":";
    append_json_string(line, run.program);
    line += ",\"arguments\":[";
    for (std::size_t i = 0; i < run.arguments.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        append_json_string(line, run.arguments[i]);
    }
    line += "],\"status\":" + std::to_string(run.status) + ",\"output\":";
    append_json_string(line, run.output);
    line += "}\n";
    return line;
}

std::vector<reference_run> read_reference_runs(std::string_view content) {
    std::vector<reference_run> runs;
    std::size_t number = 0;
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        // Without a last LF, end is npos and substr takes all that remains; the remove_prefix
        // below then empties the content and ends the loop.
        const std::string_view line = content.substr(0, end);
        // Blank lines are counted too, so that error messages give the line's place in the file.
        ++number;
        // Only an empty line or a lone CR is skipped; a line of spaces goes to the reader and
        // fails for want of a brace.
        if (!line.empty() && line != "\r") {
            runs.push_back(line_reader(line, number).run());
        }
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    }
    return runs;
}

}  // namespace altfil::testing
