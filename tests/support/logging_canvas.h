#pragma once

#include <functional>

#include "platform/memory_canvas.h"

namespace vb::test_support {

// A memory canvas that counts its transfers to the surface and reports each one as it happens:
// the picture written, where its top-left pixel went, and the surface after it.
class LoggingCanvas : public MemoryCanvas {
  public:
    using MemoryCanvas::MemoryCanvas;

    int transfers = 0;
    std::function<void(const Picture& written, Point at, const Picture& surface)> on_transfer;

  protected:
    void write_pixels(const Picture& image, Point at) override {
        MemoryCanvas::write_pixels(image, at);
        ++transfers;
        if (on_transfer) on_transfer(image, at, surface());
    }
};

}  // namespace vb::test_support
