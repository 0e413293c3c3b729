// varbodine1-demo FOLDER: writes the demo scene (the program's four pictures and two masks) into
// FOLDER, creating it if needed; see demo_usage_text().
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "demo_options.h"
#include "demo_scene.h"
#include "scene/program_version.h"

int main(int argc, char** argv) {
    using namespace vb::demo;
    constexpr const char* kProgram = "varbodine1-demo";
    const DemoOptions parsed = parse_demo_options(std::vector<std::string>(argv + 1, argv + argc));
    // Only kWrite leaves the switch and goes on to write files; the other actions return from
    // inside it.
    switch (parsed.action) {
        case DemoOptions::Action::kHelp:
            std::cout << demo_usage_text();
            return 0;
        case DemoOptions::Action::kVersion:
            std::cout << kProgram << ' ' << vb::kProgramVersion << '\n';
            return 0;
        case DemoOptions::Action::kUsageError:
            std::cerr << kProgram << ": " << parsed.error << "\n\n" << demo_usage_text();
            // Exit status 2 means a bad command line and 1 a failure while writing, so scripts can
            // tell them apart.
            return 2;
        case DemoOptions::Action::kWrite:
            break;
    }
    try {
        // An existing folder is not an error here. This must precede the write, which needs the
        // folder.
        std::filesystem::create_directories(parsed.folder);
        write_demo_scene(parsed.folder);
    } catch (const std::exception& e) {
        std::cerr << parsed.folder << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
