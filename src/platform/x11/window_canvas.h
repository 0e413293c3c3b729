#pragma once

#include <memory>
#include <vector>

#include "platform/canvas.h"

class Fl_Widget;
class Fl_Window;

namespace vb::x11 {

class ImageTransfer;

// The canvas of a shown FLTK window, drawn through Xlib straight onto the window: no copy of the
// window's pixels outlives a call. Drawing is clipped to the window's area minus `controls`,
// whose positions are read at every transfer because scrolling moves them.
class WindowCanvas : public Canvas {
  public:
    // `shared_memory` false makes every transfer a plain XGetImage/XPutImage, as on a server
    // without MIT-SHM.
    WindowCanvas(Fl_Window& window, std::vector<const Fl_Widget*> controls,
                 bool shared_memory = true);
    ~WindowCanvas() override;

    Rect client_rect() const override;

  protected:
    void paint_client_area(const Rect& area, const AreaPainter& paint) override;
    Picture read_pixels(const Rect& area) override;
    void write_pixels(const Picture& image, Point at) override;

  private:
    unsigned long window_id() const;
    ImageTransfer& transfer();
    // The part of `area` (client coordinates) that lies on the screen.
    Rect on_screen(const Rect& area) const;
    // Sets the GC's clip to the client area minus the controls.
    void clip_to_drawing_area();

    Fl_Window& window_;
    std::vector<const Fl_Widget*> controls_;
    bool shared_memory_;
    std::unique_ptr<ImageTransfer> transfer_;
    void* gc_ = nullptr;  // the GC, created with the first transfer
};

}  // namespace vb::x11
