/*
 * Checks how a list of words becomes an action with a folder or an error text, and that the usage
 * text names the demo's files and options.
 */
#include "demo_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/scene_files.h"

namespace vb::demo {
namespace {

using Action = DemoOptions::Action;

// Help and version win over whatever stands beside them: "--bogus" with "--version" gives kVersion
// and no error. After "--" a leading dash no longer makes an option, so "--help" there is a
// folder.
TEST(DemoOptions, WhatTheWordsAskFor) {
    const struct Case {
        std::vector<std::string> args;
        Action action;
        // Stays empty unless the action is kWrite, even when "a" and "b" were given.
        std::string folder;
        // Compared whole, so new wording in the parser must be copied here.
        std::string error;
    } cases[] = {
        {{"scene"}, Action::kWrite, "scene", ""},
        {{"--help"}, Action::kHelp, "", ""},
        {{"-h"}, Action::kHelp, "", ""},
        {{"scene", "--help"}, Action::kHelp, "", ""},
        {{"--version"}, Action::kVersion, "", ""},
        {{"--bogus", "--version"}, Action::kVersion, "", ""},
        {{"--", "-scene"}, Action::kWrite, "-scene", ""},
        {{"--", "--help"}, Action::kWrite, "--help", ""},
        {{"-"}, Action::kWrite, "-", ""},
        {{}, Action::kUsageError, "", "no FOLDER given"},
        {{"--"}, Action::kUsageError, "", "no FOLDER given"},
        {{""}, Action::kUsageError, "", "the FOLDER's name is empty"},
        {{"a", "b"}, Action::kUsageError, "", "one FOLDER only, not \"a\" and \"b\""},
        {{"-scene"},
         Action::kUsageError,
         "",
         "unknown option -scene (a FOLDER named so follows \"--\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const DemoOptions parsed = parse_demo_options(c.args);
        EXPECT_EQ(parsed.action, c.action);
        EXPECT_EQ(parsed.folder, c.folder);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(DemoOptions, TheHelpNamesTheFilesItWrites) {
    const std::string help = demo_usage_text();
    EXPECT_TRUE(help.starts_with("usage: varbodine1-demo FOLDER\n"));
    // The file names come from the scene's constants, so the help must follow when one changes.
    for (const char* part :
         {scene::kFirstFigurePicture, scene::kBackPicture, scene::kSecondFigurePicture,
          scene::kBackgroundPicture, scene::kPrimaryMaskFile, scene::kSecondaryMaskFile,
          "--version", "--help"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace vb::demo
