// Argument lists split as a shell splits a simple command's words, and
// written as words that split back to the same texts.

#include "design/gains/argument_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace altfil::design {
namespace {

// A line and the arguments expected from it; readable is false where splitting must report an
// error.
struct split_case {
    std::string line;
    std::vector<std::string> arguments;
    bool readable = true;
};

TEST(argument_line, splits_as_a_shell_splits_words) {
    // Within double quotes a backslash disappears before a quote or another backslash but stays
    // before n. Adjacent quoted and bare pieces join into one word, a trailing CR counts as a
    // blank, and $, backquotes, semicolons and the like are ordinary characters.
    const split_case cases[] = {
        {"20 6 15 100", {"20", "6", "15", "100"}},
        {"  20\t6   15 100  ", {"20", "6", "15", "100"}},
        {"20 6 15 100\r", {"20", "6", "15", "100"}},
        {"'' 6 15 100", {"", "6", "15", "100"}},
        {"'  20' 6", {"  20", "6"}},
        {"\"a b\" 'c\"d' e\\ f", {"a b", "c\"d", "e f"}},
        {"\"x\\\"y\\\\z\\n\"", {"x\"y\\z\\n"}},
        {"ab'cd'\"ef\"", {"abcdef"}},
        {"$HOME `ls` ; | *", {"$HOME", "`ls`", ";", "|", "*"}},
        {"-- --help -20", {"--", "--help", "-20"}},
        {"", {}},
        {"   ", {}},
        {"'unclosed", {}, false},
        {"\"unclosed", {}, false},
        {"ends in \\", {}, false},
    };
    for (const split_case& c : cases) {
        const argument_line split = split_argument_line(c.line);
        EXPECT_EQ(split.error.empty(), c.readable) << c.line;
        // Holds for unreadable lines as well: they must give no arguments, not the words read
        // before the error.
        EXPECT_EQ(split.arguments, c.arguments) << c.line;
    }
}

TEST(argument_line, written_words_split_back_to_the_texts) {
    // Includes texts that break without quoting: an empty one, leading blanks, both kinds of
    // quote, a backslash and a tab.
    const std::vector<std::vector<std::string>> lists = {
        {"20", "6", "15", "100"},
        {"-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"},
        {"", "  20", "it's", "''", "a\"b", "back\\slash", "$HOME", "`ls`;|*", "tab\there"},
        {"--prefix", "KF_", "--rates", "10,20"},
        {},
    };
    for (const std::vector<std::string>& texts : lists) {
        const std::string line = shell_words(texts);
        const argument_line split = split_argument_line(line);
        EXPECT_TRUE(split.error.empty()) << line;
        EXPECT_EQ(split.arguments, texts) << line;
    }
    // Pins the exact form: plain words stay bare, an empty text becomes '', and the quote in it's
    // is written by closing the quotes, adding \' and opening them again.
    EXPECT_EQ(shell_words(std::vector<std::string>{"20", "6", "it's", ""}), "20 6 'it'\\''s' ''");
}

}  // namespace
}  // namespace altfil::design
