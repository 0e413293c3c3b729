#pragma once

#include <string>
#include <vector>

namespace vb::demo {

// What the words after varbodine1-demo's name ask for: FOLDER, or --help (-h) or --version,
// which win over everything else before "--". "--" ends the options, so that a FOLDER named
// like an option can follow it.
struct DemoOptions {
    enum class Action { kWrite, kHelp, kVersion, kUsageError };
    Action action = Action::kUsageError;
    std::string folder;  // for kWrite
    std::string error;   // for kUsageError: what is wrong, in one line
};

DemoOptions parse_demo_options(const std::vector<std::string>& args);

// The usage and a short help, as --help prints it.
std::string demo_usage_text();

}  // namespace vb::demo
