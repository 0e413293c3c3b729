#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "mask_folder_test.h"
#include "masks/mask_files.h"
#include "masks/scene_loading.h"
#include "platform/app_error.h"
#include "scene/scene_files.h"
#include "support/child_process.h"
#include "support/file_bytes.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

MaskGrid checkered_grid() {
    MaskGrid grid;
    for (std::int32_t x = 1; x <= MaskGrid::kWidth; ++x)
        for (std::int32_t y = 1; y <= MaskGrid::kHeight; ++y) grid.set_cell(x, y, (x + y) % 2);
    return grid;
}

// A grid whose file takes 13 bytes a line: about 5 MB.
MaskGrid widest_grid() {
    MaskGrid grid;
    std::fill(grid.cells().begin(), grid.cells().end(), INT32_MIN);
    return grid;
}

unsigned mode_of(const std::string& name) {
    struct stat st {};
    return ::stat(name.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class MaskFileAccess : public masks_test::MaskFolderTest {
  protected:
    void SetUp() override {
        MaskFolderTest::SetUp();
        write_mask_file(scene::kPrimaryMaskFile, checkered_grid());
        old_text_ = test_support::read_file_bytes(scene::kPrimaryMaskFile);
    }

    // scene::kPrimaryMaskFile holds exactly what it held before the test's step, and nothing else
    // is left in the folder.
    void expect_old_file_whole() {
        EXPECT_TRUE(test_support::read_file_bytes(scene::kPrimaryMaskFile) == old_text_)
            << "corvinel.txt is not what it was";
        EXPECT_EQ(folder_entries(), std::vector<std::string>{scene::kPrimaryMaskFile});
    }

    std::string old_text_;
};

TEST_F(MaskFileAccess, ARefusedSaveLeavesTheFileAsItWas) {
    // The folder is open to everyone; only the file's own mode stands in the way.
    fs::permissions(folder(), fs::perms::all);
    fs::permissions(scene::kPrimaryMaskFile,
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const test_support::ChildOutcome outcome = test_support::run_in_child(
        test_support::drop_privileges, [] { save_primary_mask(widest_grid()); });
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.io_code, 5);
    EXPECT_EQ(outcome.message, "Accès au fichier refusé");
    expect_old_file_whole();
    EXPECT_EQ(mode_of(scene::kPrimaryMaskFile), 0444u);
}

TEST_F(MaskFileAccess, ASaveIntoAFolderThatMayNotBeWrittenIsRefused) {
    fs::remove(scene::kPrimaryMaskFile);
    fs::permissions(folder(), fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    const test_support::ChildOutcome outcome = test_support::run_in_child(
        test_support::drop_privileges, [] { save_primary_mask(MaskGrid()); });
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.io_code, 5);
    EXPECT_EQ(outcome.message, "Accès au fichier refusé");
    EXPECT_TRUE(folder_entries().empty());
}

TEST_F(MaskFileAccess, ASaveOverAFolderIsRefused) {
    fs::remove(scene::kPrimaryMaskFile);
    fs::create_directory(scene::kPrimaryMaskFile);
    try {
        save_primary_mask(MaskGrid());
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.io_code(), 5);
    }
    EXPECT_TRUE(fs::is_directory(scene::kPrimaryMaskFile));
    EXPECT_EQ(folder_entries(), std::vector<std::string>{scene::kPrimaryMaskFile});
}

TEST_F(MaskFileAccess, AnUnreadableFileIsRefusedAndTheGridsStay) {
    fs::permissions(folder(), fs::perms::all);
    write_mask_file(scene::kSecondaryMaskFile, MaskGrid());
    fs::permissions(scene::kPrimaryMaskFile, fs::perms::none);
    const test_support::ChildOutcome outcome =
        test_support::run_in_child(test_support::drop_privileges, [] {
            MaskGrid primary, secondary;
            MotionAmplitudes amplitudes;
            primary.set_cell(1, 1, 9);
            try {
                load_scene(primary, secondary, amplitudes);
            } catch (const AppError&) {
                // The report only tells the code, so the state is checked here.
                if (primary.cell(1, 1) == 9 && amplitudes.FirstTurnX == 0) throw;
                throw AppError("state changed");
            }
        });
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.io_code, 5);
    EXPECT_EQ(outcome.message, "Accès au fichier refusé");
}

TEST_F(MaskFileAccess, TooManyOpenFilesIsItsOwnError) {
    write_mask_file(scene::kSecondaryMaskFile, MaskGrid());
    // In a child whose every descriptor up to a small limit is taken.
    const auto use_up_descriptors = [] {
        const rlimit limit{64, 64};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
        while (::open("/dev/null", O_RDONLY) >= 0) {
        }
        return errno == EMFILE;
    };
    const test_support::ChildOutcome save =
        test_support::run_in_child(use_up_descriptors, [] { save_primary_mask(MaskGrid()); });
    ASSERT_TRUE(save.ran);
    EXPECT_EQ(save.io_code, 4);
    EXPECT_EQ(save.message, "Trop de fichiers ouverts");
    const test_support::ChildOutcome load = test_support::run_in_child(use_up_descriptors, [] {
        MaskGrid primary, secondary;
        MotionAmplitudes amplitudes;
        load_scene(primary, secondary, amplitudes);
    });
    ASSERT_TRUE(load.ran);
    EXPECT_EQ(load.io_code, 4);
    EXPECT_EQ(load.message, "Trop de fichiers ouverts");
    EXPECT_TRUE(test_support::read_file_bytes(scene::kPrimaryMaskFile) == old_text_)
        << "corvinel.txt is not what it was";
}

