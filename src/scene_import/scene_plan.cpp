/*
 * Turns a request into finished file contents in memory, then has them written and reported.
 * plan_scene() checks the folder and passes each named picture to a Planner, which loads, flattens
 * and encodes it and, for a figure, derives the mask text from the same loaded picture. Results
 * gather in one ScenePlan, which import_scene() hands to write_plan() only once planning has
 * succeeded, so an unreadable picture stops the run before the folder changes. steps_of() has to
 * agree with the progress calls made along the way.
 */
#include "scene_import/scene_plan.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "masks/mask_files.h"
#include "masks/mask_grid.h"
#include "platform/bitmap/bitmap_codec.h"
#include "scene/scene_files.h"
#include "scene_import/auto_mask.h"
#include "scene_import/cutout.h"
#include "scene_import/import_error.h"
#include "scene_import/picture_loading.h"
#include "scene_import/scene_writing.h"

namespace vb::scene_import {

namespace {

namespace fs = std::filesystem;

// Around pictures fitted without a key, and under their transparent pixels: a mid grey. No mask
// marks it, since the alpha there is 0.
constexpr Color kNeutralBackdrop = rgb(128, 128, 128);

// Where the printout of a mask found automatically sends the user for its faults.
constexpr const char* kAutoMaskAdvice = " (the mask editor's \"Sélection auto\" corrects it)";

std::string size_text(Size s) { return std::to_string(s.width) + " x " + std::to_string(s.height); }

std::string color_text(Color c) {
    // Room for '#', six digits and the terminating null: 0x00FF00 gives "#00FF00".
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", unsigned(c));
    return text;
}

// "736 x 533 from photo.jpg (4032 x 3024, shrunk to 711 x 533)".
std::string picture_summary(const std::string& source, const LoadedPicture& loaded) {
    // The picture's own rectangle without its border: in the example above 711 of the 736 columns,
    // so 25 are border.
    const Size fitted{loaded.placed.width(), loaded.placed.height()};
    std::string how;
    // A picture one pixel across keeps that side and shrinks along the other: it is shrunk.
    if (fitted == loaded.source)
        how = "pixel for pixel";
    else if (fitted.width < loaded.source.width || fitted.height < loaded.source.height)
        how = size_text(loaded.source) + ", shrunk to " + size_text(fitted);
    else
        how = size_text(loaded.source) + ", enlarged to " + size_text(fitted);
    return size_text(loaded.picture.size()) + " from " + source + " (" + how + ")";
}

class Planner {
  public:
    Planner(const SceneRequest& request, const ImportProgressFn& progress)
        : request_(request), progress_(request, progress) {}

    // A figure's picture and, as the request says, its mask.
    void figure(const std::string& source, const char* picture_name, const char* mask_name) {
        progress_.next(ImportProgress::Step::kReading, source);
        const LoadedPicture loaded = load_picture(source, Fit::kFigure);
        // The bitmap and the key and automatic masks all come from this flattened picture, so
        // those masks fit the pixels that are written. The alpha mask reads the picture from
        // before flattening, which still has its transparency.
        const Picture flat = flatten_onto(loaded.picture, backdrop());
        add(picture_name, encode_bitmap(flat), picture_summary(source, loaded));

        const MaskSource& mask = request_.mask;
        MaskSource::Kind kind = mask.kind;
        const bool transparency = has_transparency(loaded.picture, loaded.placed);
        if (kind == MaskSource::Kind::kUnset)
            kind = transparency ? MaskSource::Kind::kAlpha : MaskSource::Kind::kAuto;
        // Told only when a mask is made, as steps_of() counts no masking for kNone; kUnset has
        // become kAlpha or kAuto by now.
        if (kind != MaskSource::Kind::kNone) progress_.next(ImportProgress::Step::kMasking, source);
        MaskGrid grid;
        std::string where;
        switch (kind) {
            case MaskSource::Kind::kAlpha:
                grid = mask_from_alpha(loaded.picture);
                // Asked for, the mask of a picture without transparency is the whole picture,
                // which is rarely what was meant.
                where = transparency ? "where " + source + " is opaque"
                                     : "all of " + source +
                                           ": it has no transparency (--mask-from key:RRGGBB "
                                           "makes a mask from a plain background)";
                break;
            case MaskSource::Kind::kAuto:
                grid = mask_from_auto(flat, loaded.placed);
                where = "found automatically in " + source + kAutoMaskAdvice;
                break;
            case MaskSource::Kind::kKey:
                grid = mask_from_key(flat, mask.key, mask.tolerance);
                where = "where " + source + " differs from " + color_text(mask.key) +
                        " by more than " + std::to_string(mask.tolerance);
                break;
            // Only a note is planned, no file, so a mask already in the folder is not replaced and
            // does not stop an import without force. kUnset was settled above and cannot arrive
            // here.
            case MaskSource::Kind::kNone:
            case MaskSource::Kind::kUnset:
                plan_.notes.push_back(path(mask_name) + ": left as it is (--mask-from none)");
                return;
        }
        add(mask_name, format_mask_text(grid),
            std::to_string(marked_cells(grid)) + " of " + std::to_string(MaskGrid::kCellCount) +
                " cells marked, " + where);
    }

