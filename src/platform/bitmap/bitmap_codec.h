#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/bitmap/code_stream.h"
#include "platform/bitmap/malformed_bitmap.h"
#include "platform/picture.h"

namespace vb {

// Decodes a whole Windows bitmap file held in memory: OS/2 1.x and 2.x headers and the Windows
// ones of 40 to 124 bytes; 1, 2, 4, 8, 16, 24 and 32 bits per pixel; uncompressed, RLE8, RLE4
// and bit fields; rows bottom-up or top-down. Palette indices beyond the palette are black. An
// empty input is an empty 0 x 0 picture. Throws AppError: kStreamReadMessage when the input ends
// inside the 14-byte file header or before the headers, palette or pixels it declares, and a
// MalformedBitmap (kBadBitmapMessage, with the reason) for anything else malformed.
Picture decode_bitmap(std::span<const std::uint8_t> bytes);

// Decoding only the top-left part of a picture, from a file much larger than that part: the
// decoder looks at the file's start, says which bytes hold the rows of the part, and decodes the
// part from them; compressed rows are decoded from their codes as they are read, holding only the
// part. It refuses exactly the files decode_bitmap refuses, with the same failure, apart from the
// picture's pixels themselves (pixels of uncompressed rows cannot be wrong).

// How much of a file's start its headers, channel masks and palette can take at most:
// 14 + 124 + 1024 bytes, or 14 + 40 + 16 + 1024.
constexpr std::size_t kBitmapHeadBytes = 2048;

// Where the stored rows holding a picture's top-left part lie in its file: `count` rows from byte
// `offset` on, `stride` bytes apart, of which the first `bytes` bytes each hold the part.
struct BitmapPartRows {
    std::uint64_t offset = 0;
    std::size_t stride = 0;
    std::size_t count = 0;
    std::size_t bytes = 0;
};

// From the first kBitmapHeadBytes bytes of a file (all of it when it is shorter) and the file's
// size: where the rows of its top-left `width` x `height` pixels lie, or nothing when the picture
// has to be decoded whole (compressed rows; an empty file). Throws what decode_bitmap throws for
// that file when its headers, masks or palette are wrong or when it is too short for the pixels
// they declare.
std::optional<BitmapPartRows> locate_top_left_rows(std::span<const std::uint8_t> head,
                                                   std::uint64_t file_size, std::int32_t width,
                                                   std::int32_t height);

// A band of the rows locate_top_left_rows gave, as a reader gives it: `count` rows from row
// `first` on (counted in their stored order from the first row it gave), `pitch` bytes apart from
// `rows`, each from its first byte and at least as far as the part's pixels go. What it points
// to is used before the next band is asked for.
struct RowBand {
    const std::uint8_t* rows;
    std::size_t pitch;
};
using RowBandReader = std::function<RowBand(std::size_t first, std::size_t count)>;

// The top-left `width` x `height` pixels of the same file (fewer where the picture is smaller),
// from the rows locate_top_left_rows gave, asked of `read` `band_rows` at a time (fewer in the
// last band) and decoded as they come: the bytes of a band are still in the processor's cache
// when they are decoded. A failure `read` throws goes through.
Picture decode_top_left_rows(std::span<const std::uint8_t> head, std::uint64_t file_size,
                             std::int32_t width, std::int32_t height, std::size_t band_rows,
                             const RowBandReader& read);

// The same for a picture of compressed rows (locate_top_left_rows gave nothing): its codes are
// asked of `read` `chunk_bytes` at a time and read to their end, since the top rows come last and
// a wrong code anywhere refuses the file, but only the part's pixels are held and painted. An
// empty file is an empty picture.
Picture decode_top_left_codes(std::span<const std::uint8_t> head, std::uint64_t file_size,
                              std::int32_t width, std::int32_t height, std::size_t chunk_bytes,
                              const FileByteReader& read);

// The size the headers of a file declare, checked as decode_bitmap checks them with the palette
// and the channel masks, from the same `head` and `file_size` as above: how much memory the whole
// picture would take is known before anything is decoded. An empty file: 0 x 0. Throws what
// decode_bitmap throws for that file when its headers, masks or palette are wrong.
struct BitmapSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint64_t pixels() const { return std::uint64_t(width) * std::uint64_t(height); }
};
BitmapSize read_bitmap_size(std::span<const std::uint8_t> head, std::uint64_t file_size);

// The most pixels the program decodes of a whole picture: 4096 x 3072, 48 MB decoded (twice the
// sides of the scene maker's largest background), so that with what drawing it takes a picture
// costs the program at most 64 MB. Its parts cost no more than their own pixels.
constexpr std::uint64_t kMostWholeBitmapPixels = std::uint64_t(4096) * 3072;

// Encodes an uncompressed 24-bit bottom-up bitmap with a 40-byte info header, rows padded to
// 4 bytes.
std::vector<std::uint8_t> encode_bitmap(const Picture& picture);

}  // namespace vb
