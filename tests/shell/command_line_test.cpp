#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "film/frame_files.h"
#include "scene/program_version.h"
#include "scene/scene_files.h"

namespace vb {
namespace {

using Action = CommandLine::Action;

CommandLine read(std::initializer_list<const char*> words) {
    std::vector<std::string> storage{"varbodine1"};
    storage.insert(storage.end(), words.begin(), words.end());
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    return read_command_line(static_cast<int>(storage.size()), argv.data());
}

// Sets DISPLAY for the test's length and puts back what was there.
class DisplayVariable {
  public:
    DisplayVariable() {
        if (const char* value = std::getenv("DISPLAY")) saved_ = value;
    }
    ~DisplayVariable() {
        if (saved_)
            setenv("DISPLAY", saved_->c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

  private:
    std::optional<std::string> saved_;
};

TEST(CommandLine, ReadsItsOwnOptionsAndFltksXOptions) {
    DisplayVariable display;
    struct Case {
        std::initializer_list<const char*> words;
        Action action;
    };
    const Case cases[] = {
        {{}, Action::kRun},
        {{"--help"}, Action::kHelp},
        {{"-h"}, Action::kHelp},
        {{"--version"}, Action::kVersion},
        // Help and version end the reading, whatever follows.
        {{"--help", "--no-such-option"}, Action::kHelp},
        {{"--version", "-display"}, Action::kVersion},
        {{"-iconic", "--version"}, Action::kVersion},
        // FLTK's X options, with their values, spelt out and shortened the way FLTK reads them.
        {{"-display", ":7"}, Action::kRun},
        {{"-di", ":7", "-g", "300x200+10+20", "-GEOMETRY", "-5-5"}, Action::kRun},
        {{"-title", "other", "-name", "other", "-bg", "red", "-fg", "blue", "-bg2", "white"},
         Action::kRun},
        {{"-iconic", "-kbd", "-nokbd", "-dnd", "-nodnd", "-tooltips", "-notooltips"}, Action::kRun},
        {{"-scheme", "gtk+"}, Action::kRun},
        // "--" ends the options.
        {{"--"}, Action::kRun},
        // A FOLDER does not hide what is asked after it.
        {{"scene", "--help"}, Action::kHelp},
    };
    for (const Case& c : cases) {
        std::string words;
        for (const char* w : c.words) words += std::string(" ") + w;
        const CommandLine line = read(c.words);
        EXPECT_EQ(line.action, c.action) << words;
        EXPECT_EQ(line.mistake, "") << words;
        EXPECT_EQ(line.folder, "") << words;
        EXPECT_FALSE(line.from_desktop) << words;
    }
}

TEST(CommandLine, TakesOneFolderAndTheDesktopsOption) {
    struct Case {
        std::initializer_list<const char*> words;
        const char* folder;
        bool from_desktop;
    };
    const Case cases[] = {
        {{"scene"}, "scene", false},
        {{"/home/me/my scene/moi_nu.bmp"}, "/home/me/my scene/moi_nu.bmp", false},
        // The desktop entry's words: the option, then what it was given, or nothing.
        {{"--from-desktop", "/home/me/film"}, "/home/me/film", true},
        {{"--from-desktop"}, "", true},
        // Before, after or between FLTK's options.
        {{"-iconic", "scene", "-scheme", "gtk+"}, "scene", false},
        {{"scene", "--from-desktop"}, "scene", true},
        // "-" alone and the words after "--" are folders, whatever they look like.
        {{"-"}, "-", false},
        {{"--", "--help"}, "--help", false},
        {{"--", "-iconic"}, "-iconic", false},
        {{"-kbd", "--", "x"}, "x", false},
    };
    for (const Case& c : cases) {
        std::string words;
        for (const char* w : c.words) words += std::string(" ") + w;
        const CommandLine line = read(c.words);
        EXPECT_EQ(line.action, Action::kRun) << words << ": " << line.mistake;
        EXPECT_EQ(line.folder, c.folder) << words;
        EXPECT_EQ(line.from_desktop, c.from_desktop) << words;
    }
}

TEST(CommandLine, AMistakeIsOneLineThatNamesTheWord) {
    struct Case {
        std::initializer_list<const char*> words;
        const char* mistake;
    };
    const Case cases[] = {
        {{"--no-such-option"}, "varbodine1: unknown option '--no-such-option'"},
        {{"-x"}, "varbodine1: unknown option '-x'"},
        {{"--help=yes"}, "varbodine1: unknown option '--help=yes'"},
        // Too short to name FLTK's -display, which takes two letters at least.
        {{"-d", ":0"}, "varbodine1: unknown option '-d'"},
        {{"-iconic", "--verbose"}, "varbodine1: unknown option '--verbose'"},
        {{"-display"}, "varbodine1: option '-display' needs a value"},
        {{"-kbd", "-Geom"}, "varbodine1: option '-Geom' needs a value"},
        {{"-geometry", "large"}, "varbodine1: invalid value 'large' for option '-geometry'"},
        {{"one", "two"}, "varbodine1: one FOLDER only, not \"one\" and \"two\""},
        {{"one", "-iconic", "two"}, "varbodine1: one FOLDER only, not \"one\" and \"two\""},
        {{"--", "one", "two"}, "varbodine1: one FOLDER only, not \"one\" and \"two\""},
        {{"--from-desktop=yes"}, "varbodine1: unknown option '--from-desktop=yes'"},
        // An option after the folder is still read as one.
        {{"scene", "-x"}, "varbodine1: unknown option '-x'"},
    };
    for (const Case& c : cases) {
        std::string words;
        for (const char* w : c.words) words += std::string(" ") + w;
        const CommandLine line = read(c.words);
        EXPECT_EQ(line.action, Action::kMistake) << words;
        EXPECT_EQ(line.mistake, c.mistake) << words;
    }
}

TEST(CommandLine, DisplayOptionNamesTheServerToOpen) {
    DisplayVariable display;
    unsetenv("DISPLAY");
    ASSERT_EQ(read({"-display", "elsewhere:3"}).action, Action::kRun);
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    EXPECT_STREQ(std::getenv("DISPLAY"), "elsewhere:3");
    // FLTK completes a bare host name to its first display.
    read({"-display", "elsewhere"});
    EXPECT_STREQ(std::getenv("DISPLAY"), "elsewhere:0.0");
}

TEST(CommandLine, TextsForTheTerminal) {
    EXPECT_EQ(version_line(), std::string("varbodine1 ") + kProgramVersion + "\n");

    const std::string usage = usage_text("/home/me/scene");
    // It names every file the program reads or writes in the folder it works in.
    for (const char* part :
         {scene::kFirstFigurePicture, scene::kBackPicture, scene::kSecondFigurePicture,
          scene::kBackgroundPicture, scene::kPrimaryMaskFile, scene::kSecondaryMaskFile,
          scene::kCutoutFile})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    for (const FrameIndex frame : {0, 100})
        EXPECT_NE(usage.find(frame_file_name(frame)), std::string::npos) << frame;
    for (const char* part : {"Usage: varbodine1 [OPTION]... [FOLDER]\n",
                             "folder it is started in, now:\n  /home/me/scene\n", "--help",
                             "--version", "--from-desktop", "-display", "README", "man varbodine1"})
        EXPECT_NE(usage.find(part), std::string::npos) << part;
    for (const char* line_start = usage.c_str(); *line_start;) {
        const char* end = std::strchr(line_start, '\n');
        ASSERT_NE(end, nullptr) << "the usage ends with a new line";
        EXPECT_LE(end - line_start, 80) << std::string(line_start, end);
        line_start = end + 1;
    }

    // One line each, naming the display tried or the missing variable, and what to do.
    const std::string unset = no_display_message("");
    const std::string refused = no_display_message("far:1");
    for (const std::string& message : {unset, refused}) {
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
        EXPECT_EQ(message.rfind("varbodine1: ", 0), 0u) << message;
        EXPECT_NE(message.find("-display"), std::string::npos) << message;
    }
    EXPECT_NE(unset.find("DISPLAY is not set"), std::string::npos) << unset;
    EXPECT_NE(refused.find("'far:1'"), std::string::npos) << refused;
}

}  // namespace
}  // namespace vb
