// varbodine1-demo FOLDER: writes the demo scene (the program's four pictures and two masks) into
// FOLDER, creating it if needed.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "demo_scene.h"

int main(int argc, char** argv) {
    // A folder named like an option is far more likely a mistyped option than a wish.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return argc == 2 && std::string_view(argv[1]) == "--help" ? 0 : 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        vb::demo::write_demo_scene(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
