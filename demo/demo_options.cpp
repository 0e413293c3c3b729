/*
 * Turns the argument words into one DemoOptions, checking in a fixed order: a request for help or
 * version, then unknown option words, then the number of folders, then an empty name. The first
 * check that applies decides the result, so one mistake is reported at a time.
 */
#include "demo_options.h"

#include "scene/command_line_words.h"
#include "scene/scene_files.h"

namespace vb::demo {

namespace {

// The action is left at its default, kUsageError, so only the message has to be filled in.
DemoOptions usage_error(std::string error) {
    DemoOptions parsed;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

DemoOptions parse_demo_options(const std::vector<std::string>& args) {
    // The demo knows no option but the answers, so every other option word is a mistake.
    const CommandLineWords split = split_command_line(args, {});
    // This comes before the search for mistakes, so a request for help is answered even beside an
    // unknown option.
    if (const auto answer = asked_answer<DemoOptions>(split)) return *answer;
    // A folder named like an option is far more likely a mistyped option than a wish.
    if (!split.words.empty())
        return usage_error("unknown option " + split.words[0].word +
                           " (a FOLDER named so follows \"--\")");
    const std::vector<std::string>& folders = split.positional;
    if (const std::string problem = one_folder_problem(folders, true); !problem.empty())
        return usage_error(problem);
    // The count check has to come first: with no folder at all, folders[0] would read past the end
    // of an empty vector.
    if (folders[0].empty()) return usage_error("the FOLDER's name is empty");
    return {DemoOptions::Action::kWrite, folders[0], {}};
}

std::string demo_usage_text() {
    using namespace vb::scene;
    // Starting from a std::string makes each + a string join. The file names come from the scene's
    // constants, so the help follows when one is renamed.
    return std::string(
               "usage: varbodine1-demo FOLDER\n"
               "\n"
               "Writes the demo scene into FOLDER (made if missing): figures and a background of "
               "its own,\n"
               "as the pictures ") +
           kFirstFigurePicture + ", " + kBackPicture + ", " + kSecondFigurePicture + " and\n" +
           kBackgroundPicture + ", with the masks " + kPrimaryMaskFile + " and " +
           kSecondaryMaskFile +
           ". Files of those names\n"
           "are replaced. Then start varbodine1 in FOLDER.\n"
           "  --help, -h   print this help and exit\n"
           "  --version    print the version and exit\n"
           "  --           the end of the options: a FOLDER whose name starts with \"-\" follows "
           "it\n";
}

}  // namespace vb::demo
