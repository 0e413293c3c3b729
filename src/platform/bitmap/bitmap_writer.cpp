#include "platform/bitmap/bgr_pixels.h"
#include "platform/bitmap/bitmap_codec.h"
#include "platform/prefetch.h"

namespace vb {

namespace {

std::uint8_t* put16(std::uint8_t* out, std::uint32_t v) {
    out[0] = static_cast<std::uint8_t>(v);
    out[1] = static_cast<std::uint8_t>(v >> 8);
    return out + 2;
}
std::uint8_t* put32(std::uint8_t* out, std::uint32_t v) {
    return put16(put16(out, v & 0xFFFF), v >> 16);
}

}  // namespace

std::vector<std::uint8_t> encode_bitmap(const Picture& picture) {
    const std::uint32_t width = static_cast<std::uint32_t>(picture.width());
    const std::uint32_t height = static_cast<std::uint32_t>(picture.height());
    const std::uint32_t stride = (width * 24 + 31) / 32 * 4;
    const std::uint32_t image_size = stride * height;
    constexpr std::uint32_t kHeaders = 14 + 40;
    // Zero-filled, so the row padding needs no writing.
    std::vector<std::uint8_t> out(kHeaders + std::size_t(image_size), 0);
    std::uint8_t* p = out.data();
    *p++ = 'B';
    *p++ = 'M';
    p = put32(p, kHeaders + image_size);  // file size
    p = put32(p, 0);                      // reserved
    p = put32(p, kHeaders);               // offset of the pixel data
    p = put32(p, 40);                     // info header size
    p = put32(p, width);                  // width
    p = put32(p, height);                 // height (positive: bottom-up rows)
    p = put16(p, 1);                      // planes
    p = put16(p, 24);                     // bits per pixel
    p = put32(p, 0);                      // compression: none
    p = put32(p, image_size);             // size of the pixel data
    p = put32(p, 3780);                   // horizontal resolution: 96 pixels per inch
    p = put32(p, 3780);                   // vertical resolution
    p = put32(p, 0);                      // palette colours used
    p = put32(p, 0);                      // important colours
    // Rows go bottom-up, against the order the processor foresees: the next is fetched ahead.
    for (std::uint32_t r = height; r-- > 0; p += stride) {
        if (r > 0) prefetch(picture.row(static_cast<std::int32_t>(r - 1)), width * sizeof(Color));
        colors_to_bgr(picture.row(static_cast<std::int32_t>(r)), p,
                      static_cast<std::int32_t>(width));
    }
    return out;
}

}  // namespace vb
