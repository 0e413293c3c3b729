#include "editor/auto_cutout.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "masks/cell_pixel.h"

// OpenCV stays in this file: the rest of the program sees grids, pictures and rectangles only.

namespace vb::editor {

namespace {

// GrabCut's cost grows faster than the pixels it looks at, so a large box is segmented shrunk to
// about this many pixels; only a band along the outline found there is decided again at full size.
// As many as the first find's budget allows. On the quality table of bench/README.md (the mean over
// each picture moved by up to two pixels) one drag found 0.893 on average at 45,000, 0.910 at
// 60,000 and 0.920 at 75,000; 90,000 (0.924) took the largest first finds near their budget.
constexpr int kCoarsePixels = 75000;
// A picture searched whole has no drag's budget to keep, and gains from more pixels: the scene
// maker's mask found 0.861 on average at 75,000 and 0.873 at this on the same table.
constexpr int kWholeCoarsePixels = 90000;
// The first find runs this many rounds of GrabCut; a correcting stroke, which starts from the
// result it corrects, runs fewer.
constexpr int kFirstRounds = 4;
constexpr int kStrokeRounds = 2;
// The full-size band is decided in tiles of this side (plus a rim of fixed pixels for context):
// a graph of the whole box would spend most of its time on cells that are already settled.
constexpr int kTile = 32;
constexpr int kTileRim = 2;
// A box narrower than this has too few pixels for the colour models.
constexpr std::int32_t kSmallestSide = 8;
// Holes inside the figure smaller than this are filled, and parts of it smaller than this
// dropped: an 8 x 8 square, about seven pixels of the shrunk segmentation, less than it can find
// on purpose, yet more than the few cells the full-size band leaves stray along the outline. A
// real gap, between an arm and the body, is larger.
constexpr int kSmallestPart = 64;
// GrabCut's colour models are mixtures of five colours each: k-means needs that many samples.
constexpr int kLeastSamples = 5;
// A picture searched whole (no box drawn): the background's colours are learnt from a rim of a
// 30th of its smaller side, and the figure's from its middle, less a fifth of its width and
// height on each side. A figure photographed whole rarely reaches the edges but the bottom one,
// and mostly fills the middle.
// On the quality table of bench/README.md (at 75,000 pixels) a rim of a 20th to a 40th found the
// same within 0.001; a middle less a quarter found 0.869, less a fifth 0.861, a sixth 0.843 and a
// seventh 0.811. At 90,000 a quarter found 0.878 and a fifth 0.873, and with two other seeds 0.874
// and 0.869 against 0.868 and 0.854; but in skimage's astronaut, a half-length portrait, a middle
// less a quarter found her face alone (25,541 cells), less a fifth her face and suit (134,609).
constexpr int kRimParts = 30;
constexpr int kMiddleMarginParts = 5;
// Any fixed seed does; this one is OpenCV's own default.
constexpr std::uint64_t kSeed = 0xffffffff;

// The cells that have pixels: right and bottom exclusive.
Rect cells_with_pixels(const Picture& picture) {
    const Point last = cell_of_picture_pixel(picture.width() - 1, picture.height() - 1);
    return Rect{1, 1, std::min(last.x, MaskGrid::kWidth) + 1,
                std::min(last.y, MaskGrid::kHeight) + 1}
        .intersect(Rect{1, 1, MaskGrid::kWidth + 1, MaskGrid::kHeight + 1});
}

bool is_figure(std::uint8_t label) { return label == cv::GC_FGD || label == cv::GC_PR_FGD; }

// A whole picture's worth of labels, 255 where figure.
cv::Mat figure_of(const cv::Mat& labels) {
    cv::Mat figure(labels.size(), CV_8U);
    for (int y = 0; y < labels.rows; ++y)
        for (int x = 0; x < labels.cols; ++x)
            figure.at<std::uint8_t>(y, x) = is_figure(labels.at<std::uint8_t>(y, x)) ? 255 : 0;
    return figure;
}

// Components of `on` (255) smaller than `smallest` set to 0; with `keep_at_edge`, components that
// touch the image's edge stay whatever their size (a hole open to the outside is no hole).
void drop_small_parts(cv::Mat& on, int connectivity, int smallest, bool keep_at_edge) {
    cv::Mat parts, stats, centroids;
    const int count = cv::connectedComponentsWithStats(on, parts, stats, centroids, connectivity);
    std::vector<std::uint8_t> drop(std::size_t(count), 0);
    for (int i = 1; i < count; ++i) {
        const int left = stats.at<int>(i, cv::CC_STAT_LEFT);
        const int top = stats.at<int>(i, cv::CC_STAT_TOP);
        const bool at_edge = left == 0 || top == 0 ||
                             left + stats.at<int>(i, cv::CC_STAT_WIDTH) == on.cols ||
                             top + stats.at<int>(i, cv::CC_STAT_HEIGHT) == on.rows;
        drop[std::size_t(i)] =
            stats.at<int>(i, cv::CC_STAT_AREA) < smallest && !(keep_at_edge && at_edge);
    }
    for (int y = 0; y < on.rows; ++y)
        for (int x = 0; x < on.cols; ++x)
            if (drop[std::size_t(parts.at<int>(y, x))]) on.at<std::uint8_t>(y, x) = 0;
}

}  // namespace

CutoutHints::CutoutHints() : hints_(MaskGrid::kCellCount, CellHint::kUnknown) {}

CellHint CutoutHints::hint(std::int32_t x, std::int32_t y) const {
    if (!MaskGrid::in_grid(x, y)) return CellHint::kUnknown;
    return hints_[std::size_t(x - 1) * MaskGrid::kHeight + std::size_t(y - 1)];
}

void CutoutHints::set(std::int32_t x, std::int32_t y, CellHint hint) {
    if (MaskGrid::in_grid(x, y))
        hints_[std::size_t(x - 1) * MaskGrid::kHeight + std::size_t(y - 1)] = hint;
}

void CutoutHints::clear() { std::fill(hints_.begin(), hints_.end(), CellHint::kUnknown); }

bool CutoutHints::empty() const {
    return std::all_of(hints_.begin(), hints_.end(),
                       [](CellHint h) { return h == CellHint::kUnknown; });
}

struct AutoCutout::Model {
    cv::Mat image;  // kHeight x kWidth: row y - 1, column x - 1 is cell (x, y)'s pixel
    Rect cells;     // the cells that have pixels

