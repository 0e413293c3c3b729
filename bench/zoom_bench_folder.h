#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/bitmap_file.h"
#include "scene/scene_files.h"
#include "support/scratch_folder.h"

namespace vb {

inline Picture background_picture(std::int32_t width, std::int32_t height) {
    Picture p(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) p.set_pixel(x, y, rgb(x, y, x ^ y));
    return p;
}

// "Fond" reads its picture from the current folder: for the benchmark's life that is a fresh
// temporary folder holding a width x height "ecranpartielplein.bmp".
class ZoomBenchFolder {
  public:
    ZoomBenchFolder(std::int64_t width, std::int64_t height) {
        save_bitmap_file(scene::kBackgroundPicture,
                         background_picture(static_cast<std::int32_t>(width),
                                            static_cast<std::int32_t>(height)));
    }
    ZoomBenchFolder(const ZoomBenchFolder&) = delete;
    ZoomBenchFolder& operator=(const ZoomBenchFolder&) = delete;

  private:
    test_support::ScratchFolder folder_{"vb-zoom-bench"};
};

}  // namespace vb
