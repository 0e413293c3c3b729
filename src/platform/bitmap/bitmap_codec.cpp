#include "platform/bitmap/bitmap_codec.h"

#include "platform/app_error.h"

namespace vb {

namespace {

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

// A first reader: uncompressed 24- and 32-bit pictures with a 40-byte header.
Picture decode_bitmap(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return Picture();
    if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') throw AppError(kBadBitmapMessage);
    if (bytes.size() < 14 + 40) throw AppError(kStreamReadMessage);
    const std::uint32_t offset = le32(bytes, 10);
    const std::uint32_t header = le32(bytes, 14);
    const std::int32_t width = static_cast<std::int32_t>(le32(bytes, 18));
    const std::int32_t raw_height = static_cast<std::int32_t>(le32(bytes, 22));
    const std::uint16_t bpp = le16(bytes, 28);
    const std::uint32_t compression = le32(bytes, 30);
    if (header != 40 || (bpp != 24 && bpp != 32) || compression != 0 || width <= 0 ||
        raw_height == 0 || width > 32768 || raw_height > 32768 || raw_height < -32768)
        throw AppError(kBadBitmapMessage);
    const bool top_down = raw_height < 0;
    const std::int32_t height = top_down ? -raw_height : raw_height;
    const std::size_t stride = ((std::size_t(width) * bpp + 31) / 32) * 4;
    if (offset > bytes.size() || bytes.size() - offset < stride * std::size_t(height))
        throw AppError(kStreamReadMessage);
    Picture picture(width, height);
    const std::size_t step = bpp / 8;
    for (std::int32_t r = 0; r < height; ++r) {
        const std::uint8_t* src = bytes.data() + offset + stride * std::size_t(r);
        Color* dst = picture.row(top_down ? r : height - 1 - r);
        for (std::int32_t x = 0; x < width; ++x, src += step) dst[x] = rgb(src[2], src[1], src[0]);
    }
    return picture;
}

std::vector<std::uint8_t> encode_bitmap(const Picture& picture) {
    const std::uint32_t width = static_cast<std::uint32_t>(picture.width());
    const std::uint32_t height = static_cast<std::uint32_t>(picture.height());
    const std::uint32_t stride = ((width * 24 + 31) / 32) * 4;
    const std::uint32_t image_size = stride * height;
    std::vector<std::uint8_t> out;
    out.reserve(54 + image_size);
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + image_size);  // file size
    put32(out, 0);                // reserved
    put32(out, 54);               // offset of the pixel data
    put32(out, 40);               // info header size
    put32(out, width);            // width
    put32(out, height);           // height (positive: bottom-up rows)
    put16(out, 1);                // planes
    put16(out, 24);               // bits per pixel
    put32(out, 0);                // compression: none
    put32(out, image_size);       // size of the pixel data
    put32(out, 3780);             // horizontal resolution: 96 pixels per inch
    put32(out, 3780);             // vertical resolution
    put32(out, 0);                // palette colours used
    put32(out, 0);                // important colours
    for (std::uint32_t r = height; r-- > 0;) {
        const Color* src = picture.row(static_cast<std::int32_t>(r));
        for (std::uint32_t x = 0; x < width; ++x) {
            out.push_back(static_cast<std::uint8_t>(blue_of(src[x])));
            out.push_back(static_cast<std::uint8_t>(green_of(src[x])));
            out.push_back(static_cast<std::uint8_t>(red_of(src[x])));
        }
        for (std::uint32_t p = width * 3; p < stride; ++p) out.push_back(0);
    }
    return out;
}

}  // namespace vb
