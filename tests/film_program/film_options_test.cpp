/*
 * Checks how the film program reads its command line. parse_film_options takes the arguments
 * without the program's name and returns an action: film, with a filled request; help; version; or
 * usage error, with its text. film_quality then settles the quality from the request, since the
 * default depends on the kind of output and on whether the film is the captured one. Where a
 * request is read field by field, the action is asserted first, with the parser's error as the
 * failure text.
 */
#include "film_program/film_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::film_program {
namespace {

using Action = ParsedOptions::Action;

TEST(FilmOptions, DefaultsAreTheSceneHereAsAnHdMp4) {
    const ParsedOptions parsed = parse_film_options({});
    ASSERT_EQ(parsed.action, Action::kFilm) << parsed.error;
    EXPECT_EQ(parsed.request.folder, ".");
    EXPECT_EQ(parsed.request.output, "film-hd.mp4");
    EXPECT_EQ(parsed.request.film.width, 1280);
    EXPECT_EQ(parsed.request.film.height, 720);
    EXPECT_EQ(parsed.request.film.fps, 30);
    EXPECT_EQ(parsed.request.film.seconds, 8);
    EXPECT_FALSE(parsed.request.film.trail);
    // Left unset rather than filled with a default, so that film_quality can tell whether a
    // quality was asked for.
    EXPECT_FALSE(parsed.request.quality);
    // The video goes into the folder named.
    EXPECT_EQ(parse_film_options({"scene"}).request.output, "scene/film-hd.mp4");
}

TEST(FilmOptions, EveryOptionInEitherSpelling) {
    // The first list gives values as arguments of their own and the folder first; the second joins
    // them with = and gives the folder after --. Both must fill the same request.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"scene", "-o", "out.webm", "--size", "1920x1080", "--fps", "60",
                                   "--seconds", "2.5", "--trail", "--quality", "35"},
          std::vector<std::string>{"--output=out.webm", "--size=1920x1080", "--fps=60",
                                   "--seconds=2.5", "--trail", "--quality=35", "--", "scene"}}) {
        const ParsedOptions parsed = parse_film_options(args);
        ASSERT_EQ(parsed.action, Action::kFilm) << parsed.error;
        EXPECT_EQ(parsed.request.folder, "scene");
        EXPECT_EQ(parsed.request.output, "out.webm");
        EXPECT_EQ(parsed.request.film.width, 1920);
        EXPECT_EQ(parsed.request.film.height, 1080);
        EXPECT_EQ(parsed.request.film.fps, 60);
        EXPECT_EQ(parsed.request.film.seconds, 2.5);
        EXPECT_TRUE(parsed.request.film.trail);
        EXPECT_EQ(parsed.request.quality, 35);
    }
    // The largest sizes, and odd sides where the kind takes them.
    EXPECT_EQ(parse_film_options({"--size", "7680x4320", "--fps", "240"}).action, Action::kFilm);
    // 321 x 241 would be refused for MP4 and WebM, which need even sides. GIF takes odd ones, and
    // so does a folder of PNG frames, asked for by the closing slash, down to 1 x 1.
    EXPECT_EQ(parse_film_options({"-o", "a.gif", "--size", "321x241"}).action, Action::kFilm);
    EXPECT_EQ(parse_film_options({"-o", "frames/", "--size", "1x1"}).action, Action::kFilm);
}

TEST(FilmOptions, TheCapturedFilmIsAnMp4AtTwelveFramesASecond) {
    const ParsedOptions here = parse_film_options({"--captured"});
    ASSERT_EQ(here.action, Action::kFilm) << here.error;
    EXPECT_TRUE(here.request.captured);
    EXPECT_EQ(here.request.output, "film.mp4");
    EXPECT_EQ(here.request.film.fps, 12);
    // No quality was asked for, so the captured film's own default applies: 18 for MP4 here, 30
    // for WebM below. The kind comes from the ending of the output name.
    EXPECT_EQ(film_quality(here.request), 18);
    const ParsedOptions there =
        parse_film_options({"scene", "--captured", "--fps", "25", "-o", "scene/a.webm"});
    ASSERT_EQ(there.action, Action::kFilm) << there.error;
    EXPECT_EQ(there.request.folder, "scene");
    // The captured film's 12 is a default and gives way to --fps, unlike its size and length,
    // which cannot be changed.
    EXPECT_EQ(there.request.film.fps, 25);
    EXPECT_EQ(film_quality(there.request), 30);
    EXPECT_EQ(parse_film_options({"scene", "--captured"}).request.output, "scene/film.mp4");
    // A quality asked for wins; GIF takes none; the clean film keeps its kinds' defaults.
    EXPECT_EQ(film_quality(parse_film_options({"--captured", "--quality", "40"}).request), 40);
    EXPECT_EQ(film_quality(parse_film_options({"--captured", "-o", "a.gif"}).request),
              std::nullopt);
    EXPECT_EQ(film_quality(parse_film_options({}).request), std::nullopt);
}

