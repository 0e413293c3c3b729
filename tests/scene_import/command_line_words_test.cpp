#include "scene/command_line_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb {
namespace {

constexpr CommandLineOption kOptions[] = {{"-o", true, "--output"}, {"--flag", false}};

// The words as the program sees them: "@positional" first, then "name=value" or "name!error".
std::vector<std::string> shown(const CommandLineWords& split) {
    std::vector<std::string> words;
    for (const std::string& word : split.positional) words.push_back("@" + word);
    for (const CommandLineWord& word : split.words) {
        if (!word.error.empty())
            words.push_back(word.name + "!" + word.error);
        else
            words.push_back(word.name + "=" + word.value);
    }
    return words;
}

// What the programs' own tests cannot see: the words after a mistake are not split (a program
// stops at the first), and the splitting itself, which each program only shows through its result.
TEST(SplitCommandLine, SplitsWordsInOrderAndStopsAtTheFirstMistake) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{"a", "-o", "--", "b"}, {"@a", "@b", "-o=--"}},
        {{"--output=x", "--flag", "-", "--", "-h", "--flag"},
         {"@-", "@-h", "@--flag", "-o=x", "--flag="}},
        {{"-o=x", "--flag"}, {"-o=x!unknown option -o=x"}},
        {{"--flag=", "--nope"}, {"--flag!--flag takes no value"}},
        {{"--output=", "a"}, {"-o!-o needs a value"}},
        {{"a", "-o", "b"}, {"@a", "-o=b"}},
        {{"a", "--nope", "b"}, {"@a", "--nope!unknown option --nope"}},
    };
    for (const Case& c : cases) {
        const CommandLineWords split = split_command_line(c.args, kOptions);
        EXPECT_EQ(split.asked, CommandLineWords::Asked::kWork);
        EXPECT_EQ(shown(split), c.expected) << c.args.front();
    }
}

TEST(SplitCommandLine, TheAnswersAreAskedOnlyBeforeTheEndOfOptions) {
    EXPECT_EQ(split_command_line({"--nope", "-h"}, {}).asked, CommandLineWords::Asked::kHelp);
    EXPECT_EQ(split_command_line({"-o", "--version"}, kOptions).asked,
              CommandLineWords::Asked::kVersion);
    EXPECT_EQ(split_command_line({"--", "--help"}, {}).asked, CommandLineWords::Asked::kWork);
}

}  // namespace
}  // namespace vb
