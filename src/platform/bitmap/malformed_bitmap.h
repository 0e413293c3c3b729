#pragma once

#include "platform/app_error.h"

namespace vb {

// The decoder's failure for an input that is no bitmap it can read. The user sees only the one
// message kBadBitmapMessage; reason() says which check refused the input, for a fuzz finding or
// a developer looking at a file.
class MalformedBitmap : public AppError {
  public:
    explicit MalformedBitmap(const char* reason)
        : AppError(ErrorKind::kBadBitmap, kBadBitmapMessage), reason_(reason) {}

    const char* reason() const { return reason_; }

  private:
    const char* reason_;
};

}  // namespace vb