// A FIFO that no program writes to, or a device, is no mask file: the loading refuses it at once,
// as a file that exists but may not be read as a file, instead of waiting for a writer or
// reading without end. In a child that gets a few seconds, so that a blocked open fails the test
// instead of hanging it.
TEST_F(MaskFileAccess, SpecialFilesAreRefusedWithoutWaiting) {
    write_mask_file(scene::kSecondaryMaskFile, MaskGrid());
    fs::remove(scene::kPrimaryMaskFile);
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"a FIFO", [] { ASSERT_EQ(::mkfifo(scene::kPrimaryMaskFile, 0644), 0); }},
        {"a link to a device", [] { fs::create_symlink("/dev/zero", scene::kPrimaryMaskFile); }},
    };
    for (const auto& c : cases) {
        fs::remove(scene::kPrimaryMaskFile);
        c.make();
        const test_support::ChildOutcome outcome = test_support::run_in_child(
            [] {
                ::alarm(10);
                return true;
            },
            [] {
                MaskGrid primary, secondary;
                MotionAmplitudes amplitudes;
                load_scene(primary, secondary, amplitudes);
            });
        ASSERT_TRUE(outcome.ran) << c.name << ": the loading did not end";
        EXPECT_EQ(outcome.io_code, 5) << c.name;
        EXPECT_EQ(outcome.message, "Accès au fichier refusé") << c.name;
    }
}

// However large a mask file, reading it takes a bounded piece at a time and stops after the last
// cell's line; a sparse file's holes read as zeros, which are blanks, and are passed without
// reading them. The peak memory of the loading stays far below the file's size.
TEST_F(MaskFileAccess, AHugeFileLoadsInBoundedMemory) {
    constexpr off_t kTwoGigabytes = off_t(2) << 30;
    constexpr long kAllowedGrowth = 64 << 20;
    const MaskGrid grid = checkered_grid();
    const std::string grid_text = old_text_;
    const struct {
        const char* name;
        std::function<void()> make;
        MaskGrid expected;
    } cases[] = {
        {"a few lines, then a 2 GB hole",
         [] {
             test_support::write_file_bytes(scene::kPrimaryMaskFile, "1\r\n-7\r\n");
             fs::resize_file(scene::kPrimaryMaskFile, kTwoGigabytes);
         },
         [] {
             MaskGrid g;
             g.set_cell(1, 1, 1);
             g.set_cell(1, 2, -7);
             return g;
         }()},
        {"the whole grid, then a 2 GB hole",
         [] { fs::resize_file(scene::kPrimaryMaskFile, kTwoGigabytes); }, grid},
        {"a line, then 160 MB of blanks written out",
         [] {
             std::ofstream out(scene::kPrimaryMaskFile, std::ios::binary | std::ios::trunc);
             out << "5\r\n";
             const std::string blanks(1 << 20, ' ');
             for (int i = 0; i < 160; ++i) out << blanks;
         },
         [] {
             MaskGrid g;
             g.set_cell(1, 1, 5);
             return g;
         }()},
    };
    for (const auto& c : cases) {
        test_support::write_file_bytes(scene::kPrimaryMaskFile, grid_text);
        c.make();
        const std::optional<long> growth = test_support::peak_memory_growth_in_child([&] {
            MaskGrid loaded;
            read_mask_file(scene::kPrimaryMaskFile, loaded);
            if (!(loaded == c.expected)) throw AppError("not the cells expected");
        });
        ASSERT_TRUE(growth.has_value()) << c.name << ": the loading failed or gave other cells";
        EXPECT_LT(*growth, kAllowedGrowth) << c.name;
    }
    fs::remove(scene::kPrimaryMaskFile);
}

// A disk that fills up part-way through the save: a small tmpfs, which only root may mount.
class MaskSaveOnAFullDisk : public masks_test::MaskFolderTest {
  protected:
    void SetUp() override {
        MaskFolderTest::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small disk needs root";
        fs::create_directory("disk");
        // 2 MiB hold the 1.18 MB file of a 0/1 grid but not a second, bigger one beside it.
        if (::mount("tmpfs", "disk", "tmpfs", 0, "size=2m") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        mounted_ = true;
        fs::current_path("disk");
    }
    void TearDown() override {
        if (mounted_) {
            fs::current_path(folder());
            ::umount2("disk", MNT_DETACH);
        }
        MaskFolderTest::TearDown();
    }

  private:
    bool mounted_ = false;
};

TEST_F(MaskSaveOnAFullDisk, LeavesTheOldFileWholeAndNoTemporaryFile) {
    save_primary_mask(checkered_grid());
    const std::string old_text = test_support::read_file_bytes(scene::kPrimaryMaskFile);
    ASSERT_EQ(old_text.size(), 1176864u);
    try {
        save_primary_mask(widest_grid());
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.io_code(), 101);
        EXPECT_STREQ(error.what(), "Disque plein");
    }
    EXPECT_TRUE(test_support::read_file_bytes(scene::kPrimaryMaskFile) == old_text)
        << "corvinel.txt is not what it was";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{scene::kPrimaryMaskFile});
}

}  // namespace
}  // namespace vb
