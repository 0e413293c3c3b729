#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "platform/app_error.h"
#include "platform/bitmap_file.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// The message a save fails with, or "" when it succeeds.
std::string save_message(const std::string& name, const Picture& picture) {
    try {
        save_bitmap_file(name, picture);
        return "";
    } catch (const AppError& e) {
        return e.what();
    }
}

// Root ignores file modes, so as root the save runs in a child process turned into "nobody".
std::string save_message_as_unprivileged(const std::string& name, const Picture& picture) {
    const test_support::ChildOutcome outcome = test_support::run_in_child(
        test_support::drop_privileges, [&] { save_bitmap_file(name, picture); });
    return outcome.ran ? outcome.message : "the unprivileged save did not run";
}

using test_support::read_file_bytes;
using test_support::write_file_bytes;

class AtomicSave : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::permissions(folder_, fs::perms(0755));  // "nobody" may walk in
    }
    void TearDown() override {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
        // Folders a test locked, so that the scratch folder can be removed.
        for (const auto& entry : fs::recursive_directory_iterator(folder_))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms(0755));
    }

    // Whether the current user would be stopped by `mode` on a folder: not when it is root (the
    // save then runs as "nobody") unless it has some other way around the modes.
    bool modes_hold() const {
        if (::geteuid() == 0) return true;
        const fs::path probe = folder_ / "probe";
        fs::create_directory(probe);
        fs::permissions(probe, fs::perms(0555));
        const bool held = ::access(probe.c_str(), W_OK) != 0;
        fs::permissions(probe, fs::perms(0755));
        fs::remove(probe);
        return held;
    }

    std::set<std::string> names_in(const fs::path& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    const test_support::ScratchFolder scratch_{"vb-atomic-save"};
    const fs::path folder_ = scratch_.path();
    bool mounted_ = false;
    const Picture picture_ = Picture(40, 30, rgb(1, 2, 3));
};

TEST_F(AtomicSave, AReadOnlyFolderRefusesTheFileAndStaysEmpty) {
    if (!modes_hold()) GTEST_SKIP() << "file modes are not enforced for this user";
    const fs::path locked = folder_ / "locked";
    fs::create_directory(locked);
    fs::permissions(locked, fs::perms(0555));
    const std::string name = (locked / "film0.bmp").string();
    EXPECT_EQ(save_message_as_unprivileged(name, picture_),
              "Impossible de créer le fichier " + name);
    EXPECT_TRUE(names_in(locked).empty());
}

// The folder itself is writable: only the file's own mode stands in the way, and replacing it
// by a rename must be refused just as overwriting it would be.
TEST_F(AtomicSave, AReadOnlyFileIsRefusedAndLeftUntouched) {
    if (!modes_hold()) GTEST_SKIP() << "file modes are not enforced for this user";
    fs::permissions(folder_, fs::perms(0777));
    const fs::path old_file = folder_ / "bouge.bmp";
    write_file_bytes(old_file, "the old picture");
    fs::permissions(old_file, fs::perms(0444));
    const std::string name = old_file.string();
    EXPECT_EQ(save_message_as_unprivileged(name, picture_),
              "Impossible de créer le fichier " + name);
    EXPECT_EQ(read_file_bytes(old_file), "the old picture");
    EXPECT_EQ(names_in(folder_), std::set<std::string>{"bouge.bmp"});
}

TEST_F(AtomicSave, ReplacingAFileKeepsItsModeAndLeavesNothingElse) {
    const fs::path old_file = folder_ / "frame.bmp";
    write_file_bytes(old_file, "old");
    fs::permissions(old_file, fs::perms(0640));
    ASSERT_EQ(save_message(old_file.string(), picture_), "");
    EXPECT_EQ(load_bitmap_file(old_file.string()), picture_);
    EXPECT_EQ(fs::status(old_file).permissions(), fs::perms(0640));
    EXPECT_EQ(names_in(folder_), std::set<std::string>{"frame.bmp"});
}

// A disk that fills up part-way: the old file stays whole and no temporary file is left.
TEST_F(AtomicSave, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    mounted_ = true;
    const fs::path old_file = folder_ / "film7.bmp";
    save_bitmap_file(old_file.string(), Picture(8, 8, rgb(9, 9, 9)));
    const std::string old_bytes = read_file_bytes(old_file);
    {
        // Fill what is left of the disk.
        const int fd = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        ::close(fd);
    }
    EXPECT_EQ(save_message(old_file.string(), Picture(100, 100)), kStreamWriteMessage);
    EXPECT_EQ(read_file_bytes(old_file), old_bytes);
    EXPECT_EQ(names_in(folder_), (std::set<std::string>{"film7.bmp", "filler"}));
}

}  // namespace
}  // namespace vb
