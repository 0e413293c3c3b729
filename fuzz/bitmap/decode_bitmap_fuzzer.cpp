#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/app_error.h"
#include "platform/bitmap/bitmap_codec.h"

// Any input either decodes to a picture whose pixels fill its size or fails with one of the two
// bitmap messages, a malformed input always with the reason that refused it; anything else
// (another exception, a sanitizer report) is a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const vb::Picture picture = vb::decode_bitmap({data, size});
        if (picture.pixels().size() != std::size_t(picture.width()) * std::size_t(picture.height()))
            std::abort();
    } catch (const vb::MalformedBitmap& e) {
        if (std::strcmp(e.what(), vb::kBadBitmapMessage) != 0 || e.reason() == nullptr ||
            *e.reason() == '\0')
            std::abort();
    } catch (const vb::AppError& e) {
        if (std::strcmp(e.what(), vb::kStreamReadMessage) != 0) std::abort();
    }
    return 0;
}
