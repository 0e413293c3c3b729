#include "demo_scene.h"

#include <filesystem>
#include <utility>

#include "figures.h"
#include "landscape.h"
#include "masks/mask_files.h"
#include "platform/bitmap/bitmap_file.h"

namespace vb::demo {

DemoScene make_demo_scene() {
    FigureImage front = render_figure(first_figure_front(), kFigureBackground);
    FigureImage second = render_figure(second_figure_front(), kFigureBackground);
    DemoScene scene;
    scene.front = std::move(front.picture);
    // The back view shares the front view's outline, and so its mask.
    scene.back = render_figure(first_figure_back(), kFigureBackground).picture;
    scene.second_front = std::move(second.picture);
    scene.background = draw_landscape();
    scene.primary = std::move(second.mask);
    scene.secondary = std::move(front.mask);
    return scene;
}

void write_demo_scene(const std::string& folder) {
    const DemoScene scene = make_demo_scene();
    const std::filesystem::path dir(folder);
    const auto in_folder = [&dir](const char* name) { return (dir / name).string(); };
    save_bitmap_file(in_folder(kFrontPicture), scene.front);
    save_bitmap_file(in_folder(kBackPicture), scene.back);
    save_bitmap_file(in_folder(kSecondFrontPicture), scene.second_front);
    save_bitmap_file(in_folder(kBackgroundPicture), scene.background);
    write_mask_file(in_folder(kPrimaryMaskFile), scene.primary);
    write_mask_file(in_folder(kSecondaryMaskFile), scene.secondary);
}

}  // namespace vb::demo
