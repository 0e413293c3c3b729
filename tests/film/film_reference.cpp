// Test tool for the end-to-end film test: renders the film the real program wrote on the memory
// canvas, for comparison frame by frame.
//
//   film_reference <program folder> <start.bmp> <client x> <client y> <output folder>
//                  [<left>,<top>,<width>,<height> ...]
//
// The program folder holds what the program read (the three pictures, "corvinel.txt",
// "corvinels.txt") and the 101 frames it wrote; start.bmp is its client area as the screen
// showed it before the film; (client x, client y) is where the client area stands in a frame;
// the rectangles that follow are the controls, whose looks change by themselves.
// The pictures must be coded pictures (tests/support/coded_picture.h) with the tags 0, 1 and 2 for
// "tresbellenueblonde.bmp", "dos.bmp" and "moi_nu.bmp".
//
// The program takes no settings, so the sway amplitudes it drew are read back from its frames:
// every pixel that frame k's layer 1 painted tells by its colour which picture pixel it is, and
// so how far the frame swayed. From those sways follows, for each turn and axis, a range of
// amplitudes that gives every frame's rounded sway; the film is then rendered by run_film on a
// memory canvas that starts as start.bmp, with amplitudes from those ranges, in the output folder.
// Prints the amplitudes; exits 1 with a reason when the frames do not tell them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "film/draw_layer.h"
#include "film/film.h"
#include "film/frame_files.h"
#include "film/projection.h"
#include "masks/mask_files.h"
#include "platform/bitmap_file.h"
#include "platform/memory_canvas.h"
#include "platform/memory_screen.h"
#include "platform/rounding.h"
#include "scene/scene_files.h"
#include "support/coded_picture.h"

namespace fs = std::filesystem;
using namespace vb;

