/*
 * Runs load_scene on real files and checks what it leaves behind when it succeeds and when it
 * fails at different points. The primary mask is loaded first, then the secondary mask, and only
 * then is a seed taken and the amplitudes drawn. A failure throws AppError and ends the loading
 * there: a grid whose file failed keeps its old cells, while a primary grid already loaded stays
 * loaded. To see this, the tests fill the outputs with known values beforehand and count the calls
 * of the seed callback.
 */
#include "masks/scene_loading.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <filesystem>
#include <functional>
#include <string>

#include "mask_folder_test.h"
#include "masks/mask_files.h"
#include "platform/app_error.h"
#include "scene/scene_files.h"
#include "support/file_bytes.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Takes {x, y, value} triples with positions counted from 1; cells not named are 0.
MaskGrid grid_with(std::initializer_list<std::array<std::int32_t, 3>> cells) {
    MaskGrid grid;
    for (const auto& [x, y, value] : cells) grid.set_cell(x, y, value);
    return grid;
}

// A folder entry that cannot be opened for reading: opening a socket fails with ENXIO.
void make_socket(const std::string& name) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroed, and at most size - 1 bytes are copied below, so the path stays null-terminated:
    // std::string::copy adds no terminator itself.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    name.copy(address.sun_path, sizeof address.sun_path - 1);
    // Binding is what creates the folder entry, and the entry stays after the descriptor is
    // closed.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// Mask text whose cell at `bad_index` (in file order) holds letters.
std::string text_with_bad_cell(const MaskGrid& grid, std::size_t bad_index) {
    const std::vector<std::uint8_t> good = format_mask_text(grid);
    std::string text(good.begin(), good.end());
    std::size_t offset = 0;
    // Each step moves past one line's CR LF, so offset ends at the start of the wanted line; for
    // index 0 it stays 0. bad_index must be below kCellCount to hit a cell.
    for (std::size_t i = 0; i < bad_index; ++i) offset = text.find("\r\n", offset) + 2;
    // The letters go before the number, so a line "0" becomes "abc0", which is no number.
    text.insert(offset, "abc");
    return text;
}

class SceneLoading : public masks_test::MaskFolderTest {
  protected:
    const MaskGrid primary_file = grid_with({{1, 1, 1}, {2, 7, 2}, {736, 533, -7}});
    const MaskGrid secondary_file = grid_with({{1, 2, 1}, {300, 300, 1}, {736, 1, 5}});
    // What the grids and amplitudes hold before the loading under test.
    const MaskGrid primary_before = grid_with({{5, 5, 9}, {1, 1, 3}});
    // Cell (6, 6) is 0 in secondary_file, so a load that merged into the old grid instead of
    // replacing it would show.
    const MaskGrid secondary_before = grid_with({{6, 6, 8}});
    const MotionAmplitudes amplitudes_before{1, 2, 3, 4};
};

// Compares exactly, since untouched amplitudes must keep the very same values.
bool same(const MotionAmplitudes& a, const MotionAmplitudes& b) {
    return a.FirstTurnX == b.FirstTurnX && a.FirstTurnY == b.FirstTurnY &&
           a.SecondTurnX == b.SecondTurnX && a.SecondTurnY == b.SecondTurnY;
}

