#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <functional>

#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb::x11 {

// Moves pixels between X drawables and pictures: through one shared-memory segment when the
// server offers MIT-SHM (created at first use, reused, grown when a transfer needs more), with
// plain XGetImage/XPutImage otherwise. Every failure throws AppError("Le canevas ne permet pas de
// dessiner").
class ImageTransfer {
  public:
    // `shared_memory` false keeps to the plain requests even where MIT-SHM is offered.
    ImageTransfer(Display* display, Visual* visual, int depth, bool shared_memory = true);
    ~ImageTransfer();
    ImageTransfer(const ImageTransfer&) = delete;
    ImageTransfer& operator=(const ImageTransfer&) = delete;

    // The size of the largest area its user expects to transfer (a window's): the shared
    // segment is made that large at once rather than grown as the areas grow.
    void expect_areas_up_to(int width, int height);

    // Copies `area` of the drawable into `out` with its top-left pixel at `at`. For a window the
    // area must lie inside the window and on the screen: XGetImage answers BadMatch otherwise.
    void get(Drawable drawable, const Rect& area, Picture& out, Point at);
    // Puts the `part` of `image` with its top-left pixel at `at` of the drawable through `gc`,
    // and waits until the server has drawn it.
    void put(Drawable drawable, GC gc, const Picture& image, const Rect& part, Point at);

    // Reads `area` of the drawable into the shared segment, lets `edit` change its pixels there
    // (rows `stride` colours apart, 0x00RRGGBB; the byte above each colour is padding) and puts
    // the area back through `gc`, waiting until the server has drawn it; when `edit` throws,
    // nothing is put. False, with nothing drawn, when the server offers no shared memory, its
    // pixels are not laid out as Color, or the area cannot be read (a window partly off the
    // screen answers BadMatch).
    bool edit_in_place(Drawable drawable, GC gc, const Rect& area,
                       const std::function<void(Color* pixels, std::ptrdiff_t stride)>& edit);

  private:
    enum class Shm { kUnknown, kAvailable, kUnavailable };

    void check_visual() const;
    XImage* create_shm_image(int width, int height);
    bool ensure_segment(std::size_t bytes);
    void release_segment();
    void to_picture(const XImage& image, Picture& out, Point at) const;
    void from_picture(const Picture& image, const Rect& part, XImage& out) const;

    Display* display_;
    Visual* visual_;
    int depth_;
    Shm shm_;
    XShmSegmentInfo segment_{};
    std::size_t capacity_ = 0;
    std::size_t expected_bytes_ = 0;
};

}  // namespace vb::x11
