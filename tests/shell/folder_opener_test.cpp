#include "shell/video_export/folder_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/app_error.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// PATH set to `path` while it lives.
class PathSetTo {
  public:
    explicit PathSetTo(const std::string& path) : before_(std::getenv("PATH")) {
        ::setenv("PATH", path.c_str(), 1);
    }
    ~PathSetTo() { ::setenv("PATH", before_.c_str(), 1); }

  private:
    std::string before_;
};

// The folder's name reaches xdg-open as one word, whatever it holds: no shell reads it.
TEST(FolderOpener, TheFolderIsOneArgumentOfXdgOpen) {
    const test_support::ScratchFolder scratch("vb-opener");
    const fs::path heard = scratch.path() / "heard";
    test_support::write_file_bytes(
        "xdg-open", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"" + heard.string() +
                        ".new\"\nmv \"" + heard.string() + ".new\" \"" + heard.string() + "\"\n");
    fs::permissions("xdg-open", fs::perms(0755));
    const std::string folder = "-a folder; $(touch pwned) 'quoted' *";
    {
        // Its own folder first; the others for the tools the script runs.
        const PathSetTo path(scratch.path().string() + ":/usr/bin:/bin");
        show_folder_in_file_manager(folder);
    }
    // The opener runs detached: its word comes when it has run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(heard) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(test_support::read_file_bytes(heard), "1|" + folder + "|");
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST(FolderOpener, AMissingOpenerIsSaid) {
    const test_support::ScratchFolder scratch("vb-opener");
    const PathSetTo path(scratch.path().string());
    try {
        show_folder_in_file_manager("/tmp");
        FAIL() << "started";
    } catch (const AppError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Impossible d'ouvrir le dossier : xdg-open ne démarre pas (No such file or "
                  "directory)");
    }
}

}  // namespace
}  // namespace vb
