#include "platform/x11/image_transfer.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/app_error.h"
#include "platform/x11/x_errors.h"

namespace vb::x11 {

namespace {

// One colour channel of a true-colour visual: where its bits stand in a pixel value.
struct Channel {
    unsigned long mask;
    int shift;
    int bits;

    explicit Channel(unsigned long m)
        : mask(m), shift(m ? std::countr_zero(m) : 0), bits(std::popcount(m)) {}

    unsigned to_8bit(unsigned long pixel) const {
        if (bits == 0) return 0;
        const unsigned long v = (pixel & mask) >> shift;
        if (bits >= 8) return unsigned(v >> (bits - 8));
        // Fewer than 8 bits: scaled so that full intensity stays 255.
        const unsigned long max = (1ul << bits) - 1;
        return unsigned((v * 255 + max / 2) / max);
    }
    unsigned long from_8bit(unsigned v) const {
        if (bits == 0) return 0;
        const unsigned long scaled = bits >= 8 ? (unsigned long)v << (bits - 8) : v >> (8 - bits);
        return (scaled << shift) & mask;
    }
};

bool host_is_lsb_first() { return std::endian::native == std::endian::little; }

// The layout of Color itself: 32 bits per pixel, 0x00RRGGBB, in the host's byte order.
bool is_native_layout(const XImage& image) {
    return image.bits_per_pixel == 32 && image.red_mask == 0xFF0000 &&
           image.green_mask == 0x00FF00 && image.blue_mask == 0x0000FF &&
           (image.byte_order == LSBFirst) == host_is_lsb_first();
}

}  // namespace

ImageTransfer::ImageTransfer(Display* display, Visual* visual, int depth, bool shared_memory)
    : display_(display),
      visual_(visual),
      depth_(depth),
      shm_(shared_memory ? Shm::kUnknown : Shm::kUnavailable) {}

ImageTransfer::~ImageTransfer() { release_segment(); }

void ImageTransfer::expect_areas_up_to(int width, int height) {
    // Four bytes a pixel, as a true-colour server lays out 24-bit pixels.
    expected_bytes_ = std::size_t(std::max(width, 0)) * std::size_t(std::max(height, 0)) * 4;
}

void ImageTransfer::check_visual() const {
    // Pixel values are computed from the visual's channel masks; a palette-based visual would
    // need colour allocation, which a true-colour program has no use for.
    if (visual_->c_class != TrueColor) cannot_draw();
}

XImage* ImageTransfer::create_shm_image(int width, int height) {
    if (shm_ == Shm::kUnknown) {
        int major = 0, minor = 0;
        Bool pixmaps = False;
        shm_ = XShmQueryVersion(display_, &major, &minor, &pixmaps) ? Shm::kAvailable
                                                                    : Shm::kUnavailable;
    }
    if (shm_ != Shm::kAvailable) return nullptr;
    XShmSegmentInfo probe{};
    XImage* image = XShmCreateImage(display_, visual_, unsigned(depth_), ZPixmap, nullptr, &probe,
                                    unsigned(width), unsigned(height));
    if (image == nullptr) return nullptr;
    if (!ensure_segment(std::size_t(image->bytes_per_line) * std::size_t(height))) {
        XDestroyImage(image);
        return nullptr;
    }
    // The image header points into the one segment; XShm's own destroy frees only the header.
    image->obdata = reinterpret_cast<char*>(&segment_);
    image->data = segment_.shmaddr;
    return image;
}

bool ImageTransfer::ensure_segment(std::size_t bytes) {
    if (capacity_ >= bytes) return true;
    // A new segment costs two round trips and the faulting in of its pages on both sides, several
    // milliseconds for a window's worth; the areas of a command grow a little at a time (the
    // film's panel turning), so the segment grows at least twofold.
    bytes = std::max({bytes, 2 * capacity_, expected_bytes_});
    release_segment();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    // A segment this size may exceed the system's limits: this transfer goes the plain way.
    if (id < 0) return false;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
#ifdef MADV_POPULATE_WRITE
    // Its pages made at once rather than one fault at a time when the server first fills them;
    // only a hint, which an older system refuses.
    ::madvise(address, bytes, MADV_POPULATE_WRITE);
#endif
    segment_.shmid = id;
    segment_.shmaddr = static_cast<char*>(address);
    segment_.readOnly = False;
    // A server on another machine (or in another IPC namespace) answers the attach with an
    // error although it announced the extension: from then on everything goes the plain way.
    ErrorTrap trap(display_);
    XShmAttach(display_, &segment_);
    const bool attached = !trap.failed();
    // Marked for removal at once, so the segment goes away with the last detach even if the
    // program is killed.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(address);
        segment_ = XShmSegmentInfo{};
        shm_ = Shm::kUnavailable;
        return false;
    }
    capacity_ = bytes;
    return true;
}

void ImageTransfer::release_segment() {
    if (capacity_ == 0) return;
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    segment_ = XShmSegmentInfo{};
    capacity_ = 0;
}

