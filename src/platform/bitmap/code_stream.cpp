/*
 * Refills the buffer behind u8() and take(): unread bytes move to the front and file bytes follow
 * until the request is met.
 */
#include "platform/bitmap/code_stream.h"

#include <algorithm>

#include "platform/app_error.h"

namespace vb {

// Only a reference to `read` is kept, so the caller's reader must outlive the stream.
CodeStream::CodeStream(const FileByteReader& read, std::uint64_t offset, std::size_t chunk_bytes)
    : read_(read), offset_(offset), buffer_(std::max(chunk_bytes, 2 * kLargestTake)) {}

void CodeStream::refill(std::size_t n) {
    const std::size_t kept = end_ - position_;
    std::copy(buffer_.begin() + std::ptrdiff_t(position_), buffer_.begin() + std::ptrdiff_t(end_),
              buffer_.begin());
    position_ = 0;
    end_ = kept;
    while (end_ < n) {
        // With n at most 256 and a buffer of at least 512, the span offered is never empty, so
        // zero bytes means the file's end.
        const std::size_t got = read_(offset_, std::span(buffer_).subspan(end_));
        if (got == 0) throw stream_read_failure();
        offset_ += got;
        end_ += got;
    }
}

}  // namespace vb
