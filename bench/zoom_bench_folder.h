#pragma once

#include <cstdint>

#include "platform/bitmap_file.h"
#include "scene/scene_files.h"
#include "support/coded_picture.h"
#include "support/scratch_folder.h"

namespace vb {

// "Fond" reads its picture from the current folder: for the benchmark's life that is a fresh
// temporary folder holding a width x height "ecranpartielplein.bmp".
class ZoomBenchFolder {
  public:
    ZoomBenchFolder(std::int64_t width, std::int64_t height) {
        save_bitmap_file(scene::kBackgroundPicture,
                         test_support::coded_picture(static_cast<std::int32_t>(width),
                                                     static_cast<std::int32_t>(height)));
    }
    ZoomBenchFolder(const ZoomBenchFolder&) = delete;
    ZoomBenchFolder& operator=(const ZoomBenchFolder&) = delete;

  private:
    test_support::ScratchFolder folder_{"vb-zoom-bench"};
};

}  // namespace vb
