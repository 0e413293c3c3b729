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
    EXPECT_EQ(parsed.request.width, 1280);
    EXPECT_EQ(parsed.request.height, 720);
    EXPECT_EQ(parsed.request.fps, 30);
    EXPECT_EQ(parsed.request.seconds, 8);
    EXPECT_FALSE(parsed.request.trail);
    EXPECT_FALSE(parsed.request.quality);
    // The video goes into the folder named.
    EXPECT_EQ(parse_film_options({"scene"}).request.output, "scene/film-hd.mp4");
}

TEST(FilmOptions, EveryOptionInEitherSpelling) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"scene", "-o", "out.webm", "--size", "1920x1080", "--fps", "60",
                                   "--seconds", "2.5", "--trail", "--quality", "35"},
          std::vector<std::string>{"--output=out.webm", "--size=1920x1080", "--fps=60",
                                   "--seconds=2.5", "--trail", "--quality=35", "--", "scene"}}) {
        const ParsedOptions parsed = parse_film_options(args);
        ASSERT_EQ(parsed.action, Action::kFilm) << parsed.error;
        EXPECT_EQ(parsed.request.folder, "scene");
        EXPECT_EQ(parsed.request.output, "out.webm");
        EXPECT_EQ(parsed.request.width, 1920);
        EXPECT_EQ(parsed.request.height, 1080);
        EXPECT_EQ(parsed.request.fps, 60);
        EXPECT_EQ(parsed.request.seconds, 2.5);
        EXPECT_TRUE(parsed.request.trail);
        EXPECT_EQ(parsed.request.quality, 35);
    }
    // The largest sizes, and odd sides where the kind takes them.
    EXPECT_EQ(parse_film_options({"--size", "7680x4320", "--fps", "240"}).action, Action::kFilm);
    EXPECT_EQ(parse_film_options({"-o", "a.gif", "--size", "321x241"}).action, Action::kFilm);
    EXPECT_EQ(parse_film_options({"-o", "frames/", "--size", "1x1"}).action, Action::kFilm);
}

TEST(FilmOptions, HelpAndVersionWin) {
    EXPECT_EQ(parse_film_options({"--fps", "0", "--help"}).action, Action::kHelp);
    EXPECT_EQ(parse_film_options({"-h"}).action, Action::kHelp);
    EXPECT_EQ(parse_film_options({"--bad", "--version"}).action, Action::kVersion);
    EXPECT_EQ(parse_film_options({"--", "--help"}).request.folder, "--help");
}

TEST(FilmOptions, MistakesAreUsageErrorsThatSayWhat) {
    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--size", "0x720"}, "--size is WIDTHxHEIGHT, from 1x1 to 7680x4320, not \"0x720\""},
        {{"--size", "7682x4320"},
         "--size is WIDTHxHEIGHT, from 1x1 to 7680x4320, not \"7682x4320\""},
        {{"--size", "1280x4322"},
         "--size is WIDTHxHEIGHT, from 1x1 to 7680x4320, not \"1280x4322\""},
        {{"--size", "1280"}, "--size is WIDTHxHEIGHT, from 1x1 to 7680x4320, not \"1280\""},
        {{"--size", "1281x721"},
         "MP4 (H.264) needs even sides, not 1281x721 (try 1280x720; GIF and PNG frames take any "
         "size)"},
        {{"-o", "a.webm", "--size", "1x720"},
         "WebM (VP9) needs even sides, not 1x720 (try 2x720; GIF and PNG frames take any size)"},
        {{"--fps", "0"}, "--fps is a whole number from 1 to 240, not \"0\""},
        {{"--fps", "241"}, "--fps is a whole number from 1 to 240, not \"241\""},
        {{"--fps", "29.97"}, "--fps is a whole number from 1 to 240, not \"29.97\""},
        {{"--seconds", "0"}, "--seconds is a number above 0 and at most 600, not \"0\""},
        {{"--seconds", "-1"}, "--seconds is a number above 0 and at most 600, not \"-1\""},
        {{"--seconds", "nan"}, "--seconds is a number above 0 and at most 600, not \"nan\""},
        {{"--seconds", "601"}, "--seconds is a number above 0 and at most 600, not \"601\""},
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
    };
    for (const auto& c : cases) {
        const ParsedOptions parsed = parse_film_options(c.args);
        EXPECT_EQ(parsed.action, Action::kUsageError) << c.error;
        EXPECT_EQ(parsed.error, c.error);
    }
}

}  // namespace
}  // namespace vb::film_program
