/*
 * Converts between the export dialog's text and the values behind it, in both directions.
 * export_request parses the fields one after another, stops with an AppError at the first it
 * cannot read, and only then has the finished request checked against the program's own rules.
 * Recognising and swapping the file's extension both rest on export_format_of, so they agree on
 * what counts as a format. The remaining functions word sizes and progress in French, with a
 * decimal comma.
 */
#include "shell/video_export/export_fields.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/app_error.h"

namespace vb {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // For " 30 " the first kept character is at 1 and the last at 2, so the length is 2 - 1 + 1 =
    // 2.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "1920 × 1080", "1920x1080", "1920 X 1080": the two numbers.
std::optional<std::pair<int, int>> read_size(const std::string& text) {
    std::string flat;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "×" takes two bytes in UTF-8, so the second is skipped as well. "1920 × 1080" becomes
        // "1920x1080", which splits at the x into 1920 and 1080.
        if (text.compare(i, 2, "×") == 0) {
            flat += 'x';
            ++i;
        } else if (text[i] == 'X') {
            flat += 'x';
        } else if (text[i] != ' ') {
            flat += text[i];
        }
    }
    const auto x = flat.find('x');
    if (x == std::string::npos) return std::nullopt;
    const auto width = film_program::whole_number(flat.substr(0, x));
    const auto height = film_program::whole_number(flat.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

// "8", "2.5" or "2,5", as French writes it.
std::optional<double> seconds_number(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return film_program::decimal_number(text);
}

std::string lower_case(std::string text) {
    // tolower is undefined for negative values other than EOF, and the bytes of accented letters
    // can be negative as plain char; hence the unsigned parameter.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// With a decimal comma, as French writes it.
std::string one_decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string result = text;
    // Replacing the point afterwards gives "2,3" whether the C locale in force prints 2.3 with a
    // point or a comma.
    std::replace(result.begin(), result.end(), '.', ',');
    return result;
}

}  // namespace

film_program::FilmRequest export_request(const ExportFields& fields) {
    film_program::FilmRequest request;
    request.captured = fields.captured;
    const auto fps = film_program::whole_number(trimmed(fields.fps));
    if (!fps) throw AppError("Images par seconde : un nombre entier, par exemple 30");
    request.film.fps = *fps;
    // For a captured film, size, duration and trail are not read at all, so unreadable text left
    // in those fields does not stop the export.
    if (!fields.captured) {
        const auto size = read_size(fields.size);
        if (!size)
            throw AppError("Taille : la largeur et la hauteur en pixels, par exemple 1920 × 1080");
        request.film.width = size->first;
        request.film.height = size->second;
        const auto seconds = seconds_number(trimmed(fields.seconds));
        if (!seconds) throw AppError("Durée : un nombre de secondes, par exemple 8 ou 2,5");
        request.film.seconds = *seconds;
        request.film.trail = fields.trail;
    }
    request.output = trimmed(fields.output);
    if (request.output.empty() || request.output.back() == '/' ||
        export_format_of(request.output) < 0)
        throw AppError("Fichier : nommez la vidéo .mp4, .webm ou .gif");
    // Comes last because it judges the whole request, which must be filled in by then; an empty
    // answer means no objection.
    if (const std::string problem = film_program::film_request_problem(request); !problem.empty())
        throw AppError(problem);
    return request;
}

int export_format_of(const std::string& output) {
    // Without a slash, find_last_of returns npos, and npos + 1 wraps to 0, which takes the whole
    // name. Lower case makes "Clip.MP4" an MP4.
    const std::string name = lower_case(output.substr(output.find_last_of('/') + 1));
    for (int i = 0; i < static_cast<int>(std::size(kExportFormats)); ++i) {
        const std::string extension = kExportFormats[i].extension;
        // Strictly longer, so that a file called just ".mp4" does not count as a named video.
        if (name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            return i;
    }
    return -1;
}

std::string with_export_format(const std::string& output, int format) {
    std::string base = output;
    // Only a known extension is cut: "film.MP4" with format 1 becomes "film.webm", but "film.mov"
    // with format 2 becomes "film.mov.gif". `format` must be a valid index into kExportFormats; it
    // is not checked.
    if (const int now = export_format_of(output); now >= 0)
        base.resize(base.size() - std::char_traits<char>::length(kExportFormats[now].extension));
    return base + kExportFormats[format].extension;
}

std::string file_size_text(std::uint64_t bytes) {
    constexpr double kUnit = 1024;
    // French uses the singular for 0 as well as 1. Larger sizes go up in steps of 1024: 46080
    // bytes give "45 Ko" and 2621440 give "2,5 Mo".
    if (bytes < 1024) return std::to_string(bytes) + (bytes < 2 ? " octet" : " octets");
    const double kilo = bytes / kUnit;
    if (kilo < kUnit) return std::to_string(static_cast<long>(std::lround(kilo))) + " Ko";
    const double mega = kilo / kUnit;
    if (mega < kUnit) return one_decimal(mega) + " Mo";
    return one_decimal(mega / kUnit) + " Go";
}

std::string progress_text_fr(const video::Progress& progress, double since) {
    std::string text = "Image " + std::to_string(progress.frames_done) + " sur " +
                       std::to_string(progress.frame_total);
    // Before the first frame is done, only the count is shown, without a time left.
    if (progress.frames_done == 0) return text;
    // In tenths, so that the time left counts down between two slow frames as well.
    return text + " — environ " + one_decimal(std::max(0.0, progress.seconds_left - since)) +
           " s restantes";
}

}  // namespace vb
