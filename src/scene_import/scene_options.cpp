/*
 * Turns a command line into either a request to import pictures or a one-line complaint, and words
 * the help text. The parser has the arguments split against a table of options, answers a request
 * for help or version first, then walks the words in order and fills the request as it goes. The
 * first problem met ends the parsing, so a bad option is reported before a missing folder. Nothing
 * here opens a picture: the values are kept as text, except the mask source, which is decoded on
 * the spot.
 */
#include "scene_import/scene_options.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "scene/command_line_words.h"
#include "scene/scene_files.h"

namespace vb::scene_import {

namespace {

// The options and whether each takes a value.
constexpr CommandLineOption kSceneOptions[] = {{"--first", true},     {"--second", true},
                                               {"--back", true},      {"--background", true},
                                               {"--mask-from", true}, {"--force", false}};

// The request in the result stays at its defaults: whatever the parser had gathered before the
// problem is dropped.
ParsedOptions usage_error(std::string error) {
    ParsedOptions parsed;
    parsed.action = ParsedOptions::Action::kUsageError;
    parsed.error = std::move(error);
    return parsed;
}

// A whole number in [0, limit], of decimal (base 10) or hexadecimal (base 16) digits only.
std::optional<int> whole_number(std::string_view text, int base, int limit) {
    int value = 0;
    // from_chars skips no blanks and takes neither a plus sign nor a 0x prefix, but it does read a
    // minus, hence the test for negative values. It also stops quietly at the first character it
    // cannot use: "12x" gives 12 with `end` on the x, so `end` must be compared with the end of
    // the text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > limit)
        return std::nullopt;
    return value;
}

// "alpha", "auto", "none" or "key:RRGGBB[:TOLERANCE]"; an empty result carries the complaint.
std::optional<MaskSource> parse_mask_source(std::string_view value, std::string& complaint) {
    MaskSource source;
    if (value == "alpha") {
        source.kind = MaskSource::Kind::kAlpha;
        return source;
    }
    if (value == "auto") {
        source.kind = MaskSource::Kind::kAuto;
        return source;
    }
    if (value == "none") {
        source.kind = MaskSource::Kind::kNone;
        return source;
    }
    constexpr std::string_view kKeyPrefix = "key:";
    if (!value.starts_with(kKeyPrefix)) {
        complaint = "--mask-from takes alpha, auto, key:RRGGBB[:TOLERANCE] or none, not \"" +
                    std::string(value) + "\"";
        return std::nullopt;
    }
    value.remove_prefix(kKeyPrefix.size());
    // Without a second colon find() gives npos and substr() takes all that is left. For
    // "key:FF8000:40" the colour is "FF8000" and the tolerance "40".
    const std::string_view color = value.substr(0, value.find(':'));
    // The length is checked apart because whole_number() would take "FFF" as 0x000FFF, a
    // blue-green instead of a complaint.
    const auto key = color.size() == 6 ? whole_number(color, 16, 0xFFFFFF) : std::nullopt;
    if (!key) {
        complaint = "--mask-from key: the colour is six hexadecimal digits RRGGBB, not \"" +
                    std::string(color) + "\"";
        return std::nullopt;
    }
    source.kind = MaskSource::Kind::kKey;
    source.key = Color(*key);
    // The colour is shorter than the value only when a colon follows it. "FF8000:" therefore has
    // an empty tolerance and is refused, while plain "FF8000" leaves the tolerance at its default.
    if (color.size() < value.size()) {
        const std::string_view tolerance = value.substr(color.size() + 1);
        const auto parsed = whole_number(tolerance, 10, 255);
        if (!parsed) {
            complaint = "--mask-from key: the tolerance is a whole number from 0 to 255, not \"" +
                        std::string(tolerance) + "\"";
            return std::nullopt;
        }
        source.tolerance = *parsed;
    }
    return source;
}

}  // namespace

ParsedOptions parse_scene_options(const std::vector<std::string>& args) {
    const CommandLineWords split = split_command_line(args, kSceneOptions);
    // Comes before the loop, so that help or the version is given even when other words are wrong.
    if (const auto answer = asked_answer<ParsedOptions>(split)) return *answer;

    ParsedOptions parsed;
    SceneRequest& request = parsed.request;
    // Set by the first --mask-from, so that a second is refused even if it repeats the same value.
    bool mask_given = false;
    for (const CommandLineWord& word : split.words) {
        if (!word.error.empty()) return usage_error(word.error);
        const std::string& name = word.name;
        const std::string& value = word.value;
        if (name == "--force") {
            request.force = true;
            continue;
        }
        // Null stands for --mask-from, the one name of kSceneOptions left over here. An option
        // added to that table needs its own branch, or its value would be parsed as a mask source.
        std::optional<std::string>* picture = name == "--first"        ? &request.first
                                              : name == "--second"     ? &request.second
                                              : name == "--back"       ? &request.back
                                              : name == "--background" ? &request.background
                                                                       : nullptr;
        if (picture == nullptr) {
            if (mask_given) return usage_error("--mask-from is given twice");
            std::string complaint;
            const std::optional<MaskSource> source = parse_mask_source(value, complaint);
            if (!source) return usage_error(complaint);
            request.mask = *source;
            mask_given = true;
        } else {
            // Tests whether the optional is filled, not its text: a picture given as an empty
            // string still counts as given.
            if (*picture) return usage_error(name + " is given twice");
            *picture = value;
        }
    }

    if (const std::string problem = one_folder_problem(split.positional, true); !problem.empty())
        return usage_error(problem);
    // --mask-from and --force only qualify an import, so neither is enough without a picture.
    if (!request.first && !request.second && !request.back && !request.background)
        return usage_error("nothing to do: give --first, --second, --back or --background");
    // Relies on the folder check above having returned for an empty list.
    request.folder = split.positional[0];
    parsed.action = ParsedOptions::Action::kImport;
    return parsed;
}

// The sizes and the default tolerance are typed into the text, so a change to those limits must be
// repeated here. The first figure goes with kSecondaryMaskFile and the second with
// kPrimaryMaskFile, crossed from what the names suggest.
std::string usage_text() {
    using namespace vb::scene;
    // Starting from a std::string makes each + append, which two bare literals could not do.
    return std::string(
               "usage: varbodine1-scene FOLDER [--first PICTURE] [--second PICTURE] [--back "
               "PICTURE]\n"
               "                        [--background PICTURE]\n"
               "                        [--mask-from alpha|auto|key:RRGGBB[:TOLERANCE]|none] "
               "[--force]\n"
               "\n"
               "Makes the scene the film reads in FOLDER (made if missing) from PNG, JPEG, WebP, "
               "TIFF,\n"
               "GIF or BMP pictures. What is not given stays as it is.\n"
               "  --first PICTURE       the first figure: ") +
           kFirstFigurePicture + ", its mask " + kSecondaryMaskFile +
           "\n"
           "  --second PICTURE      the second figure: " +
           kSecondFigurePicture + ", its mask " + kPrimaryMaskFile +
           "\n"
           "  --back PICTURE        the figures' back: " +
           kBackPicture +
           "\n"
           "  --background PICTURE  the background of the zoom: " +
           kBackgroundPicture +
           "\n"
           "  --mask-from alpha     the masks " +
           kSecondaryMaskFile + " and " + kPrimaryMaskFile +
           " mark the figures'\n"
           "                        opaque pixels (the default for pictures with transparency)\n"
           "  --mask-from auto      ... the figure found in the picture, away from its edges (the\n"
           "                        default for pictures without transparency); the mask editor's\n"
           "                        \"Sélection auto\" corrects it\n"
           "  --mask-from key:RRGGBB[:TOLERANCE]\n"
           "                        ... the pixels whose colour differs from RRGGBB by more than\n"
           "                        TOLERANCE (32) in red, green or blue\n"
           "  --mask-from none      no masks: the scene's masks stay as they are\n"
           "  --force               replace scene files that exist already\n"
           "  --help, --version\n"
           "Figures and the back are fitted whole into 736 x 533, centred on a plain border; the\n"
           "background keeps its size up to 2048 x 1536. Nothing is written unless every picture\n"
           "can be read.\n";
}

}  // namespace vb::scene_import
