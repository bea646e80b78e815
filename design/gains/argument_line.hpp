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

// A text as a word that such a split reads back as the same text: a plain
// word (letters, digits and .,+-_=/:@%) as it is, any other in single
// quotes, each ' in it written '\''.
std::string shell_word(std::string_view text);

// The texts as one line of such words, one blank between them.
template <class Texts>
std::string shell_words(const Texts& texts) {
    std::string out;
    for (const auto& text : texts) {
        if (!out.empty()) {
            out += ' ';
        }
        out += shell_word(text);
    }
    return out;
}

}  // namespace altfil::design
