#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/picture.h"

namespace vb {

// Single-pixel copies gathered in the order a command makes them; drawn in one transfer, later
// copies winning where they land on the same pixel. Copies that follow each other down one
// column are kept as a run: a layer of a figure is hundreds of thousands of copies, and as runs
// they take a third of the memory and are drawn without a per-pixel bounds test.
class PixelBatch {
  public:
    // The copies to (x, y), (x, y + 1), ... (x, y + count - 1), in that order; their colours are
    // colors()[first .. first + count - 1].
    struct Run {
        std::int32_t x;
        std::int32_t y;
        std::int32_t count;
        std::size_t first;
    };

    void reserve(std::size_t n) { colors_.reserve(n); }
    void clear() {
        runs_.clear();
        colors_.clear();
    }
    void add(std::int32_t x, std::int32_t y, Color color) {
        if (!runs_.empty()) {
            Run& last = runs_.back();
            if (last.x == x && last.y + last.count == y) {
                ++last.count;
                colors_.push_back(color);
                return;
            }
        }
        runs_.push_back(Run{x, y, 1, colors_.size()});
        colors_.push_back(color);
    }
    bool empty() const { return colors_.empty(); }
    std::size_t size() const { return colors_.size(); }
    const std::vector<Run>& runs() const { return runs_; }
    const std::vector<Color>& colors() const { return colors_; }
    // The smallest rectangle holding every copy's destination, made from the runs when asked
    // (once a batch) rather than widened by every copy.
    Rect bounds() const {
        Rect area;
        for (const Run& run : runs_)
            area = area.unite(Rect{run.x, run.y, run.x + 1, run.y + run.count});
        return area;
    }

  private:
    std::vector<Run> runs_;
    std::vector<Color> colors_;
};

// The main window's drawing surface as the commands see it, in client coordinates. What is drawn
// goes straight to the surface, clipped to the visible client area minus the controls; nothing
// keeps a copy. The pen and fill colours outlive the command that set them.
class Canvas {
  public:
    virtual ~Canvas() = default;

    Color pen_color() const { return pen_; }
    void set_pen_color(Color c) { pen_ = c; }
    Color fill_color() const { return fill_; }
    void set_fill_color(Color c) { fill_ = c; }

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

    // Changes the pixels of `area` in one transfer, for copies too many to gather in a batch:
    // `paint` gets the surface's current pixels of the part of `area` inside the client area (that
    // part, and its rows `stride` colours apart from its top-left pixel) and changes them where it
    // likes; what it leaves goes back to the surface, clipped to the client area minus the
    // controls. When `paint` throws, the surface keeps its pixels.
    using AreaPainter = std::function<void(const Rect& part, Color* pixels, std::ptrdiff_t stride)>;
    void paint_area(const Rect& area, const AreaPainter& paint);

    // The visible client area: (0, 0, width, height).
    virtual Rect client_rect() const = 0;

  protected:
    // Lets `paint` change the pixels of `area`, which lies inside client_rect(). By default the
    // area is read back, painted and written, and not written when `paint` throws; a surface that
    // can change its pixels in place does it there.
    virtual void paint_client_area(const Rect& area, const AreaPainter& paint);
    // The copies of `batch` that land in `area`, applied in order to pixel rows `stride` colours
    // apart whose first pixel is the area's top-left one.
    static void apply_batch(const PixelBatch& batch, const Rect& area, Color* pixels,
                            std::ptrdiff_t stride);

    // The surface's current pixels of `area`, which lies inside client_rect().
    virtual Picture read_pixels(const Rect& area) = 0;
    // Puts `image` with its top-left pixel at `at`, clipped to the client area minus the controls.
    virtual void write_pixels(const Picture& image, Point at) = 0;

  private:
    Color pen_ = clBlack;
    Color fill_ = clWhite;
    Point position_;
};

}  // namespace vb
