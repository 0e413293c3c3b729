#include "platform/bitmap_file.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "platform/app_error.h"
#include "platform/atomic_file.h"
#include "platform/bitmap/bitmap_codec.h"
#include "platform/bitmap/bitmap_headers.h"
#include "platform/file_reading.h"

namespace vb {

namespace {

// Reading each row's part on its own costs a system call a row; reading the rows whole in one
// call costs copying what lies between the parts. On the development machine a call costs about
// as much as copying 19 KB (1.6 us against 12 GB/s), so only rows that much wider than their
// part are read one by one: the top 533 rows of a 4000-pixel-wide 24-bit picture take 0.5 ms
// read in one go and 0.9 ms row by row.
constexpr std::size_t kSkipWorthARead = 16 * 1024;
// Rows are read a band at a time into one buffer of about this size, which stays in the
// processor's cache until they are decoded; reading a large picture's rows in one go wrote
// megabytes out to memory only to read a fifth of them back.
constexpr std::size_t kBandBytes = 128 * 1024;
// Compressed rows are read in chunks of this size, whatever the file's size: their codes are
// decoded as they come.
constexpr std::size_t kCodeChunkBytes = 64 * 1024;

// The failures of reading a picture file, as the user is told them.
[[noreturn]] void fail_reading(const FileReadFailure& failure, const std::string& file_name) {
    if (failure.stage == FileReadFailure::Stage::kOpen) throw cannot_open_file(file_name);
    throw stream_read_failure();
}

// Reads bands of the part's rows into one buffer: where little lies between the rows, each band
// in one go; else row by row. A file that ends early was cut short while being read.
class PartRowReader {
  public:
    PartRowReader(const FileReader& file, const BitmapPartRows& rows) : file_(file), rows_(rows) {}

    // How many rows a band holds.
    std::size_t band_rows() const {
        return std::max<std::size_t>(1, kBandBytes / std::max<std::size_t>(rows_.stride, 1));
    }

    RowBand read(std::size_t first, std::size_t count) {
        const std::uint64_t offset = rows_.offset + first * rows_.stride;
        if (rows_.stride - rows_.bytes <= kSkipWorthARead) {
            const std::size_t size = (count - 1) * rows_.stride + rows_.bytes;
            band_.resize(size);
            if (file_.read_at(offset, band_) != size) throw stream_read_failure();
            return RowBand{band_.data(), rows_.stride};
        }
        band_.resize(count * rows_.bytes);
        for (std::size_t r = 0; r < count; ++r) {
            const std::span<std::uint8_t> row(band_.data() + r * rows_.bytes, rows_.bytes);
            if (file_.read_at(offset + r * rows_.stride, row) != rows_.bytes)
                throw stream_read_failure();
        }
        return RowBand{band_.data(), rows_.bytes};
    }

  private:
    const FileReader& file_;
    const BitmapPartRows rows_;
    FileBytes band_;
};

// The top-left part of the picture a file holds, reading only what holds it: the rows of the
// part where they are uncompressed, the codes of compressed ones a chunk at a time. With
// `most_pixels`, a larger picture is refused for want of memory as soon as its headers are
// checked, before anything else.
Picture load_part(const std::string& file_name, std::int32_t width, std::int32_t height,
                  std::optional<std::uint64_t> most_pixels) {
    try {
        // A folder, a FIFO or a device is no picture file: it cannot be opened as one.
        FileReader file(file_name);
        FileBytes head(std::min<std::uint64_t>(file.size_when_opened(), kBitmapHeadBytes));
        head.resize(file.read_at(0, head));
        // A file that turns out shorter than its size said is all in the head.
        const std::uint64_t size =
            head.size() < kBitmapHeadBytes ? head.size() : file.size_when_opened();
        if (most_pixels && read_bitmap_size(head, size).pixels() > *most_pixels)
            throw AppError(kOutOfMemoryMessage);
        const std::optional<BitmapPartRows> rows = locate_top_left_rows(head, size, width, height);
        if (!rows)
            return decode_top_left_codes(head, size, width, height, kCodeChunkBytes,
                                         [&](std::uint64_t offset, std::span<std::uint8_t> into) {
                                             return file.read_at(offset, into);
                                         });
        PartRowReader reader(file, *rows);
        return decode_top_left_rows(
            head, size, width, height, reader.band_rows(),
            [&](std::size_t first, std::size_t count) { return reader.read(first, count); });
    } catch (const FileReadFailure& failure) {
        fail_reading(failure, file_name);
    }
}

}  // namespace

Picture load_bitmap_file(const std::string& file_name) {
    // The headers say the picture's size: a larger one is refused before anything is decoded,
    // whatever little its file holds (an RLE file of 8 MB may declare 32768 x 32768 pixels, 4 GB).
    return load_part(file_name, kMaxBitmapSide, kMaxBitmapSide, kMostWholeBitmapPixels);
}

Picture load_bitmap_top_left(const std::string& file_name, std::int32_t width,
                             std::int32_t height) {
    return load_part(file_name, width, height, std::nullopt);
}

void save_bitmap_file(const std::string& file_name, const Picture& picture, Durability durability,
                      const ReplacedFileTaker& take_replaced) {
    const std::vector<std::uint8_t> bytes = encode_bitmap(picture);
    try {
        write_file_atomically(file_name, bytes, durability, take_replaced);
    } catch (const FileWriteFailure& failure) {
        if (failure.stage == FileWriteFailure::Stage::kCreate) throw cannot_create_file(file_name);
        throw stream_write_failure();
    }
}

}  // namespace vb
