#pragma once

#include <memory>

#include "platform/screen.h"

class Fl_Window;

namespace vb::x11 {

class ImageTransfer;

// The X screen around a shown FLTK window: its outer rectangle, the root window's pixels and the
// pointer, all in root coordinates.
class XScreen : public Screen {
  public:
    explicit XScreen(Fl_Window& window);
    ~XScreen() override;

    Rect window_bounds() override;
    Picture read_screen(const Rect& area) override;
    Point pointer_position() override;

  private:
    Fl_Window& window_;
    std::unique_ptr<ImageTransfer> transfer_;
};

}  // namespace vb::x11