namespace {

// The tags of the pictures layer 1 paints.
constexpr unsigned kFirstFigureTag = 0;
constexpr unsigned kBackTag = 1;

const char* const kPictures[] = {scene::kFirstFigurePicture, scene::kBackPicture,
                                 scene::kSecondFigurePicture};

struct Fail {
    std::string reason;
};

// The client area of a frame file.
Picture client_of(const Picture& frame, Point origin, std::int32_t width, std::int32_t height) {
    Picture client(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            client.set_pixel(x, y, frame.pixel(origin.x + x, origin.y + y));
    return client;
}

// The rounded sway of frame k, told by the pixels its layer 1 changed between the capture before
// and its own. Only layer 1 of frame k paints its picture into that interval: the layer 2 that a
// frame captured early paints afterwards uses another picture than the next frame's layer 1.
bool recover_sway(std::int32_t k, const Picture& before, const Picture& after,
                  const MaskGrid& secondary, const std::vector<Rect>& controls, Point& sway) {
    const PanelScreenCorners c =
        ProjectPanelCorners(PanelGeometry{}, CameraPoseForAngle(OrbitAngle(k)));
    const bool rightwards = c.TopRight.x > c.BaseLeft.x;
    const unsigned tag = rightwards ? kFirstFigureTag : kBackTag;
    const auto columns = layer_columns(c.BaseLeft.x, c.TopRight.x);
    std::map<std::pair<std::int32_t, std::int32_t>, int> votes;
    for (std::int32_t y = 0; y < after.height(); ++y)
        for (std::int32_t x = 0; x < after.width(); ++x) {
            const Color now = after.pixel(x, y);
            const test_support::DecodedColor source = test_support::decode_color(now);
            if (now == before.pixel(x, y) || source.tag != tag) continue;
            if (std::any_of(controls.begin(), controls.end(),
                            [&](const Rect& r) { return r.contains(x, y); }))
                continue;
            const std::int32_t i = source.x;
            const std::int32_t j = source.y;
            if (i < 1 || i > kLayerColumns || j < 1 || j > kLayerRows) continue;
            if (secondary.cell(i, j) != 1) continue;
            ++votes[{x - columns[i - 1], y - (c.BaseLeft.y + j)}];
        }
    if (votes.empty()) return false;
    int total = 0;
    auto best = votes.begin();
    for (auto it = votes.begin(); it != votes.end(); ++it) {
        total += it->second;
        if (it->second > best->second) best = it;
    }
    if (best->second * 10 < total * 9)
        throw Fail{"frame " + std::to_string(k) + ": its layer 1 pixels disagree on the sway"};
    sway = Point{best->first.first, best->first.second};
    return true;
}

// The amplitudes A with round_half_even(sine * A) == rounded for every (sine, rounded) of one turn
// and axis.
double fit_amplitude(const std::vector<std::pair<double, std::int32_t>>& sways, const char* what) {
    double lo = -1e9, hi = 1e9;
    for (const auto& [s, r] : sways) {
        if (std::fabs(s) < 1e-12) {
            if (r != 0) throw Fail{std::string(what) + ": a frame without sine swayed"};
            continue;
        }
        const double a = (r - 0.5) / s, b = (r + 0.5) / s;
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
    }
    if (!(lo < hi)) throw Fail{std::string(what) + ": no amplitude gives every frame's sway"};
    return (lo + hi) / 2;
}

int run(int argc, char** argv) {
    if (argc < 6)
        throw Fail{"usage: film_reference <program folder> <start.bmp> <x> <y> <out> [rects]"};
    const fs::path program = fs::absolute(argv[1]);
    const Picture start = load_bitmap_file(argv[2]);
    const Point origin{std::atoi(argv[3]), std::atoi(argv[4])};
    const fs::path out = fs::absolute(argv[5]);
    std::vector<Rect> controls;
    for (int a = 6; a < argc; ++a) {
        int left = 0, top = 0, width = 0, height = 0;
        if (std::sscanf(argv[a], "%d,%d,%d,%d", &left, &top, &width, &height) != 4)
            throw Fail{std::string("not a rectangle: ") + argv[a]};
        controls.push_back(Rect{left, top, left + width, top + height});
    }

    MaskGrid primary, secondary;
    read_mask_file(program / scene::kPrimaryMaskFile, primary);
    read_mask_file(program / scene::kSecondaryMaskFile, secondary);

    // The sway of every frame whose layer 1 shows.
    std::map<std::int32_t, Point> recovered;
    std::vector<std::pair<double, std::int32_t>> fits[4];  // first x, first y, second x, second y
    Picture before = start;
    const Picture first_frame = load_bitmap_file(program / frame_file_name(0));
    const std::int32_t frame_width = first_frame.width(), frame_height = first_frame.height();
    for (std::int32_t k = 0; k <= 100; ++k) {
        const Picture after = client_of(load_bitmap_file(program / frame_file_name(k)), origin,
                                        start.width(), start.height());
        Point sway;
        if (recover_sway(k, before, after, secondary, controls, sway)) {
            recovered[k] = sway;
            // The sines themselves, from amplitudes of 1.
            const Sway unit = sway_for_frame(k, MotionAmplitudes{1, 1, 1, 1});
            const int turn = k <= 50 ? 0 : 2;
            fits[turn].push_back({unit.x, sway.x});
            fits[turn + 1].push_back({unit.y, sway.y});
        }
        before = after;
    }
    const MotionAmplitudes amplitudes{
        fit_amplitude(fits[0], "first turn x"), fit_amplitude(fits[1], "first turn y"),
        fit_amplitude(fits[2], "second turn x"), fit_amplitude(fits[3], "second turn y")};
    for (const auto& [k, sway] : recovered) {
        const Sway s = sway_for_frame(k, amplitudes);
        if (round_half_even(s.x) != sway.x || round_half_even(s.y) != sway.y)
            throw Fail{"frame " + std::to_string(k) + ": the amplitudes found miss its sway"};
    }
    std::printf("%.6f %.6f %.6f %.6f (from %zu and %zu frames)\n", amplitudes.FirstTurnX,
                amplitudes.FirstTurnY, amplitudes.SecondTurnX, amplitudes.SecondTurnY,
                fits[0].size(), fits[2].size());

    fs::create_directories(out);
    for (const char* name : kPictures)
        fs::copy_file(program / name, out / name, fs::copy_options::overwrite_existing);
    fs::current_path(out);
    MemoryCanvas canvas(start.width(), start.height(), clBlack);
    canvas.surface() = start;
    MemoryScreen screen(canvas, Rect{0, 0, frame_width, frame_height}, origin, clBlack, clBlack,
                        frame_width, frame_height);
    run_film(canvas, screen, primary, secondary, amplitudes);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const Fail& f) {
        std::fprintf(stderr, "film_reference: %s\n", f.reason.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "film_reference: %s\n", e.what());
    }
    return 1;
}
