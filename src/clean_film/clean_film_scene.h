#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "masks/mask_grid.h"
#include "masks/motion_amplitudes.h"
#include "platform/picture.h"

namespace vb {

// What the clean film is made from: the scene's pictures and masks, read from its folder with the
// program's own readers, and the sway amplitudes drawn as "acces fichier" draws them.
struct CleanFilmScene {
    Picture first_figure;   // scene::kFirstFigurePicture, only as far as the layers read it
    Picture back;           // scene::kBackPicture, likewise
    Picture second_figure;  // scene::kSecondFigurePicture, likewise
    Picture background;     // scene::kBackgroundPicture; empty when the folder has none
    MaskGrid primary;       // scene::kPrimaryMaskFile
    MaskGrid secondary;     // scene::kSecondaryMaskFile
    MotionAmplitudes amplitudes;
    // Lines for the printout about what the film will lack: no background picture, masks without
    // a marked cell.
    std::vector<std::string> notes;

    // Reads the scene of `folder`. A picture or a mask that is missing or cannot be read throws
    // AppError with one line "<file>: <reason>"; only the background may be missing (a note says
    // the film has a plain dark colour behind the panel instead). The amplitudes are drawn from a
    // generator seeded by `seed_source`.
    static CleanFilmScene load(const std::filesystem::path& folder,
                               const std::function<std::uint64_t()>& seed_source = clock_seed);
};

// Adds the notes a scene's masks call for (none marked: the film is the background alone).
void note_empty_masks(CleanFilmScene& scene);

}  // namespace vb