    // What the last find learnt, for the strokes that correct it.
    bool found = false;
    Rect box;
    cv::Rect crop;     // the part of `image` looked at: the box and a ring of background round it
    double scale = 1;  // full-size pixels a coarse pixel stands for, along each side
    cv::Mat coarse_image;   // the crop shrunk by `scale`
    cv::Mat coarse_labels;  // GrabCut's labels there after the last find
    cv::Mat background_model, figure_model;
    cv::Mat result;  // the crop's cells, 255 where figure

    MaskGrid find(const Rect& wanted, const CutoutHints& hints);
    MaskGrid find_in(const Rect& area);

  private:
    void start(const Rect& wanted, bool ring, int coarse_pixels);
    // The first full-size row (or column) of the crop that a coarse row (or column) stands for.
    int full_of(int coarse) const { return int(std::floor(coarse * scale)); }
    // `scale` rounded up: how far a coarse pixel reaches at full size.
    int reach() const { return int(std::ceil(scale)); }
    cv::Mat cleaned(cv::Mat figure, const cv::Mat& full) const;
    cv::Mat full_labels(const CutoutHints& hints) const;
    cv::Mat coarse_from(const cv::Mat& full) const;
    void segment_coarse(cv::Mat& labels, bool first);
    cv::Mat refine(const cv::Mat& coarse, const cv::Mat& full);
    cv::Mat only_near_hints(const cv::Mat& found, const cv::Mat& full) const;
    MaskGrid grid_of(const cv::Mat& figure) const;
};

void AutoCutout::Model::start(const Rect& wanted, bool ring, int coarse_pixels) {
    found = false;
    box = wanted.intersect(cells);
    // A ring of a quarter of the box round it, or what the picture has of it: the background's
    // colours are learnt there.
    const int ring_x = ring ? std::max(8, box.width() / 4) : 0;
    const int ring_y = ring ? std::max(8, box.height() / 4) : 0;
    const Rect around =
        Rect{box.left - ring_x, box.top - ring_y, box.right + ring_x, box.bottom + ring_y}
            .intersect(cells);
    crop = cv::Rect(around.left - 1, around.top - 1, around.width(), around.height());
    // Shrunk by as much as it takes, not by a whole number: a crop a little over the working size
    // was shrunk by 2 or 3 where 1.1 or 2.1 would do, and GrabCut found less in the coarser picture
    // (one drag 0.899 against 0.920 on average over the quality table's pictures each moved by up
    // to two pixels, bench/README.md).
    scale = std::max(1.0, std::sqrt(double(crop.area()) / coarse_pixels));
    const cv::Size coarse_size(int(std::ceil(crop.width / scale)),
                               int(std::ceil(crop.height / scale)));
    // One pixel picked for every coarse one, not the mean of those it stands for: a mean smooths
    // textures into flat colours, and GrabCut then takes grass between a horse's legs for part of
    // the horse, while pixels picked out keep the spread of colours of the full-size picture
    // (measured on the quality table of bench/README.md: 0.91 against 0.85 on average after one
    // drag).
    const cv::Mat cropped = image(crop);
    coarse_image.create(coarse_size, CV_8UC3);
    for (int row = 0; row < coarse_size.height; ++row)
        for (int column = 0; column < coarse_size.width; ++column)
            coarse_image.at<cv::Vec3b>(row, column) =
                cropped.at<cv::Vec3b>(full_of(row), full_of(column));
}

// The crop's labels before any segmentation: the box may hold figure, its outside is background,
// and the hints are fixed.
cv::Mat AutoCutout::Model::full_labels(const CutoutHints& hints) const {
    cv::Mat labels(crop.size(), CV_8U, cv::Scalar(cv::GC_BGD));
    for (int row = 0; row < crop.height; ++row)
        for (int column = 0; column < crop.width; ++column) {
            const std::int32_t x = crop.x + column + 1;
            const std::int32_t y = crop.y + row + 1;
            std::uint8_t& label = labels.at<std::uint8_t>(row, column);
            if (box.contains(x, y)) label = cv::GC_PR_FGD;
            const CellHint hint = hints.hint(x, y);
            if (hint == CellHint::kFigure) label = cv::GC_FGD;
            if (hint == CellHint::kBackground) label = cv::GC_BGD;
        }
    // A box that leaves no background round it: its own edge is taken as likely background.
    if (box.width() == crop.width || box.height() == crop.height) {
        const int rim = reach();
        for (int row = 0; row < crop.height; ++row)
            for (int column = 0; column < crop.width; ++column) {
                std::uint8_t& label = labels.at<std::uint8_t>(row, column);
                const bool at_edge = row < rim || column < rim || row >= crop.height - rim ||
                                     column >= crop.width - rim;
                if (at_edge && label == cv::GC_PR_FGD) label = cv::GC_PR_BGD;
            }
    }
    return labels;
}

// The labels shrunk: a coarse pixel holds a hint of its cells when they say one thing only, and
// otherwise the label of its middle cell.
cv::Mat AutoCutout::Model::coarse_from(const cv::Mat& full) const {
    cv::Mat coarse(coarse_image.size(), CV_8U);
    for (int row = 0; row < coarse.rows; ++row)
        for (int column = 0; column < coarse.cols; ++column) {
            const int top = full_of(row), left = full_of(column);
            const int bottom = std::min(full_of(row + 1), full.rows);
            const int right = std::min(full_of(column + 1), full.cols);
            bool figure = false, background = false;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x) {
                    const std::uint8_t label = full.at<std::uint8_t>(y, x);
                    figure |= label == cv::GC_FGD;
                    background |= label == cv::GC_BGD;
                }
            std::uint8_t label = full.at<std::uint8_t>((top + bottom) / 2, (left + right) / 2);
            if (figure != background) label = figure ? cv::GC_FGD : cv::GC_BGD;
            coarse.at<std::uint8_t>(row, column) = label;
        }
    return coarse;
}