void ImageTransfer::get(Drawable drawable, const Rect& area, Picture& out, Point at) {
    if (area.empty()) return;
    check_visual();
    ErrorTrap trap(display_);
    if (XImage* image = create_shm_image(area.width(), area.height())) {
        const Status ok = XShmGetImage(display_, drawable, image, area.left, area.top, AllPlanes);
        if (!ok || trap.failed_after_reply()) {
            XDestroyImage(image);
            cannot_draw();
        }
        to_picture(*image, out, at);
        XDestroyImage(image);
        return;
    }
    XImage* image = XGetImage(display_, drawable, area.left, area.top, unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (image == nullptr || trap.failed_after_reply()) {
        if (image != nullptr) XDestroyImage(image);
        cannot_draw();
    }
    to_picture(*image, out, at);
    XDestroyImage(image);
}

void ImageTransfer::put(Drawable drawable, GC gc, const Picture& image, const Rect& part,
                        Point at) {
    if (part.empty()) return;
    check_visual();
    ErrorTrap trap(display_);
    const unsigned w = unsigned(part.width());
    const unsigned h = unsigned(part.height());
    if (XImage* x_image = create_shm_image(part.width(), part.height())) {
        from_picture(image, part, *x_image);
        XShmPutImage(display_, drawable, gc, x_image, 0, 0, at.x, at.y, w, h, False);
        XDestroyImage(x_image);
        // The XSync inside failed() also makes the segment free for the next transfer and puts
        // this batch on the screen before the command goes on.
        if (trap.failed()) cannot_draw();
        return;
    }
    XImage* x_image =
        XCreateImage(display_, visual_, unsigned(depth_), ZPixmap, 0, nullptr, w, h, 32, 0);
    if (x_image == nullptr) cannot_draw();
    std::vector<char> data(std::size_t(x_image->bytes_per_line) * h);
    x_image->data = data.data();
    from_picture(image, part, *x_image);
    XPutImage(display_, drawable, gc, x_image, 0, 0, at.x, at.y, w, h);
    x_image->data = nullptr;  // owned by `data`, not by Xlib
    XDestroyImage(x_image);
    if (trap.failed()) cannot_draw();
}

bool ImageTransfer::edit_in_place(
    Drawable drawable, GC gc, const Rect& area,
    const std::function<void(Color* pixels, std::ptrdiff_t stride)>& edit) {
    if (area.empty()) return true;
    check_visual();
    // XShm's destroy frees only the image header; the segment stays for the next transfer.
    const auto destroy = [](XImage* image) { XDestroyImage(image); };
    const std::unique_ptr<XImage, decltype(destroy)> image(
        create_shm_image(area.width(), area.height()), destroy);
    if (image == nullptr) return false;
    if (!is_native_layout(*image) || image->bytes_per_line % 4 != 0) return false;
    ErrorTrap trap(display_);
    const Status ok = XShmGetImage(display_, drawable, image.get(), area.left, area.top, AllPlanes);
    if (!ok || trap.failed_after_reply()) return false;
    // An edit that throws leaves the drawable as it was: nothing is put.
    edit(reinterpret_cast<Color*>(image->data), image->bytes_per_line / 4);
    XShmPutImage(display_, drawable, gc, image.get(), 0, 0, area.left, area.top,
                 unsigned(area.width()), unsigned(area.height()), False);
    if (trap.failed()) cannot_draw();
    return true;
}

void ImageTransfer::to_picture(const XImage& image, Picture& out, Point at) const {
    if (is_native_layout(image)) {
        for (int y = 0; y < image.height; ++y) {
            const auto* src = reinterpret_cast<const std::uint32_t*>(
                image.data + std::size_t(y) * image.bytes_per_line);
            Color* dst = out.row(at.y + y) + at.x;
            // The byte above the colour is padding; the server need not clear it.
            for (int x = 0; x < image.width; ++x) dst[x] = src[x] & 0xFFFFFF;
        }
        return;
    }
    const Channel red(image.red_mask), green(image.green_mask), blue(image.blue_mask);
    auto& source = const_cast<XImage&>(image);  // XGetPixel takes a non-const image
    for (int y = 0; y < image.height; ++y) {
        Color* dst = out.row(at.y + y) + at.x;
        for (int x = 0; x < image.width; ++x) {
            const unsigned long p = XGetPixel(&source, x, y);
            dst[x] = rgb(red.to_8bit(p), green.to_8bit(p), blue.to_8bit(p));
        }
    }
}

void ImageTransfer::from_picture(const Picture& image, const Rect& part, XImage& out) const {
    if (is_native_layout(out)) {
        for (int y = 0; y < part.height(); ++y)
            std::memcpy(out.data + std::size_t(y) * out.bytes_per_line,
                        image.row(part.top + y) + part.left,
                        std::size_t(part.width()) * sizeof(Color));
        return;
    }
    const Channel red(out.red_mask), green(out.green_mask), blue(out.blue_mask);
    for (int y = 0; y < part.height(); ++y) {
        const Color* src = image.row(part.top + y) + part.left;
        for (int x = 0; x < part.width(); ++x) {
            const Color c = src[x];
            XPutPixel(&out, x, y,
                      red.from_8bit(red_of(c)) | green.from_8bit(green_of(c)) |
                          blue.from_8bit(blue_of(c)));
        }
    }
}

}  // namespace vb::x11
