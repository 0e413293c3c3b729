/*
 * Checks the list of recently opened scene folders and the way into a scene's folder, on real
 * files in scratch folders. For the list, the tests go from the place of its file, through the
 * reading of its lines, to RecentFolders, which adds and forgets folders, rewrites the file and
 * tells of trouble in the stream it was given. For the scene folder, they check the change of
 * current folder, the error when it fails, and the texts shown for it. The current folder and the
 * environment belong to the whole process, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "scene/scene_files.h"
#include "shell/scene_folders/recent_folders.h"
#include "shell/scene_folders/scene_folder.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

namespace fs = std::filesystem;
using test_support::read_file_bytes;
using test_support::ScratchFolder;

// Sets an environment variable for the test's length and puts back what was there.
class Variable {
  public:
    // A null value unsets the variable. The old value is copied into saved_ before the change,
    // because the pointer from getenv may no longer hold it after setenv.
    Variable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // An empty saved_ means the variable was not set, which differs from set to "": it is then
    // removed instead of being given an empty value.
    ~Variable() {
        if (saved_)
            setenv(name_, saved_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> saved_;
};

// Makes the missing parent folders first, as ofstream creates a file but no folder. The unnamed
// stream closes at the end of its statement, so the text can be read back at once.
void write_text(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

TEST(RecentFolders, FileFollowsTheXdgRules) {
    struct Case {
        const char* xdg_config_home;
        const char* home;
        const char* file;
    };
    // Both variables come in as arguments, so no row touches the real environment. A trailing
    // slash, or "/" itself, must not give a double slash in the result.
    const Case cases[] = {
        {"/cfg", "/home/me", "/cfg/varbodine1/recent-folders"},
        {"/cfg/", "/home/me", "/cfg/varbodine1/recent-folders"},
        // Unset, empty or relative: the XDG rules fall back on ~/.config.
        {nullptr, "/home/me", "/home/me/.config/varbodine1/recent-folders"},
        {"", "/home/me", "/home/me/.config/varbodine1/recent-folders"},
        {"cfg", "/home/me/", "/home/me/.config/varbodine1/recent-folders"},
        {"/", "/home/me", "/varbodine1/recent-folders"},
        // Nowhere to keep them: no list, which is no failure.
        {nullptr, nullptr, ""},
        {"cfg", "home", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recent_folders_file(c.xdg_config_home, c.home), c.file)
            << (c.xdg_config_home ? c.xdg_config_home : "(unset)") << ", "
            << (c.home ? c.home : "(unset)");
}

TEST(RecentFolders, ReadingLeavesOutWhatIsNoFolderOfTheList) {
    const ScratchFolder scratch("vb-recent");
    std::vector<std::string> folders;
    for (int k = 0; k < 10; ++k) {
        folders.push_back((scratch.path() / ("scene" + std::to_string(k))).string());
        fs::create_directory(folders.back());
    }
    const std::string gone = (scratch.path() / "removed").string();
    const std::string file_instead = (scratch.path() / "a-file").string();
    write_text(file_instead, "x");
    const std::string& a = folders[0];
    const std::string& b = folders[1];
    std::string ten;
    for (const std::string& folder : folders) ten += folder + "\n";

    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no file
        std::vector<std::string> folders;
        std::vector<std::string> gone;
    };
    // What is dropped falls into two kinds. Lines that are no usable absolute path vanish
    // silently: b followed by a carriage return is in neither list. Well-formed paths that lead to
    // no folder, or to a file, are returned in gone so the caller can tell of them. The limit of
    // eight counts only folders that are kept: with one gone line before the ten, scene0 to scene7
    // still all appear.
    const Case cases[] = {
        {"no file", std::nullopt, {}, {}},
        {"empty", "", {}, {}},
        {"two, no final line break", a + "\n" + b, {a, b}, {}},
        {"relative, empty and broken lines",
         "scene\n\n" + a + "\n\x01\xff junk\n~/x\n" + b + "\r\n",
         {a},
         {}},
        {"repeats", a + "\n" + a + "\n" + b + "\n" + a + "\n", {a, b}, {}},
        {"gone and no longer a folder",
         gone + "\n" + a + "\n" + file_instead + "\n",
         {a},
         {gone, file_instead}},
        {"more than eight",
         ten,
         std::vector<std::string>(folders.begin(), folders.begin() + 8),
         {}},
        {"a gone one takes no place",
         gone + "\n" + ten,
         std::vector<std::string>(folders.begin(), folders.begin() + 8),
         {gone}},
    };
    const fs::path file = scratch.path() / "list";
    for (const Case& c : cases) {
        // Without this, the row with no file would read the list left by an earlier row; removing
        // a file that is not there is no error.
        fs::remove(file);
        if (c.text) write_text(file, *c.text);
        const RecentFolderList list = read_recent_folders(file.string());
        EXPECT_EQ(list.folders, c.folders) << c.what;
        EXPECT_EQ(list.gone, c.gone) << c.what;
    }
    EXPECT_TRUE(read_recent_folders("").folders.empty());
}

TEST(RecentFolders, AddingPutsFirstKeepsEightAndSurvivesAnotherReading) {
    const ScratchFolder scratch("vb-recent");
    std::vector<std::string> folders;
    for (int k = 0; k < 9; ++k) {
        folders.push_back((scratch.path() / ("scene" + std::to_string(k))).string());
        fs::create_directory(folders.back());
    }
    // The folder of the file is made, ~/.config's too.
    const std::string file = (scratch.path() / "config" / "varbodine1" / "recent-folders").string();
    std::ostringstream notes;
    RecentFolders recent(file, notes);
    EXPECT_TRUE(recent.read().empty());
    for (const std::string& folder : folders) recent.add(folder);
    // Nine folders were added to a list of eight: scene8 down to scene1 remain, and scene0, the
    // oldest, has dropped out.
    std::vector<std::string> newest_first(folders.rbegin(), folders.rbegin() + 8);
    // A second object has nothing in memory from the first, so what it reads must come from the
    // file.
    EXPECT_EQ(RecentFolders(file, notes).read(), newest_first);
    // One already there moves to the top, not twice in the list.
    const std::vector<std::string> after = recent.add(folders[4]);
    // scene4 was fifth of the eight; moving it to the top pushes nobody out.
    ASSERT_EQ(after.size(), 8u);
    EXPECT_EQ(after[0], folders[4]);
    EXPECT_EQ(std::count(after.begin(), after.end(), folders[4]), 1);
    EXPECT_EQ(read_file_bytes(file).back(), '\n');
    EXPECT_EQ(notes.str(), "");
    // Only the list is left in its folder: it was written whole, no temporary file stays.
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file).parent_path()),
                            fs::directory_iterator()),
              1);
}

TEST(RecentFolders, AGoneFolderLeavesTheListWithALine) {
    const ScratchFolder scratch("vb-recent");
    const std::string kept = (scratch.path() / "kept").string();
    const std::string gone = (scratch.path() / "gone").string();
    fs::create_directory(kept);
    fs::create_directory(gone);
    const std::string file = (scratch.path() / "recent-folders").string();
    std::ostringstream notes;
    RecentFolders recent(file, notes);
    recent.add(kept);
    recent.add(gone);
    // The folder goes only after it was added, so it is the next read() that finds it missing.
    fs::remove(gone);
    EXPECT_EQ(recent.read(), std::vector<std::string>{kept});
    const std::string line = "varbodine1: the recent folder '" + gone +
                             "' is gone; it leaves the list of recent folders\n";
    EXPECT_EQ(notes.str(), line);
    // Out of the file too: the next reading says nothing.
    EXPECT_EQ(read_file_bytes(file), kept + "\n");
    EXPECT_EQ(recent.read(), std::vector<std::string>{kept});
    EXPECT_EQ(notes.str(), line);

    // Found gone when chosen from a list read before: the same line, once.
    notes.str("");
    // The folder kept still exists on disk: forget() takes the caller's word and does not look
    // again.
    EXPECT_TRUE(recent.forget(kept).empty());
    EXPECT_EQ(notes.str(), "varbodine1: the recent folder '" + kept +
                               "' is gone; it leaves the list of recent folders\n");
}

TEST(RecentFolders, AListThatCannotBeKeptIsALineNotAFailure) {
    const ScratchFolder scratch("vb-recent");
    // Where the config folder should be stands a file.
    write_text(scratch.path() / "config", "x");
    const std::string file = (scratch.path() / "config" / "varbodine1" / "recent-folders").string();
    std::ostringstream notes;
    RecentFolders recent(file, notes);
    // A plain file in the path stops the folders from being made, even for root, whom file modes
    // would not stop. The list returned still has the new folder, so the caller can go on with it.
    const std::vector<std::string> list = recent.add(scratch.path().string());
    EXPECT_EQ(list, std::vector<std::string>{scratch.path().string()});
    EXPECT_EQ(notes.str(),
              "varbodine1: cannot keep the list of recent folders in '" + file + "'\n");
    // And no file to keep it in at all: nothing said.
    std::ostringstream quiet;
    RecentFolders("", quiet).add(scratch.path().string());
    EXPECT_EQ(quiet.str(), "");
}

TEST(SceneFolder, EntersAFolderOrTheFolderOfAFile) {
    const ScratchFolder scratch("vb-enter");
    const fs::path scene = scratch.path() / "my scene";
    fs::create_directory(scene);
    write_text(scene / scene::kSecondFigurePicture, "x");
    const fs::path start = fs::current_path();
    struct Case {
        std::string given;
        fs::path entered;
    };
    const Case cases[] = {
        {scene.string(), scene},         {(scene / scene::kSecondFigurePicture).string(), scene},
        {(scene / ".").string(), scene}, {"my scene", scene},
        {"my scene/moi_nu.bmp", scene},
    };
    for (const Case& c : cases) {
        // An entry that succeeds changes the current folder, and the relative rows only make sense
        // from the starting one.
        fs::current_path(start);
        EXPECT_EQ(enter_scene_folder(c.given), c.entered.string()) << c.given;
        EXPECT_EQ(fs::current_path(), c.entered) << c.given;
    }
    fs::current_path(start);
}

TEST(SceneFolder, AFolderThatCannotBeEnteredLeavesTheCurrentOne) {
    const ScratchFolder scratch("vb-enter");
    write_text(scratch.path() / "file", "x");
    struct Case {
        std::string given;
        int error;
        const char* message_end;
    };
    // In the second row a plain file stands in the middle of the path, which the system reports as
    // ENOTDIR, not as a missing name.
    const Case cases[] = {
        {"nowhere", ENOENT, " : il n'existe pas"},
        {"file/inside", ENOTDIR, " : ce n'est pas un dossier"},
    };
    for (const Case& c : cases) {
        try {
            enter_scene_folder(c.given);
            // Reached only if nothing was thrown; without it such a row would skip every check in
            // the handler below.
            ADD_FAILURE() << c.given << " entered";
        } catch (const FolderNotEntered& failure) {
            EXPECT_EQ(failure.folder, c.given);
            EXPECT_EQ(failure.error, c.error) << c.given;
            EXPECT_EQ(folder_not_entered_message(failure),
                      "Impossible d'ouvrir le dossier " + c.given + c.message_end);
            const std::string line = folder_not_entered_line(failure);
            // rfind from position 0 can match only at the start, so this tests the prefix and
            // leaves the reason after it open.
            EXPECT_EQ(line.rfind("varbodine1: cannot work in the folder '" + c.given + "': ", 0),
                      0u)
                << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
        EXPECT_EQ(fs::current_path(), scratch.path()) << c.given;
    }
}

TEST(SceneFolder, TellsAScenesFolderAndShowsItUnderHome) {
    const ScratchFolder scratch("vb-shown");
    EXPECT_FALSE(holds_scene_pictures(scratch.path().string()));
    write_text(scratch.path() / scene::kBackgroundPicture, "x");
    EXPECT_TRUE(holds_scene_pictures(scratch.path().string()));
    // The masks alone make no scene to show.
    const fs::path masks_only = scratch.path() / "masks";
    write_text(masks_only / scene::kPrimaryMaskFile, "0\n");
    EXPECT_FALSE(holds_scene_pictures(masks_only.string()));

    const std::string home = scratch.path().string();
    // HOME ends in a slash here, yet the results must be the same as without it: "~" for the
    // folder itself and one slash after it.
    const Variable variable("HOME", (home + "/").c_str());
    struct Case {
        std::string folder;
        std::string shown;
    };
    // The "-other" row begins with the same characters as HOME but is a sibling of it, so
    // comparing the bare text would shorten it wrongly.
    const Case cases[] = {
        {home, "~"},
        {home + "/films/plage", "~/films/plage"},
        {home + "-other", home + "-other"},
        {"/elsewhere", "/elsewhere"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown_folder(c.folder), c.shown) << c.folder;
    // FLTK reads "&" and "@" in a label as markup; doubled, each is drawn as itself.
    EXPECT_EQ(as_label("/a&b/@c/d@"), "/a&&b/@@c/d@@");
    // The title takes its folder from the current one, not from an argument.
    fs::current_path(masks_only);
    EXPECT_EQ(title_with_folder("masques"), "varbodine1 – masques – ~/masks");
    EXPECT_EQ(title_with_folder(""), "varbodine1 – ~/masks");
    fs::current_path(scratch.path());
}

}  // namespace
}  // namespace vb
