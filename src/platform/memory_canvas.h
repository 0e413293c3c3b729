#pragma once

#include <vector>

#include "platform/canvas.h"

namespace vb {

// A canvas whose surface is a picture in memory: the window's client area for tests and
// benchmarks. Controls are rectangles that drawing never covers, like the buttons and the
// scroll bar of the real window.
class MemoryCanvas : public Canvas {
  public:
    MemoryCanvas(std::int32_t width, std::int32_t height, Color background);

    void add_control(const Rect& area) { controls_.push_back(area); }
    const std::vector<Rect>& controls() const { return controls_; }

    Picture& surface() { return surface_; }
    const Picture& surface() const { return surface_; }

    Rect client_rect() const override { return surface_.bounds(); }

  protected:
    Picture read_pixels(const Rect& area) override;
    void write_pixels(const Picture& image, Point at) override;

  private:
    Picture surface_;
    std::vector<Rect> controls_;
};

}  // namespace vb
