#include "platform/bitmap/bitmap_headers.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/bitmap/malformed_bitmap.h"

namespace vb {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;      // OS/2 1.x
constexpr std::uint32_t kInfoHeaderSize = 40;      // Windows 3
constexpr std::uint32_t kLargestHeaderSize = 124;  // Windows 5

// Compression codes as stored. OS/2 2.x gives 3 and 4 other meanings (Huffman 1D and RLE24),
// which are not read here.
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitFields = 3;
constexpr std::uint32_t kBiAlphaBitFields = 6;

[[noreturn]] void malformed(const char* reason) { throw MalformedBitmap(reason); }

std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// The sizes Windows defines: 40, then 52 and 56 (with the channel masks inside), 108 and 124.
bool is_windows_header(std::uint32_t size) {
    return size == kInfoHeaderSize || size == 52 || size == 56 || size == 108 ||
           size == kLargestHeaderSize;
}
// OS/2 2.x writes its 64-byte header cut short after any field from the bit count on; its first
// 40 bytes are laid out like the Windows header, so a 40-byte one cannot be told apart.
bool is_os2_v2_header(std::uint32_t size) {
    return size >= 16 && size <= 64 && !is_windows_header(size);
}

bool is_valid_bit_count(std::uint16_t bits) {
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

struct RawFields {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint16_t planes = 0;
    std::uint32_t compression = kBiRgb;
};

RawFields read_core_header(ByteCursor& cursor, BitmapHeader& header) {
    RawFields raw;
    raw.width = cursor.u16();  // unsigned here: OS/2 1.x rows always run bottom-up
    raw.height = cursor.u16();
    raw.planes = cursor.u16();
    header.bit_count = cursor.u16();
    header.palette_entry_size = 3;
    return raw;
}

RawFields read_info_header(ByteCursor& cursor, BitmapHeader& header) {
    // Fields that a shortened OS/2 2.x header leaves out read as zero.
    std::array<std::uint8_t, kLargestHeaderSize> fields{};
    const auto body = cursor.take(header.header_size - 4);
    std::copy(body.begin(), body.end(), fields.begin() + 4);
    RawFields raw;
    raw.width = static_cast<std::int32_t>(le32(fields, 4));
    raw.height = static_cast<std::int32_t>(le32(fields, 8));
    raw.planes = le16(fields, 12);
    header.bit_count = le16(fields, 14);
    raw.compression = le32(fields, 16);
    // The image size (20), the resolutions (24, 28) and the important colours (36) are ignored:
    // writers fill them carelessly and nothing here depends on them.
    header.colors_used = le32(fields, 32);
    header.header_masks = ChannelMasks{le32(fields, 40), le32(fields, 44), le32(fields, 48)};
    return raw;
}

void set_compression(std::uint32_t code, BitmapHeader& header) {
    const bool windows = is_windows_header(header.header_size);
    switch (code) {
        case kBiRgb:
            header.compression = BitmapCompression::kNone;
            return;
        case kBiRle8:
            header.compression = BitmapCompression::kRle8;
            return;
        case kBiRle4:
            header.compression = BitmapCompression::kRle4;
            return;
        case kBiBitFields:
        case kBiAlphaBitFields:
            if (!windows) malformed("bit fields in an OS/2 header");
            header.compression = BitmapCompression::kBitFields;
            // The alpha mask is read past but not used: pictures here are opaque.
            if (header.header_size == kInfoHeaderSize)
                header.masks_after_header = code == kBiBitFields ? 12 : 16;
            else
                header.masks_in_header = true;
            return;
        default:
            malformed("unknown compression");
    }
}

bool bit_count_fits(const BitmapHeader& header) {
    switch (header.compression) {
        case BitmapCompression::kNone:
            return true;
        case BitmapCompression::kRle8:
            return header.bit_count == 8;
        case BitmapCompression::kRle4:
            return header.bit_count == 4;
        case BitmapCompression::kBitFields:
            return header.bit_count == 16 || header.bit_count == 32;
    }
    return false;
}

// Checked before anything is allocated. A header whose pixels or palette could be held neither
// by the input nor by the file size that the file header declares is lying about its picture;
// one that fits the declared size but not the input belongs to a file cut short, which the
// reading reports as a read error when it gets there.
void check_against_input(const BitmapHeader& header, std::uint64_t input_size,
                         std::uint64_t declared_size) {
    const std::uint64_t capacity = std::max(input_size, declared_size);
    if (std::uint64_t(header.colors_used) * header.palette_entry_size > capacity)
        malformed("palette larger than the file");
    if (header.compression == BitmapCompression::kRle8 ||
        header.compression == BitmapCompression::kRle4) {
        // Compressed pixels are allocated before their codes are read, so here only the input
        // itself counts: one two-byte code paints at most 255 pixels. Pictures that leave most
        // of themselves unpainted (jumped over) and fall below this are refused with the absurd.
        const std::uint64_t pixels = std::uint64_t(header.width) * std::uint64_t(header.height);
        if (pixels > (input_size / 2 + 1) * 255)
            malformed("more pixels than the RLE codes could paint");
    } else if (std::uint64_t(header.stride()) * std::uint64_t(header.height) > capacity) {
        malformed("pixels larger than the file");
    }
    if (header.pixel_offset < header.palette_start()) malformed("pixel data inside the headers");
}

}  // namespace

BitmapHeader read_bitmap_headers(ByteCursor& cursor, std::uint64_t input_size) {
    BitmapHeader header;
    // The file header is read whole before its signature is looked at, so that a short file is
    // a read error whatever its first bytes are.
    const auto file_header = cursor.take(kFileHeaderSize);
    if (file_header[0] != 'B' || file_header[1] != 'M') malformed("no BM signature");
    // The reserved words (6, 8) are ignored; the file size (2) only bounds what the headers may
    // claim, since many writers get it wrong.
    const std::uint32_t declared_size = le32(file_header, 2);
    header.pixel_offset = le32(file_header, 10);

    header.header_size = cursor.u32();
    RawFields raw;
    if (header.header_size == kCoreHeaderSize)
        raw = read_core_header(cursor, header);
    else if (is_windows_header(header.header_size) || is_os2_v2_header(header.header_size))
        raw = read_info_header(cursor, header);
    else
        malformed("unknown header size");

    if (raw.planes != 1) malformed("planes other than 1");
    if (!is_valid_bit_count(header.bit_count)) malformed("unknown bit count");
    set_compression(raw.compression, header);
    if (!bit_count_fits(header)) malformed("bit count that the compression cannot hold");
    if (raw.height < 0) {
        // Compressed rows can only run bottom-up.
        if (header.compression == BitmapCompression::kRle8 ||
            header.compression == BitmapCompression::kRle4)
            malformed("top-down RLE rows");
        header.top_down = true;
        raw.height = -raw.height;
    }
    if (raw.width < 1 || raw.height < 1 || raw.width > kMaxBitmapSide ||
        raw.height > kMaxBitmapSide)
        malformed("width or height out of range");
    header.width = static_cast<std::int32_t>(raw.width);
    header.height = static_cast<std::int32_t>(raw.height);
    check_against_input(header, input_size, declared_size);
    return header;
}

}  // namespace vb
