/*
 * Feeds argument lists, without a program name in front, to parse_scene_options and checks the
 * action it settles on, then the part of the result that belongs to that action: the request for
 * an import, the error text for a usage error. Most cases are rows of a table, run through one
 * loop that names the failing row. The last test searches usage_text, so a renamed scene file or a
 * dropped option shows up in the help too. The picture names are plain strings here; no such files
 * are made.
 */
#include "scene_import/scene_options.h"

#include <gtest/gtest.h>

#include "scene/scene_files.h"

namespace vb::scene_import {
namespace {

using Action = ParsedOptions::Action;

TEST(ParseSceneOptions, ReadsTheFolderThePicturesAndTheMaskSource) {
    // Values are given both ways, as the next argument and after an equals sign, and the parser
    // must accept the two forms in one command line.
    const ParsedOptions parsed =
        parse_scene_options({"scene", "--first", "a.png", "--second=b.jpg", "--back", "c.webp",
                             "--background", "d.tif", "--mask-from", "key:00fF80:10", "--force"});
    // Asserted rather than expected: the request means something for an import, so after a usage
    // error the test stops and shows the parser's message.
    ASSERT_EQ(parsed.action, Action::kImport) << parsed.error;
    const SceneRequest& r = parsed.request;
    EXPECT_EQ(r.folder, "scene");
    EXPECT_EQ(r.first, "a.png");
    EXPECT_EQ(r.second, "b.jpg");
    EXPECT_EQ(r.back, "c.webp");
    EXPECT_EQ(r.background, "d.tif");
    EXPECT_EQ(r.mask.kind, MaskSource::Kind::kKey);
    // Hexadecimal digits may be of either case: 00 is 0, fF is 255 and 80 is 128. The tolerance
    // after the second colon is decimal, so 10 stays 10.
    EXPECT_EQ(r.mask.key, rgb(0, 255, 128));
    EXPECT_EQ(r.mask.tolerance, 10);
    EXPECT_TRUE(r.force);
}

TEST(ParseSceneOptions, DefaultsAndTheOtherMaskSources) {
    // A tolerance of 32 is expected wherever none is written, even for the kinds that have no key.
    // The second row also puts the folder after an option, which must not matter.
    const struct {
        std::vector<std::string> args;
        MaskSource::Kind kind;
        int tolerance;
    } cases[] = {
        {{"s", "--first", "a.png"}, MaskSource::Kind::kUnset, 32},
        {{"--first", "a.png", "s", "--mask-from", "alpha"}, MaskSource::Kind::kAlpha, 32},
        {{"s", "--first", "a.png", "--mask-from=none"}, MaskSource::Kind::kNone, 32},
        {{"s", "--first", "a.png", "--mask-from", "auto"}, MaskSource::Kind::kAuto, 32},
        {{"s", "--first", "a.png", "--mask-from", "key:000000"}, MaskSource::Kind::kKey, 32},
        {{"s", "--first", "a.png", "--mask-from", "key:FFFFFF:255"}, MaskSource::Kind::kKey, 255},
        // After "--" a name that starts with "-" is the folder.
        {{"--first", "a.png", "--", "-scene"}, MaskSource::Kind::kUnset, 32},
    };
    for (const auto& c : cases) {
        // Calling back() needs a non-empty list, which each row above has; a row without arguments
        // would have to be named another way.
        SCOPED_TRACE(c.args.back());
        const ParsedOptions parsed = parse_scene_options(c.args);
        ASSERT_EQ(parsed.action, Action::kImport) << parsed.error;
        EXPECT_EQ(parsed.request.mask.kind, c.kind);
        EXPECT_EQ(parsed.request.mask.tolerance, c.tolerance);
        EXPECT_FALSE(parsed.request.force);
    }
    // The table does not compare folders, so the name after "--" is checked here.
    EXPECT_EQ(parse_scene_options({"--first", "a.png", "--", "-scene"}).request.folder, "-scene");
}

TEST(ParseSceneOptions, HelpAndVersionWinOverEverythingElse) {
    EXPECT_EQ(parse_scene_options({"--help"}).action, Action::kHelp);
    EXPECT_EQ(parse_scene_options({"-h"}).action, Action::kHelp);
    // The version wins although the unknown option stands before it, so the parser may not stop at
    // the first mistake.
    EXPECT_EQ(parse_scene_options({"--bogus", "--version"}).action, Action::kVersion);
    // Behind "--" the word --help is no longer an option, so it cannot win and the line remains a
    // usage error.
    EXPECT_EQ(parse_scene_options({"s", "--first", "--", "--help"}).action, Action::kUsageError);
}

TEST(ParseSceneOptions, MistakesAreUsageErrorsThatSayWhatIsWrong) {
    // The messages are compared whole, so a change of wording in the parser has to be repeated
    // here. An empty value after an equals sign counts as missing, and a repeated option is an
    // error even when its values differ.
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{}, "no FOLDER given"},
        {{"--first", "a.png"}, "no FOLDER given"},
        {{"s"}, "nothing to do: give --first, --second, --back or --background"},
        {{"s", "t", "--first", "a.png"}, "one FOLDER only, not \"s\" and \"t\""},
        {{"s", "--first"}, "--first needs a value"},
        {{"s", "--first="}, "--first needs a value"},
        {{"s", "--first", "a", "--first", "b"}, "--first is given twice"},
        {{"s", "--front", "a.png"}, "unknown option --front"},
        {{"s", "-f", "a.png"}, "unknown option -f"},
        {{"s", "--first", "a", "--force=yes"}, "--force takes no value"},
        {{"s", "--first", "a", "--mask-from", "green"},
         "--mask-from takes alpha, auto, key:RRGGBB[:TOLERANCE] or none, not \"green\""},
        {{"s", "--first", "a", "--mask-from", "key:0f0"},
         "--mask-from key: the colour is six hexadecimal digits RRGGBB, not \"0f0\""},
        {{"s", "--first", "a", "--mask-from", "key:00ff0g"},
         "--mask-from key: the colour is six hexadecimal digits RRGGBB, not \"00ff0g\""},
        {{"s", "--first", "a", "--mask-from", "key:00ff00:256"},
         "--mask-from key: the tolerance is a whole number from 0 to 255, not \"256\""},
        {{"s", "--first", "a", "--mask-from", "key:00ff00:"},
         "--mask-from key: the tolerance is a whole number from 0 to 255, not \"\""},
        {{"s", "--first", "a", "--mask-from", "key:00ff00:-1"},
         "--mask-from key: the tolerance is a whole number from 0 to 255, not \"-1\""},
        {{"s", "--first", "a", "--mask-from", "alpha", "--mask-from", "none"},
         "--mask-from is given twice"},
    };
    for (const auto& c : cases) {
        // The first row has no arguments, so the trace joins them all instead of taking the last
        // one.
        std::string joined;
        for (const std::string& arg : c.args) joined += arg + " ";
        SCOPED_TRACE(joined);
        const ParsedOptions parsed = parse_scene_options(c.args);
        EXPECT_EQ(parsed.action, Action::kUsageError);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(UsageText, NamesTheSceneFilesAndEveryOption) {
    const std::string usage = usage_text();
    for (const char* word :
         {scene::kFirstFigurePicture, scene::kSecondaryMaskFile, scene::kSecondFigurePicture,
          scene::kPrimaryMaskFile, scene::kBackPicture, scene::kBackgroundPicture, "--first",
          "--second", "--back", "--background", "--mask-from", "--force"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    // Where it says how the masks are made, it names both.
    const std::string masks = usage.substr(usage.find("--mask-from alpha "));
    // The searched part runs from the alpha option's description to the end of the text, so file
    // names listed earlier do not count. If that description were gone, substr would throw and
    // fail the test.
    EXPECT_NE(masks.find(scene::kSecondaryMaskFile), std::string::npos) << masks;
    EXPECT_NE(masks.find(scene::kPrimaryMaskFile), std::string::npos) << masks;
}

}  // namespace
}  // namespace vb::scene_import
