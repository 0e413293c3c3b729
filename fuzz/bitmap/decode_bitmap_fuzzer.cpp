#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/bitmap/bitmap_codec.h"

namespace {

// The message a decoding ended with, "" when it went through; anything but the two bitmap
// messages, or a malformed input without the reason that refused it, is a finding.
template <class Decode>
std::string outcome(Decode decode) {
    try {
        decode();
    } catch (const vb::MalformedBitmap& e) {
        if (std::strcmp(e.what(), vb::kBadBitmapMessage) != 0 || e.reason() == nullptr ||
            *e.reason() == '\0')
            std::abort();
        return e.what();
    } catch (const vb::AppError& e) {
        if (std::strcmp(e.what(), vb::kStreamReadMessage) != 0) std::abort();
        return e.what();
    }
    return "";
}

// The top-left part decoded as a file reader does it, from the input's start and the rows it
// names, or from its codes read a chunk at a time when its rows are compressed.
vb::Picture decode_top_left(std::span<const std::uint8_t> input, std::int32_t width,
                            std::int32_t height) {
    const auto head = input.first(std::min(input.size(), vb::kBitmapHeadBytes));
    const std::optional<vb::BitmapPartRows> rows =
        vb::locate_top_left_rows(head, input.size(), width, height);
    if (!rows) {
        // Chunks of a size that varies with the input, from the smallest the stream takes on.
        const std::size_t chunk_bytes = 512 + input.size() % 700;
        return vb::decode_top_left_codes(
            head, input.size(), width, height, chunk_bytes,
            [&](std::uint64_t offset, std::span<std::uint8_t> into) -> std::size_t {
                if (offset >= input.size()) return 0;
                const std::size_t n = std::min<std::size_t>(into.size(), input.size() - offset);
                std::memcpy(into.data(), input.data() + offset, n);
                return n;
            });
    }
    // The reader copies the rows out a band at a time; so does this, each band into a buffer of
    // its own just large enough, so that reading past them is a finding. The band's size varies
    // with the input.
    const std::size_t band_rows = 1 + input.size() % 5;
    std::vector<std::uint8_t> band;
    return vb::decode_top_left_rows(
        head, input.size(), width, height, band_rows, [&](std::size_t first, std::size_t count) {
            band = std::vector<std::uint8_t>(count * rows->bytes);
            for (std::size_t r = 0; r < count; ++r)
                std::memcpy(band.data() + r * rows->bytes,
                            input.data() + rows->offset + (first + r) * rows->stride, rows->bytes);
            return vb::RowBand{band.data(), rows->bytes};
        });
}

}  // namespace

// Any input either decodes to a picture whose pixels fill its size or fails with one of the two
// bitmap messages. Decoding only its top-left part fails the same way or gives the top-left of
// the whole picture. As in the program, a picture is decoded whole only within the budget its
// headers are checked against; its parts are always decoded, at the cost of their own pixels
// (run with -malloc_limit_mb to hold every allocation to what the program may spend).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    std::uint64_t pixels = 0;
    const std::string size_outcome = outcome([&] {
        pixels =
            vb::read_bitmap_size(input.first(std::min(size, vb::kBitmapHeadBytes)), size).pixels();
    });
    const bool whole_decoded = pixels <= vb::kMostWholeBitmapPixels;
    vb::Picture whole;
    const std::string whole_outcome =
        whole_decoded ? outcome([&] { whole = vb::decode_bitmap(input); }) : "";
    if (whole.pixels().size() != std::size_t(whole.width()) * std::size_t(whole.height()))
        std::abort();
    // The headers are refused alike wherever they are read.
    if (!size_outcome.empty() && size_outcome != whole_outcome) std::abort();
    for (const std::int32_t side : {0, 3, 736}) {
        vb::Picture part;
        const std::string part_outcome =
            outcome([&] { part = decode_top_left(input, side, side); });
        if (!whole_decoded) continue;
        if (part_outcome != whole_outcome) std::abort();
        if (!whole_outcome.empty()) continue;
        if (part.width() != std::min(side, whole.width()) ||
            part.height() != std::min(side, whole.height()))
            std::abort();
        for (std::int32_t y = 0; y < part.height(); ++y)
            if (!std::equal(part.row(y), part.row(y) + part.width(), whole.row(y))) std::abort();
    }
    return 0;
}
