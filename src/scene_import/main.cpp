// varbodine1-scene FOLDER [--first PICTURE] [--second PICTURE] [--back PICTURE]
//                  [--background PICTURE] [--mask-from alpha|auto|key:RRGGBB[:TOLERANCE]|none]
//                  [--force]
// Makes a scene for the film from ordinary pictures; see usage_text().
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "scene/program_answers.h"
#include "scene_import/scene_options.h"
#include "scene_import/scene_plan.h"

int main(int argc, char** argv) {
    using namespace vb::scene_import;
    constexpr const char* kProgram = "varbodine1-scene";
    const ParsedOptions parsed =
        parse_scene_options(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto answered = vb::answer_without_work(parsed, kProgram, usage_text()))
        return *answered;
    try {
        import_scene(parsed.request, std::cout);
    } catch (const std::bad_alloc&) {
        std::cerr << kProgram << ": out of memory\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << kProgram << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
