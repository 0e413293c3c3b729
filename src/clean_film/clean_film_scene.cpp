/*
 * Builds a scene from a folder: three figure pictures and two masks that must be there, a
 * background that may be absent, then the sway amplitudes. The figure and mask loaders, like the
 * background's, pass a reader's AppError to one helper, which throws it again with the path and a
 * reason in front of the user. Notes are added only after both masks are read, since they depend
 * on which of them have marks.
 */
#include "clean_film/clean_film_scene.h"

#include <algorithm>
#include <system_error>

#include "film/draw_layer.h"
#include "masks/cell_pixel.h"
#include "masks/mask_files.h"
#include "platform/app_error.h"
#include "platform/bitmap_file.h"
#include "platform/file_reading.h"
#include "scene/scene_files.h"

namespace vb {

namespace {

// Why reading `path` failed, given what the program's reader said: the system's reason when the
// file cannot be opened, else what was wrong with its content.
std::string failure_reason(const std::filesystem::path& path, const AppError& error,
                           const std::string& bad_content) {
    // The file is opened a second time just to learn whether it opens at all. This comes first, so
    // a system reason such as a missing file wins over what the reader reported.
    try {
        FileReader opened(path.string());
    } catch (const FileReadFailure& failure) {
        return std::generic_category().message(failure.error);
    }
    // Wrapping the constant in a std::string compares the text, not two pointers.
    if (error.what() == std::string(kBadBitmapMessage) ||
        error.io_code() == io_code::kInvalidNumber)
        return bad_content;
    if (error.what() == std::string(kStreamReadMessage) || error.io_code() == io_code::kReadPastEnd)
        return "cannot be read to its end";
    return error.what();
}

[[noreturn]] void fail(const std::filesystem::path& path, const AppError& error,
                       const std::string& bad_content) {
    throw AppError(path.string() + ": " + failure_reason(path, error, bad_content));
}

constexpr const char* kNotABitmap = "not a Windows bitmap (.bmp) picture";

// A figure's picture, decoded only as far as a layer reads it.
Picture load_figure(const std::filesystem::path& path) {
    // The pixel of the last cell gives the extent to decode. It is an index from 0, hence the + 1
    // below: a last x of 10 needs 11 columns.
    const Point last = picture_pixel_of_cell(kLayerColumns, kLayerRows);
    try {
        return load_bitmap_top_left(path.string(), last.x + 1, last.y + 1);
    } catch (const AppError& error) {
        fail(path, error, kNotABitmap);
    }
}

MaskGrid load_mask(const std::filesystem::path& path) {
    MaskGrid grid;
    try {
        read_mask_file(path.string(), grid);
    } catch (const AppError& error) {
        fail(path, error, "not a mask file (a line holds no whole number)");
    }
    return grid;
}

// Cells count from 1, and the search stops at the first mark.
bool any_marked(const MaskGrid& mask) {
    // Only the cells a layer reads count.
    for (std::int32_t i = 1; i <= kLayerColumns; ++i)
        for (std::int32_t j = 1; j <= kLayerRows; ++j)
            if (mask.marked(i, j)) return true;
    return false;
}

}  // namespace

// The primary mask shapes layer 2 and the secondary layer 1. Notes are appended, so a second call
// on the same scene repeats them.
void note_empty_masks(CleanFilmScene& scene) {
    const bool primary = any_marked(scene.primary);
    const bool secondary = any_marked(scene.secondary);
    if (!primary && !secondary)
        scene.notes.push_back(std::string("no cell is marked in ") + scene::kPrimaryMaskFile +
                              " nor in " + scene::kSecondaryMaskFile +
                              ": the film shows the background alone");
    else if (!primary)
        scene.notes.push_back(std::string("no cell is marked in ") + scene::kPrimaryMaskFile +
                              ": the film's second layer shows nothing");
    else if (!secondary)
        scene.notes.push_back(std::string("no cell is marked in ") + scene::kSecondaryMaskFile +
                              ": the film's first layer shows nothing");
}

CleanFilmScene CleanFilmScene::load(const std::filesystem::path& folder,
                                    const std::function<std::uint64_t()>& seed_source) {
    CleanFilmScene scene;
    // The first file that fails ends the load, so the error names the earliest bad one in this
    // order.
    scene.first_figure = load_figure(folder / scene::kFirstFigurePicture);
    scene.back = load_figure(folder / scene::kBackPicture);
    scene.second_figure = load_figure(folder / scene::kSecondFigurePicture);
    scene.primary = load_mask(folder / scene::kPrimaryMaskFile);
    scene.secondary = load_mask(folder / scene::kSecondaryMaskFile);

    // The background alone may be missing; a file that is there must be a picture.
    const std::filesystem::path background = folder / scene::kBackgroundPicture;
    // With an error code, exists() returns false instead of throwing, so a status that cannot be
    // read leads to the note too.
    std::error_code error;
    if (std::filesystem::exists(background, error)) {
        try {
            scene.background = load_bitmap_file(background.string());
        } catch (const AppError& failure) {
            fail(background, failure, kNotABitmap);
        }
    } else {
        scene.notes.push_back(background.string() +
                              ": missing, the film has a plain dark colour behind the panel");
    }
    note_empty_masks(scene);

    // As "acces fichier": the generator re-seeded once both masks are read, four numbers drawn.
    UniformRandom random(seed_source());
    // The generator is captured by reference, so each draw advances the same sequence.
    scene.amplitudes = draw_motion_amplitudes([&random] { return random.next(); });
    return scene;
}

}  // namespace vb