void AutoCutout::Model::segment_coarse(cv::Mat& labels, bool first) {
    int figure = 0, background = 0;
    for (auto it = labels.begin<std::uint8_t>(); it != labels.end<std::uint8_t>(); ++it)
        (is_figure(*it) ? figure : background) += 1;
    if (figure < kLeastSamples || background < kLeastSamples) return;  // nothing to tell apart
    // GrabCut starts its colour models from k-means, seeded from OpenCV's shared random numbers:
    // left to them, the same box on the same picture found figures up to 0.2 apart (intersection
    // over union) from one find to the next. A seed of its own makes a find repeatable.
    const cv::RNG shared = cv::theRNG();
    cv::theRNG() = cv::RNG(kSeed);
    if (first)
        cv::grabCut(coarse_image, labels, cv::Rect(), background_model, figure_model, kFirstRounds,
                    cv::GC_INIT_WITH_MASK);
    else
        cv::grabCut(coarse_image, labels, cv::Rect(), background_model, figure_model, kStrokeRounds,
                    cv::GC_EVAL);
    cv::theRNG() = shared;
}

// The coarse result brought to full size: cells further than a coarse pixel from its outline keep
// it; those nearer are decided again at full size with the colour models of the coarse result.
cv::Mat AutoCutout::Model::refine(const cv::Mat& coarse, const cv::Mat& full) {
    if (reach() == 1) return figure_of(coarse);  // decided at full size already
    cv::Mat figure;
    cv::resize(figure_of(coarse), figure, crop.size(), 0, 0, cv::INTER_LINEAR);
    figure = figure > 127;
    const cv::Mat band =
        cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * reach() + 1, 2 * reach() + 1));
    cv::Mat grown, shrunk;
    cv::dilate(figure, grown, band);
    cv::erode(figure, shrunk, band);

    cv::Mat labels(crop.size(), CV_8U);
    for (int y = 0; y < labels.rows; ++y)
        for (int x = 0; x < labels.cols; ++x) {
            const std::uint8_t fixed = full.at<std::uint8_t>(y, x);
            std::uint8_t& label = labels.at<std::uint8_t>(y, x);
            if (fixed == cv::GC_BGD || fixed == cv::GC_FGD)
                label = fixed;  // a hint, or outside the box
            else if (shrunk.at<std::uint8_t>(y, x))
                label = cv::GC_FGD;
            else if (!grown.at<std::uint8_t>(y, x))
                label = cv::GC_BGD;
            else
                label = figure.at<std::uint8_t>(y, x) ? cv::GC_PR_FGD : cv::GC_PR_BGD;
        }

    for (int top = 0; top < labels.rows; top += kTile)
        for (int left = 0; left < labels.cols; left += kTile) {
            const cv::Rect tile =
                cv::Rect(left, top, kTile, kTile) & cv::Rect(0, 0, labels.cols, labels.rows);
            bool open = false;
            for (int y = tile.y; y < tile.y + tile.height && !open; ++y)
                for (int x = tile.x; x < tile.x + tile.width && !open; ++x)
                    open = labels.at<std::uint8_t>(y, x) == cv::GC_PR_FGD ||
                           labels.at<std::uint8_t>(y, x) == cv::GC_PR_BGD;
            if (!open) continue;
            const cv::Rect around =
                cv::Rect(tile.x - kTileRim, tile.y - kTileRim, tile.width + 2 * kTileRim,
                         tile.height + 2 * kTileRim) &
                cv::Rect(0, 0, labels.cols, labels.rows);
            cv::Mat tile_labels = labels(around).clone();
            const cv::Mat tile_image = image(crop)(around).clone();
            cv::grabCut(tile_image, tile_labels, cv::Rect(), background_model, figure_model, 1,
                        cv::GC_EVAL_FREEZE_MODEL);
            const cv::Rect inner(tile.x - around.x, tile.y - around.y, tile.width, tile.height);
            tile_labels(inner).copyTo(labels(tile));
        }
    return figure_of(labels);
}

