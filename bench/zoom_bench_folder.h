#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/bitmap/bitmap_file.h"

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
    ZoomBenchFolder(std::int64_t width, std::int64_t height)
        : previous_(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vb-zoom-bench-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("mkdtemp",
                                                    std::make_error_code(std::errc::io_error));
        folder_ = pattern;
        std::filesystem::current_path(folder_);
        save_bitmap_file("ecranpartielplein.bmp",
                         background_picture(static_cast<std::int32_t>(width),
                                            static_cast<std::int32_t>(height)));
    }
    ~ZoomBenchFolder() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    ZoomBenchFolder(const ZoomBenchFolder&) = delete;
    ZoomBenchFolder& operator=(const ZoomBenchFolder&) = delete;

  private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

}  // namespace vb
