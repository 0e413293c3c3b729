#pragma once

#include <memory>

#include "platform/geometry.h"
#include "platform/picture.h"

class Fl_Window;

namespace vb::x11 {

class ImageTransfer;

// Puts pictures straight onto a shown FLTK window, for a widget that makes its own pixels: a part
// of a picture goes in one transfer, through shared memory where the server offers it.
class PicturePainter {
  public:
    explicit PicturePainter(Fl_Window& window);
    ~PicturePainter();
    PicturePainter(const PicturePainter&) = delete;
    PicturePainter& operator=(const PicturePainter&) = delete;

    // Puts `part` of `picture` with its top-left pixel at point `at` of the window. Throws
    // AppError("Le canevas ne permet pas de dessiner") when the window cannot be drawn on.
    void put(const Picture& picture, const Rect& part, Point at);

  private:
    Fl_Window& window_;
    std::unique_ptr<ImageTransfer> transfer_;
    void* gc_ = nullptr;  // the GC, created with the first transfer
};

}  // namespace vb::x11