// A stroke corrects what it touches: of what changed since the last result, only the parts that
// meet a hinted cell are taken, so that the colour models learnt anew move nothing far from it.
cv::Mat AutoCutout::Model::only_near_hints(const cv::Mat& found_now, const cv::Mat& full) const {
    cv::Mat changed = found_now != result;
    cv::Mat parts;
    const int count = cv::connectedComponents(changed, parts, 8);
    std::vector<std::uint8_t> keep(std::size_t(count), 0);
    for (int y = 0; y < full.rows; ++y)
        for (int x = 0; x < full.cols; ++x) {
            const std::uint8_t label = full.at<std::uint8_t>(y, x);
            const bool hinted =
                (label == cv::GC_FGD) ||
                (label == cv::GC_BGD && box.contains(crop.x + x + 1, crop.y + y + 1));
            if (!hinted) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int ny = y + dy, nx = x + dx;
                    if (ny >= 0 && nx >= 0 && ny < parts.rows && nx < parts.cols)
                        keep[std::size_t(parts.at<int>(ny, nx))] = 1;
                }
        }
    keep[0] = 0;
    cv::Mat kept = result.clone();
    for (int y = 0; y < kept.rows; ++y)
        for (int x = 0; x < kept.cols; ++x)
            if (keep[std::size_t(parts.at<int>(y, x))])
                kept.at<std::uint8_t>(y, x) = found_now.at<std::uint8_t>(y, x);
    return kept;
}

