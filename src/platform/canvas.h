#pragma once

#include <cstdint>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb {

// Single-pixel copies gathered in the order a command makes them; drawn in one transfer, later
// copies winning where they land on the same pixel.
class PixelBatch {
public:
    struct Copy {
        std::int32_t x;
        std::int32_t y;
        Color color;
    };

    void reserve(std::size_t n) { copies_.reserve(n); }
    void clear() {
        copies_.clear();
        bounds_ = Rect{};
    }
    void add(std::int32_t x, std::int32_t y, Color color) {
        if (copies_.empty()) {
            bounds_ = Rect{x, y, x + 1, y + 1};
        } else {
            if (x < bounds_.left) bounds_.left = x;
            if (x >= bounds_.right) bounds_.right = x + 1;
            if (y < bounds_.top) bounds_.top = y;
            if (y >= bounds_.bottom) bounds_.bottom = y + 1;
        }
        copies_.push_back(Copy{x, y, color});
    }

    bool empty() const { return copies_.empty(); }
    std::size_t size() const { return copies_.size(); }
    const std::vector<Copy>& copies() const { return copies_; }
    // The smallest rectangle holding every copy's destination.
    Rect bounds() const { return bounds_; }

private:
    std::vector<Copy> copies_;
    Rect bounds_;
};

// The main window's drawing surface as the commands see it, in client coordinates. What is drawn
// goes straight to the surface, clipped to the visible client area minus the controls; nothing
// keeps a copy. The pen and brush colours outlive the command that set them.
class Canvas {
public:
    virtual ~Canvas() = default;

    Color pen_color() const { return pen_; }
    void set_pen_color(Color c) { pen_ = c; }
    Color brush_color() const { return brush_; }
    void set_brush_color(Color c) { brush_ = c; }

    // A line in the pen colour from the current position to (x, y), the end point left out:
    // move_to(x, y) then line_to(x + 1, y + 1) paints exactly pixel (x, y).
    void move_to(std::int32_t x, std::int32_t y) { position_ = Point{x, y}; }
    void line_to(std::int32_t x, std::int32_t y);

    // Copies rectangle `source` of the picture onto rectangle `dest` (1:1 when the sizes agree,
    // stretched otherwise). Source pixels outside the picture paint nothing.
    void copy_rect(const Rect& dest, const Picture& picture, const Rect& source);
    // The whole picture stretched into `dest`, opaque, nearest neighbour.
    void stretch_draw(const Rect& dest, const Picture& picture);
    // Every copy of the batch, in order, in one transfer.
    void draw_batch(const PixelBatch& batch);

    // The visible client area: (0, 0, width, height).
    virtual Rect client_rect() const = 0;

protected:
    // The surface's current pixels of `area`, which lies inside client_rect().
    virtual Picture read_pixels(const Rect& area) = 0;
    // Puts `image` with its top-left pixel at `at`, clipped to the client area minus the controls.
    virtual void write_pixels(const Picture& image, Point at) = 0;

private:
    Color pen_ = clBlack;
    Color brush_ = clWhite;
    Point position_;
};

}  // namespace vb
