/*
 * Splits a line into words in one pass over its characters, and writes a text as a word that the
 * split reads back unchanged. The splitter builds a word from quoted and unquoted pieces, so a'b
 * c'd is the one word "ab cd", and a blank outside quotes ends it. An open quote or a final
 * backslash gives an error in place of the words.
 */
#include "design/gains/argument_line.hpp"

namespace altfil::design {

argument_line split_argument_line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    argument_line result;
    std::string word;
    bool in_word = false;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            if (in_word) {
                result.arguments.push_back(word);
                word.clear();
                in_word = false;
            }
            ++i;
            continue;
        }
        // Set before the character is looked at, so that an empty pair of quotes still makes an
        // argument, an empty one.
        in_word = true;
        if (c == '\'') {
            const std::size_t end = line.find('\'', i + 1);
            if (end == std::string_view::npos) {
                return {{}, "a single quote is not closed"};
            }
            word.append(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    return {{}, "a double quote is not closed"};
                }
                if (line[i] == '"') {
                    ++i;
                    break;
                }
                // A backslash that is the line's last character fails the length test and is added
                // as itself; the loop then reports the open quote.
                if (line[i] == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\' || line[i + 1] == '$' || line[i + 1] == '`')) {
                    word += line[i + 1];
                    i += 2;
                } else {
                    word += line[i];
                    ++i;
                }
            }
        } else if (c == '\\') {
            if (i + 1 >= line.size()) {
                return {{}, "the line ends in a backslash"};
            }
            word += line[i + 1];
            i += 2;
        } else {
            word += c;
            ++i;
        }
    }
    if (in_word) {
        result.arguments.push_back(word);
    }
    return result;
}

std::string shell_word(std::string_view text) {
    const bool plain = !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                               "0123456789.,+-_=/:@%") == std::string_view::npos;
    if (plain) {
        return std::string(text);
    }
    // An empty text comes here too and gives ''. A quote closes the word, is written escaped and
    // opens it again: it's becomes 'it'\''s'.
    std::string word = "'";
    for (const char c : text) {
        if (c == '\'') {
            word += "'\\''";
        } else {
            word += c;
        }
    }
    word += '\'';
    return word;
}

}  // namespace altfil::design
