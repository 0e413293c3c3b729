#pragma once

#include <optional>
#include <string>

#include "platform/color.h"

namespace vb::scene_import {

// Where the figures' masks come from.
struct MaskSource {
    enum class Kind {
        kUnset,  // from the alpha when the picture has transparency, otherwise found (kAuto)
        kAlpha,  // the cells whose alpha is at least 128
        kAuto,   // the figure the automatic cut-out finds in the picture
        kKey,    // the cells whose colour differs from `key` by more than `tolerance`
        kNone,   // no mask: the scene's mask stays as it is
    };
    static constexpr int kDefaultTolerance = 32;

    Kind kind = Kind::kUnset;
    Color key = clBlack;
    int tolerance = kDefaultTolerance;
};

// What the user asked for: the folder, the pictures for its files (each optional) and the masks.
struct SceneRequest {
    std::string folder;
    std::optional<std::string> first;       // the first figure, cut out by the secondary mask
    std::optional<std::string> second;      // the second figure, cut out by the primary mask
    std::optional<std::string> back;        // the figures' back
    std::optional<std::string> background;  // the zoom's background
    MaskSource mask;
    bool force = false;  // existing scene files may be replaced
};

}  // namespace vb::scene_import