TEST_F(SceneLoading, EachFailureEndsTheLoadingAndLeavesTheStateItSays) {
    enum class Grid { kBefore, kFromFile };
    struct Case {
        const char* name;
        std::function<void()> make_files;
        int io_code;
        const char* message;
        Grid primary;  // the secondary grid and the amplitudes keep their values in every case
    };
    // The cases call these by reference, so they have to outlive the loop below.
    const auto good_primary = [&] { write_mask_file(scene::kPrimaryMaskFile, primary_file); };
    const auto good_secondary = [&] { write_mask_file(scene::kSecondaryMaskFile, secondary_file); };
    const Case cases[] = {
        {"primary missing", [&] { good_secondary(); }, 2, "Fichier introuvable", Grid::kBefore},
        {"primary with a bad number near its end",
         [&] {
             // The bad line is the last but one. That the old grid survives shows that cells read
             // before the error do not reach the caller.
             test_support::write_file_bytes(
                 scene::kPrimaryMaskFile,
                 text_with_bad_cell(primary_file, MaskGrid::kCellCount - 2));
             good_secondary();
         },
         106, "Saisie numérique incorrecte", Grid::kBefore},
        {"primary is a folder",
         [&] {
             fs::create_directory(scene::kPrimaryMaskFile);
             good_secondary();
         },
         5, "Accès au fichier refusé", Grid::kBefore},
        {"primary's path runs through a file",
         [&] {
             good_secondary();
             // The link's target treats the secondary file as a folder. That file has to exist as
             // a plain file, or the open would fail as not found, which is code 2.
             fs::create_symlink(fs::path(scene::kSecondaryMaskFile) / scene::kPrimaryMaskFile,
                                scene::kPrimaryMaskFile);
         },
         3, "Nom de fichier incorrect", Grid::kBefore},
        {"primary is a socket",
         [&] {
             // Code 6 has no wording of its own, so the message just carries the number.
             make_socket(scene::kPrimaryMaskFile);
             good_secondary();
         },
         6, "Erreur E/S 6", Grid::kBefore},
        {"secondary missing", [&] { good_primary(); }, 2, "Fichier introuvable", Grid::kFromFile},
        {"secondary with a bad first number",
         [&] {
             good_primary();
             test_support::write_file_bytes(scene::kSecondaryMaskFile,
                                            text_with_bad_cell(secondary_file, 0));
         },
         106, "Saisie numérique incorrecte", Grid::kFromFile},
        {"secondary with a bad number after its last good cell",
         [&] {
             good_primary();
             test_support::write_file_bytes(
                 scene::kSecondaryMaskFile,
                 text_with_bad_cell(secondary_file, MaskGrid::kCellCount - 1));
         },
         106, "Saisie numérique incorrecte", Grid::kFromFile},
        {"secondary is a symlink loop",
         [&] {
             good_primary();
             // A link to itself never resolves, so opening it fails although the entry exists.
             fs::create_symlink(scene::kSecondaryMaskFile, scene::kSecondaryMaskFile);
         },
         3, "Nom de fichier incorrect", Grid::kFromFile},
    };
    for (const Case& c : cases) {
        // Clears what the previous case made. remove_all also takes folders, and it removes a
        // symlink itself, not its target.
        for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
        c.make_files();
        MaskGrid primary = primary_before;
        MaskGrid secondary = secondary_before;
        MotionAmplitudes amplitudes = amplitudes_before;
        int seeds_taken = 0;
        try {
            // The comma counts the call and then gives 1 as the seed.
            load_scene(primary, secondary, amplitudes, [&] { return ++seeds_taken, 1u; });
            // Reached only if nothing was thrown; it does not end the test, so the checks below
            // still run for this case.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const AppError& error) {
            EXPECT_EQ(error.io_code(), c.io_code) << c.name;
            EXPECT_STREQ(error.what(), c.message) << c.name;
        }
        EXPECT_TRUE(primary == (c.primary == Grid::kBefore ? primary_before : primary_file))
            << c.name;
        EXPECT_TRUE(secondary == secondary_before) << c.name;
        EXPECT_TRUE(same(amplitudes, amplitudes_before)) << c.name;
        // No seed may be taken when either mask failed.
        EXPECT_EQ(seeds_taken, 0) << c.name;
    }
}

TEST_F(SceneLoading, ShortFilesAreNoErrorAndTheAmplitudesAreDrawn) {
    test_support::write_file_bytes(scene::kPrimaryMaskFile, "1\r\n2\r\n");
    test_support::write_file_bytes(scene::kSecondaryMaskFile, "");
    MaskGrid primary = primary_before;
    MaskGrid secondary = secondary_before;
    MotionAmplitudes amplitudes = amplitudes_before;
    load_scene(primary, secondary, amplitudes, [] { return 7u; });
    // Cells past the end of the short file become 0, so the old 9 at (5, 5) is gone.
    EXPECT_TRUE(primary == grid_with({{1, 1, 1}, {1, 2, 2}}));
    EXPECT_TRUE(secondary == MaskGrid());
    // Certain to differ: the old SecondTurnY is 4, while a drawn one is below 0.
    EXPECT_FALSE(same(amplitudes, amplitudes_before));
}

TEST_F(SceneLoading, ReseedsOnlyOnceBothGridsAreLoaded) {
    write_mask_file(scene::kPrimaryMaskFile, primary_file);
    write_mask_file(scene::kSecondaryMaskFile, secondary_file);
    MaskGrid primary = primary_before;
    MaskGrid secondary = secondary_before;
    MotionAmplitudes amplitudes = amplitudes_before;
    int seeds_taken = 0;
    // The callback looks at the outputs in the middle of the loading: both grids are complete, the
    // amplitudes not yet drawn.
    load_scene(primary, secondary, amplitudes, [&] {
        ++seeds_taken;
        EXPECT_TRUE(primary == primary_file);
        EXPECT_TRUE(secondary == secondary_file);
        EXPECT_TRUE(same(amplitudes, amplitudes_before));
        return 11u;
    });
    // Also proves that the callback ran, without which its checks would have been skipped
    // silently.
    EXPECT_EQ(seeds_taken, 1);
}

TEST_F(SceneLoading, ALaterLoadOfTheSameFilesStillWorksAfterAFailure) {
    write_mask_file(scene::kPrimaryMaskFile, primary_file);
    MaskGrid primary, secondary;
    MotionAmplitudes amplitudes;
    // The secondary file does not exist yet, so this load fails after the primary grid is filled;
    // the second load reuses the same grids.
    EXPECT_THROW(load_scene(primary, secondary, amplitudes), AppError);
    write_mask_file(scene::kSecondaryMaskFile, secondary_file);
    load_scene(primary, secondary, amplitudes);
    EXPECT_TRUE(primary == primary_file);
    EXPECT_TRUE(secondary == secondary_file);
}

}  // namespace
}  // namespace vb
