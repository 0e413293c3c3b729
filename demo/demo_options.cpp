#include "demo_options.h"

#include "scene/scene_files.h"

namespace vb::demo {

namespace {

DemoOptions usage_error(std::string error) {
    DemoOptions parsed;
    parsed.error = std::move(error);
    return parsed;
}

}  // namespace

DemoOptions parse_demo_options(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return {DemoOptions::Action::kHelp, {}, {}};
        if (arg == "--version") return {DemoOptions::Action::kVersion, {}, {}};
    }
    std::vector<std::string> folders;
    bool options_ended = false;
    for (const std::string& arg : args) {
        if (!options_ended && arg == "--") {
            options_ended = true;
        } else if (!options_ended && arg.size() > 1 && arg[0] == '-') {
            // A folder named like an option is far more likely a mistyped option than a wish.
            return usage_error("unknown option " + arg + " (a FOLDER named so follows \"--\")");
        } else {
            folders.push_back(arg);
        }
    }
    if (folders.empty()) return usage_error("no FOLDER given");
    if (folders.size() > 1)
        return usage_error("one FOLDER only, not \"" + folders[0] + "\" and \"" + folders[1] +
                           "\"");
    if (folders[0].empty()) return usage_error("the FOLDER's name is empty");
    return {DemoOptions::Action::kWrite, folders[0], {}};
}

std::string demo_usage_text() {
    using namespace vb::scene;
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
