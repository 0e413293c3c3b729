#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/app_error.h"
#include "platform/bitmap_file.h"
#include "platform/file_remover.h"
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

// Makes the system call `number` of this process answer `action` (a seccomp return: an errno
// value, or death) from now on. False where the filter cannot be set.
bool answer_system_call(int number, std::uint32_t action) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(number), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, action),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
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
            if (!entry.is_symlink() && entry.is_directory())
                fs::permissions(entry.path(), fs::perms(0755));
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
// by a rename must be refused just as overwriting it would be, whether the file is named or
// reached through a link.
TEST_F(AtomicSave, AReadOnlyFileIsRefusedAndLeftUntouched) {
    if (!modes_hold()) GTEST_SKIP() << "file modes are not enforced for this user";
    fs::permissions(folder_, fs::perms(0777));
    const fs::path old_file = folder_ / "bouge.bmp";
    write_file_bytes(old_file, "the old picture");
    fs::permissions(old_file, fs::perms(0444));
    fs::create_symlink("bouge.bmp", folder_ / "link.bmp");
    for (const char* saved : {"bouge.bmp", "link.bmp"}) {
        const std::string name = (folder_ / saved).string();
        EXPECT_EQ(save_message_as_unprivileged(name, picture_),
                  "Impossible de créer le fichier " + name);
        EXPECT_EQ(read_file_bytes(old_file), "the old picture") << saved;
        EXPECT_EQ(names_in(folder_), (std::set<std::string>{"bouge.bmp", "link.bmp"})) << saved;
        EXPECT_TRUE(fs::is_symlink(folder_ / "link.bmp")) << saved;
    }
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

// A symbolic link stays a link: the file at the end of its chain takes the new picture, replaced
// beside itself, as a plain write through the link would change it.
TEST_F(AtomicSave, ALinkIsKeptAndItsFileWritten) {
    const std::string old_bytes = "the old picture";
    const struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link, its text
        std::string written;                                     // where the bytes must land
        bool existed;
    } cases[] = {
        {"a link beside its file", {{"bouge.bmp", "real.bmp"}}, "real.bmp", true},
        {"a chain through other folders",
         {{"film0.bmp", "sub/hop"}, {"sub/hop", "../other/final.bmp"}},
         "other/final.bmp",
         true},
        {"an absolute link", {{"film1.bmp", "@/elsewhere/abs.bmp"}}, "elsewhere/abs.bmp", true},
        {"a dangling link", {{"film2.bmp", "made.bmp"}}, "made.bmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = folder_ / c.name;
        for (const char* sub : {"", "sub", "other", "elsewhere"})
            fs::create_directories(root / sub);
        if (c.existed) {
            write_file_bytes(root / c.written, old_bytes);
            fs::permissions(root / c.written, fs::perms(0640));
        }
        for (const auto& [link, text] : c.links)
            fs::create_symlink(text.starts_with('@') ? root.string() + text.substr(1) : text,
                               root / link);
        const fs::path saved = root / c.links.front().first;
        ASSERT_EQ(save_message(saved.string(), picture_), "");
        EXPECT_EQ(load_bitmap_file((root / c.written).string()), picture_);
        for (const auto& [link, text] : c.links) EXPECT_TRUE(fs::is_symlink(root / link)) << link;
        // The file keeps its mode.
        if (c.existed) {
            EXPECT_EQ(fs::status(root / c.written).permissions(), fs::perms(0640));
        }
        // Nothing else was left: no temporary file beside the link or its file.
        std::set<std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (!entry.is_directory()) files.insert(entry.path().lexically_relative(root).string());
        std::set<std::string> expected{c.written};
        for (const auto& [link, text] : c.links) expected.insert(link);
        EXPECT_EQ(files, expected);
    }
}

// Where writing through the link would fail, the save is refused and nothing changes.
TEST_F(AtomicSave, ALinkThatCannotBeWrittenThroughIsRefused) {
    ASSERT_EQ(::mkfifo((folder_ / "fifo").c_str(), 0644), 0);
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"loop.bmp", "loop.bmp"},
        {"into a missing folder.bmp", "missing/film3.bmp"},
        {"to a fifo.bmp", "fifo"},
        {"to a device.bmp", "/dev/null"},
    };
    for (const auto& c : cases) {
        const fs::path link = folder_ / c.name;
        fs::create_symlink(c.text, link);
        EXPECT_EQ(save_message(link.string(), picture_),
                  "Impossible de créer le fichier " + link.string())
            << c.name;
        EXPECT_TRUE(fs::is_symlink(link)) << c.name;
    }
    EXPECT_TRUE(fs::is_fifo(folder_ / "fifo"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(names_in(folder_).size(), std::size(cases) + 1) << "a temporary file was left";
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

// A new file gets what the umask leaves of 0666, the umask being left as it is.
TEST_F(AtomicSave, ANewFileTakesItsModeFromTheUmask) {
    const mode_t before = ::umask(0);
    for (const mode_t mask : {0000, 0002, 0022, 0027, 0077}) {
        SCOPED_TRACE(mask);
        const fs::path file = folder_ / ("new" + std::to_string(mask) + ".bmp");
        ::umask(mask);
        save_bitmap_file(file.string(), picture_);
        EXPECT_EQ(::umask(0), mask);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
    }
    ::umask(before);
}

// A save never touches the umask, which is the whole process's: the film writes its frames on a
// second thread while the first may save a file. A synced save fails when the disk says the file
// could not be written to it, and leaves the old file whole; an unsynced one does not wait for
// the disk at all. Each row runs in a child whose system call `number` answers `action`.
TEST_F(AtomicSave, SyncedSavesWaitForTheDiskAndNoSaveSetsTheUmask) {
    const Picture old_picture(8, 8, rgb(9, 9, 9));
    const struct Case {
        const char* name;
        int number;
        std::uint32_t action;
        std::function<void(const std::string&)> step;
        bool survives;
        std::string message;
        bool replaced;
    } cases[] = {
        {"the umask asked for kills", SYS_umask, SECCOMP_RET_KILL_PROCESS,
         [](const std::string&) { ::umask(::umask(0)); }, false, "", false},
        {"a new file, the umask forbidden", SYS_umask, SECCOMP_RET_KILL_PROCESS,
         [this](const std::string&) { save_bitmap_file((folder_ / "new.bmp").string(), picture_); },
         true, "", false},
        {"a synced save, the disk failing", SYS_fsync, SECCOMP_RET_ERRNO | EIO,
         [this](const std::string& name) { save_bitmap_file(name, picture_); }, true,
         kStreamWriteMessage, false},
        {"an unsynced save, the disk failing", SYS_fsync, SECCOMP_RET_ERRNO | EIO,
         [this](const std::string& name) {
             save_bitmap_file(name, picture_, Durability::kUnsynced);
         },
         true, "", true},
        {"a synced save", SYS_umask, SECCOMP_RET_KILL_PROCESS,
         [this](const std::string& name) { save_bitmap_file(name, picture_); }, true, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder_ / "corvinel.bmp";
        save_bitmap_file(file.string(), old_picture);
        const test_support::ChildOutcome outcome = test_support::run_in_child(
            [&] { return answer_system_call(c.number, c.action); }, [&] { c.step(file.string()); });
        EXPECT_EQ(outcome.ran, c.survives);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(load_bitmap_file(file.string()), c.replaced ? picture_ : old_picture);
        for (const std::string& name : names_in(folder_))
            EXPECT_FALSE(name.starts_with(".")) << name << " was left";
    }
}

// A caller that takes the replaced file gets it whole under a hidden name beside the new one, to
// remove when it likes; the name itself changes as a rename would change it, through links too,
// and another hard link to the old file keeps the old content. A new file replaces nothing.
TEST_F(AtomicSave, AReplacedFileIsHandedOverWholeBesideTheNewOne) {
    const struct Case {
        const char* name;
        const char* saved;
        const char* written;
        bool existed;
    } cases[] = {
        {"a file replaced", "frame.bmp", "frame.bmp", true},
        {"a file replaced through a link", "link.bmp", "real.bmp", true},
        {"a new file", "new.bmp", "new.bmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = folder_ / c.name;
        fs::create_directories(root);
        if (c.existed) {
            write_file_bytes(root / c.written, "the old picture");
            fs::create_hard_link(root / c.written, root / "other name");
        }
        if (std::string(c.saved) != c.written) fs::create_symlink(c.written, root / c.saved);
        std::vector<std::string> taken;
        save_bitmap_file((root / c.saved).string(), picture_, Durability::kUnsynced,
                         [&](std::string old_file) { taken.push_back(std::move(old_file)); });
        EXPECT_EQ(load_bitmap_file((root / c.written).string()), picture_);
        if (!c.existed) {
            EXPECT_TRUE(taken.empty());
            continue;
        }
        ASSERT_EQ(taken.size(), 1u);
        const fs::path old_file = taken.front();
        EXPECT_EQ(old_file.parent_path(), root);
        EXPECT_TRUE(old_file.filename().string().starts_with("."));
        EXPECT_EQ(read_file_bytes(old_file), "the old picture");
        EXPECT_EQ(read_file_bytes(root / "other name"), "the old picture");
    }
}

// The remover removes every file handed to it by the time it goes, whatever it could not remove.
TEST_F(AtomicSave, TheFileRemoverRemovesAllItWasGivenBeforeItGoes) {
    for (int n = 0; n < 50; ++n) write_file_bytes(folder_ / ("old" + std::to_string(n)), "x");
    write_file_bytes(folder_ / "kept", "x");
    {
        FileRemover remover;
        remover.remove((folder_ / "never there").string());
        for (int n = 0; n < 50; ++n)
            remover.remove((folder_ / ("old" + std::to_string(n))).string());
    }
    EXPECT_EQ(names_in(folder_), std::set<std::string>{"kept"});
}

}  // namespace
}  // namespace vb
