#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vb {

// Reads little-endian values from a byte span. Every read checks that its bytes are there first
// and throws stream_read_failure() when the input ends before them: nothing is ever read
// past the end. Callers that owe the user another message check has() themselves.
class ByteCursor {
  public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    bool has(std::size_t n) const { return n <= bytes_.size() - position_; }

    std::uint8_t u8() {
        need(1);
        return bytes_[position_++];
    }
    std::uint16_t u16() {
        need(2);
        const std::uint16_t v =
            static_cast<std::uint16_t>(bytes_[position_] | bytes_[position_ + 1] << 8);
        position_ += 2;
        return v;
    }
    std::uint32_t u32() {
        need(4);
        const std::uint32_t v =
            std::uint32_t(bytes_[position_]) | std::uint32_t(bytes_[position_ + 1]) << 8 |
            std::uint32_t(bytes_[position_ + 2]) << 16 | std::uint32_t(bytes_[position_ + 3]) << 24;
        position_ += 4;
        return v;
    }

    // The next n bytes as one block, checked once, so that a caller can walk a whole block of
    // pixel rows without a check per byte.
    std::span<const std::uint8_t> take(std::size_t n) {
        need(n);
        const auto block = bytes_.subspan(position_, n);
        position_ += n;
        return block;
    }
    void skip(std::size_t n) {
        need(n);
        position_ += n;
    }
    // Moves to an absolute position, which may be the very end but not beyond it.
    void seek(std::size_t position);

  private:
    void need(std::size_t n) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace vb
