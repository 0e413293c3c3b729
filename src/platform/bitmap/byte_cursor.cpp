/*
 * Bounds checks behind the cursor's reads and moves: position_ never passes the span's end, so
 * has() subtracts without wrapping.
 */
#include "platform/bitmap/byte_cursor.h"

#include "platform/app_error.h"

namespace vb {

void ByteCursor::need(std::size_t n) const {
    if (!has(n)) throw stream_read_failure();
}

void ByteCursor::seek(std::size_t position) {
    if (position > bytes_.size()) throw stream_read_failure();
    position_ = position;
}

}  // namespace vb
