#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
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
