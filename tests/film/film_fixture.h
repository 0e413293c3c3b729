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
#include "support/coded_picture.h"
#include "support/logging_canvas.h"
#include "support/scratch_folder.h"
#include "support/test_window.h"

namespace vb::film_test {

using test_support::coded_color;
using test_support::coded_picture;
using test_support::decode_color;
using test_support::kFace;
using test_support::ScratchFolder;

// The three film pictures, coded pictures told apart by their tag.
constexpr unsigned kFirstFigure = 0;   // scene::kFirstFigurePicture
constexpr unsigned kBack = 1;          // scene::kBackPicture
constexpr unsigned kSecondFigure = 2;  // scene::kSecondFigurePicture

// A picture of the size the film's pictures have.
inline Picture film_picture(unsigned tag) { return coded_picture(736, 533, tag); }

// The film reads its pictures and writes its frames in the current folder.
inline void write_film_pictures() {
    save_bitmap_file(scene::kFirstFigurePicture, film_picture(kFirstFigure));
    save_bitmap_file(scene::kBackPicture, film_picture(kBack));
    save_bitmap_file(scene::kSecondFigurePicture, film_picture(kSecondFigure));
}

// What happened to the window, in order: a transfer onto the canvas or a read of the screen.
struct Event {
    enum Kind { kWrite, kCapture } kind;
    Point at;         // where the written picture's or the read rectangle's top-left pixel is
    Picture written;  // a write: what was written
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

    TestWindow() {
        canvas.on_transfer = [this](const Picture& written, Point at, const Picture&) {
            log.push_back(Event{Event::kWrite, at, written});
        };
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    std::vector<Event> log;
    test_support::LoggingCanvas canvas{kWidth, kHeight, kFace};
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
