#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vb {

// Reads a file's bytes from `offset` on into `into`, as far as the file goes: fewer bytes than it
// holds only at the file's end. A failure it throws goes through.
using FileByteReader =
    std::function<std::size_t(std::uint64_t offset, std::span<std::uint8_t> into)>;

// The codes of compressed pixels, read in order from a file that is not held whole: a chunk at a
// time into one buffer, so that decoding them costs that buffer whatever the file's size. Reads
// as ByteCursor does: a read that the file's end cuts short throws stream_read_failure().
class CodeStream {
  public:
    // The largest take(): an absolute run of 255 indices and its padding.
    static constexpr std::size_t kLargestTake = 256;

    // The codes from byte `offset` of the file on, read `chunk_bytes` at a time (at least twice
    // kLargestTake).
    CodeStream(const FileByteReader& read, std::uint64_t offset, std::size_t chunk_bytes);

    std::uint8_t u8() {
        if (position_ == end_) refill(1);
        return buffer_[position_++];
    }

    // The next n bytes (n <= kLargestTake), valid until the next read.
    std::span<const std::uint8_t> take(std::size_t n) {
        if (end_ - position_ < n) refill(n);
        const std::span<const std::uint8_t> block(buffer_.data() + position_, n);
        position_ += n;
        return block;
    }

  private:
    // Keeps the bytes not yet read and reads on behind them until n of them are there.
    void refill(std::size_t n);

    const FileByteReader& read_;
    std::uint64_t offset_;  // of the first byte not yet in the buffer
    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
};

}  // namespace vb
