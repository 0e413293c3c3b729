#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace vb::scene_import {

// The one failure of the import: a file (a picture read, a scene file written, the folder) and
// the reason, which the program prints as one line "<file>: <reason>".
class ImportError : public std::runtime_error {
  public:
    ImportError(std::string file, std::string reason)
        : std::runtime_error(file + ": " + reason),
          file_(std::move(file)),
          reason_(std::move(reason)) {}

    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string file_;
    std::string reason_;
};

}  // namespace vb::scene_import
