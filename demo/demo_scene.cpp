/*
 * Renders the figures and the landscape into memory, then saves them as the four pictures and two
 * masks of a scene. Drawing is finished before the first file is opened, so a failure while
 * drawing leaves the folder's files as they were.
 */
#include "demo_scene.h"

#include <filesystem>
#include <utility>

#include "figures.h"
#include "landscape.h"
#include "masks/mask_files.h"
#include "platform/bitmap_file.h"
#include "scene/scene_files.h"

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
    // The masks cross over: the second figure's becomes the primary and the first figure's the
    // secondary. Swapping them would cut each figure to the other's outline.
    scene.primary = std::move(second.mask);
    scene.secondary = std::move(front.mask);
    return scene;
}

// An exception from one save skips the files after it, while those already written stay.
void write_demo_scene(const std::string& folder) {
    const DemoScene demo = make_demo_scene();
    const std::filesystem::path dir(folder);
    const auto in_folder = [&dir](const char* name) { return (dir / name).string(); };
    save_bitmap_file(in_folder(scene::kFirstFigurePicture), demo.front);
    save_bitmap_file(in_folder(scene::kBackPicture), demo.back);
    save_bitmap_file(in_folder(scene::kSecondFigurePicture), demo.second_front);
    save_bitmap_file(in_folder(scene::kBackgroundPicture), demo.background);
    write_mask_file(in_folder(scene::kPrimaryMaskFile), demo.primary);
    write_mask_file(in_folder(scene::kSecondaryMaskFile), demo.secondary);
}

}  // namespace vb::demo
