/*
 * Tests the step from the export dialog's typed fields to a film request, and the texts the dialog
 * shows. export_request() either returns a request holding numbers or throws an AppError whose
 * message says which field was refused. The remaining tests cover plain functions: the format read
 * from or put into a file name, file sizes, and the progress line in French.
 */
#include "shell/video_export/export_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/app_error.h"

namespace vb {
namespace {

// Fields that are accepted as they stand, in the order captured, size, frames per second, seconds,
// trail, file. A test changes only what it is about, so a refusal can come from nothing else.
ExportFields clean_fields() {
    return ExportFields{false, "1280 × 720", "30", "8", false, "/videos/film-hd.mp4"};
}

// Gives the refusal's message, or "taken" when the fields were accepted, so that a case wrongly
// let through shows up as a readable mismatch instead of an exception.
std::string refusal(const ExportFields& fields) {
    try {
        export_request(fields);
    } catch (const AppError& error) {
        return error.what();
    }
    return "taken";
}

TEST(ExportFields, SizesAndLengthsAsTypedInFrench) {
    // The size may be split by ×, x or X with spaces around, and the seconds may use a comma or a
    // point: "2,5" and "2.5" both give 2.5.
    const struct {
        const char* size;
        const char* seconds;
        int width, height;
        double length;
    } cases[] = {
        {"1920 × 1080", "8", 1920, 1080, 8},
        {"640x360", "2,5", 640, 360, 2.5},
        {" 320 X 180 ", "2.5", 320, 180, 2.5},
    };
    for (const auto& c : cases) {
        ExportFields fields = clean_fields();
        fields.size = c.size;
        fields.seconds = c.seconds;
        fields.trail = true;
        const film_program::FilmRequest request = export_request(fields);
        EXPECT_EQ(request.film.width, c.width) << c.size;
        EXPECT_EQ(request.film.height, c.height) << c.size;
        EXPECT_EQ(request.film.seconds, c.length) << c.seconds;
        EXPECT_TRUE(request.film.trail);
        EXPECT_FALSE(request.captured);
        EXPECT_EQ(request.output, "/videos/film-hd.mp4");
    }
}

TEST(ExportFields, WhatCannotBeReadIsNamedAndTheFilmsRulesApply) {
    // French messages are for text that cannot be read as its field; English ones come from the
    // film's own rules, once the text has become numbers. The odd width 1281 is refused for .webm,
    // while the .gif with the same width is refused for its 0 seconds.
    const struct {
        ExportFields fields;
        const char* message;
    } cases[] = {
        {{false, "1280 par 720", "30", "8", false, "a.mp4"},
         "Taille : la largeur et la hauteur en pixels, par exemple 1920 × 1080"},
        {{false, "1280 × 720", "29,97", "8", false, "a.mp4"},
         "Images par seconde : un nombre entier, par exemple 30"},
        {{false, "1280 × 720", "30", "huit", false, "a.mp4"},
         "Durée : un nombre de secondes, par exemple 8 ou 2,5"},
        {{false, "1280 × 720", "30", "8", false, "a.avi"},
         "Fichier : nommez la vidéo .mp4, .webm ou .gif"},
        {{false, "1280 × 720", "30", "8", false, "frames/"},
         "Fichier : nommez la vidéo .mp4, .webm ou .gif"},
        {{false, "1281 × 720", "30", "8", false, "a.webm"},
         "size 1281 x 720: a video needs even sides (its colours are kept for two by two "
         "pixels); 1280 x 720 would do"},
        {{false, "1281 × 720", "30", "0", false, "a.gif"},
         "seconds 0: must be above 0 and at most 3600"},
        // The captured film reads only its frame rate and its file.
        {{true, "", "0", "", false, "a.mp4"}, "fps 0: must be above 0 and at most 240"},
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(c.fields), c.message);
    const film_program::FilmRequest captured =
        export_request({true, "no size", "12", "nor length", true, "film.gif"});
    EXPECT_TRUE(captured.captured);
    EXPECT_EQ(captured.film.fps, 12);
    // The trail was asked for in the fields, yet a captured film comes out without it.
    EXPECT_FALSE(captured.film.trail);
}

TEST(ExportFields, TheFormatFollowsTheExtension) {
    // The result is the format's index, the same one with_export_format() takes, or -1 for no
    // known format. Case is ignored. A name ending in a slash has no file part, and ".gif" alone
    // is a name without an extension.
    EXPECT_EQ(export_format_of("/a/film.MP4"), 0);
    EXPECT_EQ(export_format_of("film.webm"), 1);
    EXPECT_EQ(export_format_of("film.gif"), 2);
    EXPECT_EQ(export_format_of("film.gif/"), -1);
    EXPECT_EQ(export_format_of(".gif"), -1);
    EXPECT_EQ(with_export_format("/a/film.mp4", 2), "/a/film.gif");
    // A dot in a folder's name is not an extension: the new one is added after "film" and "/a.mp4"
    // stays as it is.
    EXPECT_EQ(with_export_format("/a.mp4/film", 1), "/a.mp4/film.webm");
}

TEST(ExportFields, SizesAndProgressAsTheDialogSaysThem) {
    EXPECT_EQ(file_size_text(1), "1 octet");
    EXPECT_EQ(file_size_text(812), "812 octets");
    // Units step by 1024: 46080 / 1024 = 45, and 2411725 / 1048576 is about 2.3, written with a
    // comma.
    EXPECT_EQ(file_size_text(46080), "45 Ko");
    EXPECT_EQ(file_size_text(2411725), "2,3 Mo");
    EXPECT_EQ(file_size_text(1288490189), "1,2 Go");
    // With no frame done yet there is nothing to estimate from, so the line leaves out the time
    // left.
    EXPECT_EQ(progress_text_fr({0, 240, 0}, 0), "Image 0 sur 240");
    EXPECT_EQ(progress_text_fr({42, 240, 3.2}, 0), "Image 42 sur 240 — environ 3,2 s restantes");
    // The time left counts down between two frames, never below nothing.
    EXPECT_EQ(progress_text_fr({42, 240, 3.2}, 1.5), "Image 42 sur 240 — environ 1,7 s restantes");
    // 0.1 s were left 2 s ago, which would be -1.9 and is shown as 0,0.
    EXPECT_EQ(progress_text_fr({239, 240, 0.1}, 2), "Image 239 sur 240 — environ 0,0 s restantes");
}

}  // namespace
}  // namespace vb