MaskGrid AutoCutout::Model::grid_of(const cv::Mat& figure) const {
    MaskGrid grid;
    for (int row = 0; row < figure.rows; ++row)
        for (int column = 0; column < figure.cols; ++column) {
            const std::int32_t x = crop.x + column + 1;
            const std::int32_t y = crop.y + row + 1;
            if (figure.at<std::uint8_t>(row, column) && box.contains(x, y)) grid.set_cell(x, y, 1);
        }
    return grid;
}

MaskGrid AutoCutout::Model::find(const Rect& wanted, const CutoutHints& hints) {
    const bool stroke = found && wanted.intersect(cells) == box;
    if (!stroke) start(wanted, true, kCoarsePixels);
    const cv::Mat full = full_labels(hints);
    cv::Mat coarse = coarse_from(full);
    if (stroke) {
        // The last result with the strokes so far as fixed: GrabCut goes on from there.
        for (int y = 0; y < coarse.rows; ++y)
            for (int x = 0; x < coarse.cols; ++x) {
                std::uint8_t& label = coarse.at<std::uint8_t>(y, x);
                if (label == cv::GC_PR_FGD || label == cv::GC_PR_BGD)
                    label = is_figure(coarse_labels.at<std::uint8_t>(y, x)) ? cv::GC_PR_FGD
                                                                            : cv::GC_PR_BGD;
            }
    } else {
        background_model.release();
        figure_model.release();
    }
    segment_coarse(coarse, !stroke || background_model.empty());
    coarse_labels = coarse;

    cv::Mat figure =
        cleaned(background_model.empty() ? figure_of(full) : refine(coarse, full), full);
    if (stroke) figure = only_near_hints(figure, full);
    result = figure;
    found = true;
    return grid_of(result);
}