TEST(FilmOptions, HelpAndVersionWin) {
    // The mistake comes first and would be a usage error alone, so parsing must not end at it
    // before the help or version option is seen.
    EXPECT_EQ(parse_film_options({"--fps", "0", "--help"}).action, Action::kHelp);
    EXPECT_EQ(parse_film_options({"-h"}).action, Action::kHelp);
    EXPECT_EQ(parse_film_options({"--bad", "--version"}).action, Action::kVersion);
    // After -- an argument is no longer read as an option, so a folder may be called --help.
    EXPECT_EQ(parse_film_options({"--", "--help"}).request.folder, "--help");
}

TEST(FilmOptions, MistakesAreUsageErrorsThatSayWhat) {
    // The limits are inclusive: 7680 x 4320 and 240 frames a second pass in an earlier test, 7682
    // and 241 fail here. For odd sides the message suggests the size rounded down to even numbers,
    // 1281 x 721 to 1280 x 720. A length can also fail with both numbers in range: 1 frame a
    // second for 0.4 seconds gives no frame.
    const struct {
        // A value may begin with a dash: -1 after --seconds is read as a number and fails the
        // range, while nan is refused as no number. A missing value, --fps at the end, and an
        // empty one, --size=, are reported alike.
        std::vector<std::string> args;
        // -o and --output count as one option, reported as -o. The conflict with --captured does
        // not depend on order, as --seconds 2 before it shows, so it cannot be settled until the
        // later arguments have been read.
        std::string error;
    } cases[] = {
        // The film's own rules, the sides even for MP4 and WebM.
        {{"--size", "0x720"}, "size 0 x 720: each side needs at least 2 pixels"},
        {{"-o", "a.gif", "--size", "0x720"}, "size 0 x 720: each side needs at least 1 pixel"},
        {{"--size", "7682x4320"}, "size 7682 x 4320: too large (at most 7680 x 4320)"},
        {{"--size", "1280x4322"}, "size 1280 x 4322: too large (at most 7680 x 4320)"},
        {{"--size", "1281x721"},
         "size 1281 x 721: a video needs even sides (its colours are kept for two by two pixels); "
         "1280 x 720 would do"},
        {{"-o", "a.webm", "--size", "640x361"},
         "size 640 x 361: a video needs even sides (its colours are kept for two by two pixels); "
         "640 x 360 would do"},
        {{"--fps", "0"}, "fps 0: must be above 0 and at most 240"},
        {{"--fps", "241"}, "fps 241: must be above 0 and at most 240"},
        {{"--seconds", "0"}, "seconds 0: must be above 0 and at most 3600"},
        {{"--seconds", "-1"}, "seconds -1: must be above 0 and at most 3600"},
        {{"--seconds", "3601"}, "seconds 3601: must be above 0 and at most 3600"},
        {{"--fps", "1", "--seconds", "0.4"}, "fps 1 for 0.4 seconds: not even one frame"},
        // What is no number at all.
        {{"--size", "1280"}, "--size is WIDTHxHEIGHT in pixels, as 1920x1080, not \"1280\""},
        {{"--size", "axb"}, "--size is WIDTHxHEIGHT in pixels, as 1920x1080, not \"axb\""},
        {{"--fps", "29.97"}, "--fps is a whole number of frames a second, not \"29.97\""},
        {{"--seconds", "nan"}, "--seconds is a number, as 8 or 2.5, not \"nan\""},
        {{"--quality", "52"}, "--quality is a whole number from 0 (best) to 51, not \"52\""},
        {{"-o", "a.gif", "--quality", "20"}, "--quality is for MP4 and WebM, not GIF"},
        {{"-o", "film.avi"},
         "film.avi: unknown kind of video \".avi\" (the name ends in .mp4, .webm or .gif, or in / "
         "for a folder of PNG frames)"},
        {{"--fps"}, "--fps needs a value"},
        {{"--size="}, "--size needs a value"},
        {{"--trail=yes"}, "--trail takes no value"},
        {{"--fps", "24", "--fps", "25"}, "--fps is given twice"},
        {{"-o", "a.mp4", "--output", "b.mp4"}, "-o is given twice"},
        {{"--loop"}, "unknown option --loop"},
        {{"one", "two"}, "one FOLDER only, not \"one\" and \"two\""},
        // The captured film keeps its size and length.
        {{"--captured", "--size", "640x480"},
         "--size is for the clean film: the captured film keeps its own"},
        {{"--seconds", "2", "--captured"},
         "--seconds is for the clean film: the captured film keeps its own"},
        {{"--captured", "--trail"},
         "--trail is for the clean film: the captured film keeps its own"},
        {{"--captured", "--fps", "0"}, "fps 0: must be above 0 and at most 240"},
        {{"--captured", "-o", "a.gif", "--quality", "20"},
         "--quality is for MP4 and WebM, not GIF"},
    };
    // The texts are compared whole, so a new wording in the parser needs the same change in the
    // table. The expected error also names the row when the action is wrong.
    for (const auto& c : cases) {
        const ParsedOptions parsed = parse_film_options(c.args);
        EXPECT_EQ(parsed.action, Action::kUsageError) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
}  // namespace vb::film_program
