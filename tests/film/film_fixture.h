#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "film/frame_files.h"
#include "masks/mask_grid.h"
#include "platform/bitmap_file.h"
#include "platform/memory_canvas.h"
#include "platform/memory_screen.h"
#include "scene/scene_files.h"
#include "support/scratch_folder.h"

namespace vb::film_test {

constexpr Color kFace = rgb(212, 208, 200);

// The three film pictures, told apart by their tag.
constexpr unsigned kFirstFigure = 1;   // scene::kFirstFigurePicture
constexpr unsigned kBack = 2;          // scene::kBackPicture
constexpr unsigned kSecondFigure = 3;  // scene::kSecondFigurePicture

// Every pixel of a picture carries its own position and the picture's tag, so a painted window
// pixel tells exactly which picture pixel it copies.
inline Color coded_color(unsigned tag, std::int32_t x, std::int32_t y) {
    return rgb(x & 0xFF, y & 0xFF, tag << 4 | (x >> 8) << 2 | (y >> 8));
}
struct Decoded {
    unsigned tag;
    std::int32_t x;
    std::int32_t y;
};
inline Decoded decode_color(Color c) {
    const unsigned b = blue_of(c);
    return Decoded{b >> 4, std::int32_t(red_of(c) | ((b >> 2) & 3) << 8),
                   std::int32_t(green_of(c) | (b & 3) << 8)};
}
inline Picture coded_picture(unsigned tag, std::int32_t width = 736, std::int32_t height = 533) {
    Picture p(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) p.set_pixel(x, y, coded_color(tag, x, y));
    return p;
}

// The film reads its pictures and writes its frames in the current folder.
using TempFolder = test_support::ScratchFolder;

inline void write_film_pictures() {
    save_bitmap_file(scene::kFirstFigurePicture, coded_picture(kFirstFigure));
    save_bitmap_file(scene::kBackPicture, coded_picture(kBack));
    save_bitmap_file(scene::kSecondFigurePicture, coded_picture(kSecondFigure));
}

// What happened to the window, in order: a transfer onto the canvas or a read of the screen.
struct Event {
    enum Kind { kWrite, kCapture } kind;
    Point at;         // where the written picture's or the read rectangle's top-left pixel is
    Picture written;  // a write: what was written
};

// A memory canvas that logs every transfer onto its surface.
class RecordingCanvas : public MemoryCanvas {
  public:
    RecordingCanvas(std::int32_t width, std::int32_t height, std::vector<Event>& log)
        : MemoryCanvas(width, height, kFace), log_(log) {}

  protected:
    void write_pixels(const Picture& image, Point at) override {
        log_.push_back(Event{Event::kWrite, at, image});
        MemoryCanvas::write_pixels(image, at);
    }

  private:
    std::vector<Event>& log_;
};

// A memory screen that logs every read and keeps what the last one returned; `before_read(n)`
// runs before the n-th read (counted from 0), so a test can look at the files of the frames
// before it or change the world at a chosen frame.
class RecordingScreen : public MemoryScreen {
  public:
    RecordingScreen(MemoryCanvas& client, Rect bounds, Point client_origin, std::vector<Event>& log)
        : MemoryScreen(client, bounds, client_origin, rgb(10, 36, 106), rgb(0, 128, 128)),
          log_(log) {}

    std::function<void(int)> before_read;
    int reads = 0;
    Picture last_shot;

    Picture read_screen(const Rect& area) override {
        if (before_read) before_read(reads);
        ++reads;
        log_.push_back(Event{Event::kCapture, Point{area.left, area.top}, Picture()});
        last_shot = MemoryScreen::read_screen(area);
        return last_shot;
    }

  private:
    std::vector<Event>& log_;
};

// A window large enough that the layers of every frame land inside it, swayed by up to 400
// pixels across and 300 down: its client area stands at (50, 50) inside a frame whose outer
// rectangle starts at (40, 20) on the screen.
struct TestWindow {
    static constexpr std::int32_t kWidth = 1200;
    static constexpr std::int32_t kHeight = 600;

    std::vector<Event> log;
    RecordingCanvas canvas{kWidth, kHeight, log};
    RecordingScreen screen{canvas, Rect{40, 20, 40 + kWidth + 20, 20 + kHeight + 40}, Point{50, 50},
                           log};
};

// The film's frames as the tests expect them: which frames capture after layer 1 only, and the
// frames whose layer 1 runs rightwards (TopRight to the right of BaseLeft).
inline bool captured_after_layer_1(std::int32_t frame) {
    return (frame >= 26 && frame <= 49) || frame >= 76;
}
inline bool runs_rightwards(std::int32_t frame) {
    return frame <= 18 || (frame >= 44 && frame <= 68) || frame >= 94;
}

}  // namespace vb::film_test
