#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace vb::masks_test {

// The mask files have bare names, so a test works in a fresh folder of its own as the current
// directory, and goes back to where it was afterwards.
class MaskFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { scratch_.emplace("vb-masks"); }
    void TearDown() override { scratch_.reset(); }

    const std::filesystem::path& folder() const { return scratch_->path(); }
    // The names in the folder, sorted: shows a temporary file left behind.
    std::vector<std::string> folder_entries() const { return scratch_->entries(); }

  private:
    std::optional<test_support::ScratchFolder> scratch_;
};

}  // namespace vb::masks_test
