#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace vb::testing {

// The mask files have bare names, so a test works in a fresh folder of its own as the current
// directory, and goes back to where it was afterwards.
class ScratchFolderTest : public ::testing::Test {
  protected:
    void SetUp() override { scratch_.emplace("vb-masks"); }
    void TearDown() override { scratch_.reset(); }

    const std::filesystem::path& folder() const { return scratch_->path(); }
    // The names in the folder, sorted: shows a temporary file left behind.
    std::vector<std::string> folder_entries() const { return scratch_->entries(); }

  private:
    std::optional<test_support::ScratchFolder> scratch_;
};
inline void write_bytes(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << name;
}

// Compare whole files with EXPECT_TRUE(a == b): on a mismatch EXPECT_EQ would print a line diff
// of two megabyte texts, which takes more memory than the machine has.
inline std::string read_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vb::testing