    // A picture without a mask of its own.
    void picture(const std::string& source, const char* picture_name, Fit fit) {
        progress_.next(ImportProgress::Step::kReading, source);
        const LoadedPicture loaded = load_picture(source, fit);
        // A picture fitted as a figure takes the key's colour around it, if there is a key; a
        // background stays on grey whatever the mask source.
        const Color under = fit == Fit::kFigure ? backdrop() : kNeutralBackdrop;
        add(picture_name, encode_bitmap(flatten_onto(loaded.picture, under)),
            picture_summary(source, loaded));
    }

    // Moves the plan out, so this is the last call on a planner.
    ScenePlan take() { return std::move(plan_); }

  private:
    class Progress {
      public:
        Progress(const SceneRequest& request, const ImportProgressFn& report)
            : report_(report), total_(report ? steps_of(request) : 0) {}
        void next(ImportProgress::Step step, const std::string& file) {
            // The count is raised after its value is passed, so a step reports those finished
            // before it: one figure with a mask tells 0 and 1 of 3, and write_plan() goes on with
            // 2 and 3.
            if (report_) report_(ImportProgress{step, file, done_++, total_});
        }

      private:
        // Refers to the caller's function, which has to outlive the planner.
        const ImportProgressFn& report_;
        int total_;
        int done_ = 0;
    };

    std::string path(const char* name) const { return (fs::path(request_.folder) / name).string(); }

    void add(const char* name, std::vector<std::uint8_t> bytes, std::string summary) {
        plan_.files.push_back(PlannedFile{path(name), std::move(bytes), std::move(summary)});
    }

    // With a key, the border and the transparent pixels take the key's colour, which the key
    // leaves out of the mask.
    Color backdrop() const {
        return request_.mask.kind == MaskSource::Kind::kKey ? request_.mask.key : kNeutralBackdrop;
    }

    const SceneRequest& request_;
    Progress progress_;
    ScenePlan plan_;
};

void write_plan(const ScenePlan& plan, const SceneRequest& request, std::ostream& out,
                const ImportProgressFn& progress) {
    const int total = steps_of(request);
    using Step = ImportProgress::Step;
    if (progress) progress(ImportProgress{Step::kWriting, request.folder, total - 1, total});
    write_scene_files(request.folder, plan.files, request.force);
    if (progress) progress(ImportProgress{Step::kDone, request.folder, total, total});
    // Printed after the writing has succeeded: a throw above leaves `out` untouched.
    for (const PlannedFile& file : plan.files) out << file.path << ": " << file.summary << '\n';
    for (const std::string& note : plan.notes) out << note << '\n';
    out.flush();
}

}  // namespace

int steps_of(const SceneRequest& request) {
    // kUnset counts as a mask, since figure() settles it on one. Two figures, a back and a
    // background make 2 + 2 + 1 + 1 + 1 = 7 steps, or 5 with kNone; the last 1 is the writing,
    // counted even for an empty request.
    const int masks = request.mask.kind == MaskSource::Kind::kNone ? 0 : 1;
    return (request.first ? 1 + masks : 0) + (request.second ? 1 + masks : 0) +
           (request.back ? 1 : 0) + (request.background ? 1 : 0) + 1;
}

ScenePlan plan_scene(const SceneRequest& request, const ImportProgressFn& progress) {
    std::error_code ignored;
    // A folder that does not exist yet passes, as write_scene_files() makes it.
    if (fs::exists(request.folder, ignored) && !fs::is_directory(request.folder, ignored))
        throw ImportError(request.folder, "not a folder");
    using namespace vb::scene;
    Planner planner(request, progress);
    // The order of these calls is the order in which files are written and printed. The pairing is
    // crossed: the first figure goes with the secondary mask, the second with the primary.
    if (request.first) planner.figure(*request.first, kFirstFigurePicture, kSecondaryMaskFile);
    if (request.second) planner.figure(*request.second, kSecondFigurePicture, kPrimaryMaskFile);
    if (request.back) planner.picture(*request.back, kBackPicture, Fit::kFigure);
    if (request.background)
        planner.picture(*request.background, kBackgroundPicture, Fit::kBackground);
    return planner.take();
}

void import_scene(const SceneRequest& request, std::ostream& out,
                  const ImportProgressFn& progress) {
    write_plan(plan_scene(request, progress), request, out, progress);
}

}  // namespace vb::scene_import