MaskGrid AutoCutout::Model::find_in(const Rect& area) {
    start(area, false, kWholeCoarsePixels);
    // The rim is background, the middle likely figure, and between them GrabCut decides: a figure
    // that reaches nearer the edges than the middle's margin is not cut off there (a fixed box a
    // tenth inside the picture, outside of which all was background, found 0.812 on average on the
    // quality table of bench/README.md, this 0.854 then). The bottom rim is only likely background:
    // a portrait, or a figure whose feet the photo leaves out, goes on past the bottom edge.
    cv::Mat full(crop.size(), CV_8U, cv::Scalar(cv::GC_BGD));
    const int rim = std::max(reach(), std::min(crop.width, crop.height) / kRimParts);
    full(cv::Rect(rim, rim, crop.width - 2 * rim, crop.height - rim)) = cv::GC_PR_BGD;
    const int margin_x = crop.width / kMiddleMarginParts;
    const int margin_y = crop.height / kMiddleMarginParts;
    full(cv::Rect(margin_x, margin_y, crop.width - 2 * margin_x, crop.height - 2 * margin_y)) =
        cv::GC_PR_FGD;
    cv::Mat coarse = coarse_from(full);
    background_model.release();
    figure_model.release();
    segment_coarse(coarse, true);
    const cv::Mat figure =
        cleaned(background_model.empty() ? figure_of(full) : refine(coarse, full), full);
    return grid_of(figure);
}

cv::Mat AutoCutout::Model::cleaned(cv::Mat figure, const cv::Mat& full) const {
    drop_small_parts(figure, 8, kSmallestPart, false);
    cv::Mat holes = 255 - figure;
    drop_small_parts(holes, 4, kSmallestPart, true);
    figure = 255 - holes;
    // Hints have the last word over the cleaning too.
    for (int y = 0; y < full.rows; ++y)
        for (int x = 0; x < full.cols; ++x) {
            const std::uint8_t label = full.at<std::uint8_t>(y, x);
            if (label == cv::GC_FGD) figure.at<std::uint8_t>(y, x) = 255;
            if (label == cv::GC_BGD) figure.at<std::uint8_t>(y, x) = 0;
        }
    return figure;
}

AutoCutout::AutoCutout(const Picture& picture) : model_(std::make_unique<Model>()) {
    model_->cells = cells_with_pixels(picture);
    model_->image = cv::Mat(MaskGrid::kHeight, MaskGrid::kWidth, CV_8UC3, cv::Scalar(0, 0, 0));
    for (std::int32_t y = model_->cells.top; y < model_->cells.bottom; ++y)
        for (std::int32_t x = model_->cells.left; x < model_->cells.right; ++x) {
            const Point p = picture_pixel_of_cell(x, y);
            const Color c = picture.pixel(p.x, p.y);
            model_->image.at<cv::Vec3b>(y - 1, x - 1) = cv::Vec3b(
                std::uint8_t(blue_of(c)), std::uint8_t(green_of(c)), std::uint8_t(red_of(c)));
        }
}

AutoCutout::~AutoCutout() = default;

bool AutoCutout::can_search(const Rect& box) const {
    const Rect inside = box.intersect(model_->cells);
    return !box.empty() && inside.width() >= kSmallestSide && inside.height() >= kSmallestSide;
}

MaskGrid AutoCutout::find_in(const Rect& area) {
    if (!can_search(area)) return MaskGrid();
    return model_->find_in(area);
}

MaskGrid AutoCutout::find(const Rect& box, const CutoutHints& hints) {
    if (!can_search(box)) return MaskGrid();
    return model_->find(box, hints);
}

}  // namespace vb::editor
