// varbodine1-scene on the pictures people have: four 12-megapixel JPEG photos into a whole scene
// (both figures, the back and the background), one 736 x 533 PNG cut-out, and the largest pictures
// a small file can declare. The program runs as a child process, as a user runs it, so its start,
// the image library's start and its peak memory count; the import in this process tells the work
// from the start.
//
// A child's peak memory as the system reports it is at least that of the process it was started
// from, so the pictures are made in a process apart and this one stays small until the programs
// have run (its own peak is reported beside the child's, as bench_MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vips/vips8>

#include "child_run.h"
#include "photos.h"
#include "scene_import/scene_plan.h"
#include "scene_import/vips_session.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

using vips::VImage;

// A 736 x 533 cut-out: a disc of colour on transparency.
void write_cutout(const std::string& name) {
    scene_import::start_image_library();
    const VImage x = VImage::xyz(736, 533);
    const VImage distance = ((x[0] - 368) * (x[0] - 368) + (x[1] - 266) * (x[1] - 266)).pow(0.5);
    const VImage alpha = (distance < 240).ifthenelse(255, 0);
    const VImage color = VImage::perlin(736, 533).linear(120, 128);
    color.bandjoin(color.linear(0.5, 40))
        .bandjoin(color.linear(-1, 255))
        .bandjoin(alpha)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .pngsave(name.c_str());
}

// The largest pictures a small file can declare: 34 bytes of lossless WebP of 16383 x 16383 pixels
// of one colour, and a PNG of 16384 x 16384 black pixels of 8-bit RGB (768 MB decoded, the most a
// PNG may have).
void write_largest(const std::string& webp, const std::string& png) {
    const std::uint8_t bytes[] = {0x52, 0x49, 0x46, 0x46, 0x1a, 0x00, 0x00, 0x00, 0x57,
                                  0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x4c, 0x0e, 0x00,
                                  0x00, 0x00, 0x2f, 0xfe, 0xbf, 0xff, 0x0f, 0x07, 0x10,
                                  0x11, 0xfd, 0x0f, 0x44, 0x44, 0xff, 0x03};
    std::FILE* file = std::fopen(webp.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes, 1, sizeof bytes, file) != sizeof bytes ||
        std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + webp);
    scene_import::start_image_library();
    VImage::black(16384, 16384, VImage::option()->set("bands", 3))
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .pngsave(png.c_str(), VImage::option()->set("compression", 1));
}

// The pictures, made once in a forked process before this one starts the image library (a
// process forked after that would inherit its threads' locks but not the threads). The folder
// goes when the benchmarks end.
class Pictures {
  public:
    Pictures() {
        const pid_t pid = ::fork();
        if (pid == 0) {
            write_photo(path("anna.jpg"), 1, 1);
            write_photo(path("ben.jpg"), 2, 6);
            write_photo(path("back.jpg"), 3, 1);
            write_photo(path("beach.jpg"), 4, 1);
            write_cutout(path("cutout.png"));
            write_largest(path("largest.webp"), path("largest.png"));
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the pictures could not be made");
    }
    std::string path(const char* name) const { return (folder_.path() / name).string(); }

  private:
    test_support::ScratchFolder folder_{"vb-scene-pictures"};
};

const Pictures& pictures() {
    static const Pictures made;
    return made;
}

void report(benchmark::State& state, const bench::ChildRun& run) {
    state.SetIterationTime(run.wall_seconds);
    state.counters["cpu_ms"] = run.cpu_seconds * 1e3;
    state.counters["peak_MB"] = run.peak_mb;
    rusage self{};
    ::getrusage(RUSAGE_SELF, &self);
    state.counters["bench_MB"] = double(self.ru_maxrss) / 1024;
}

void BM_FourPhotosIntoAScene(benchmark::State& state) {
    const Pictures& p = pictures();
    const test_support::ScratchFolder folder("vb-scene-bench");
    for (auto _ : state)
        report(state, bench::run_child({VB_SCENE_PROGRAM, "scene", "--first", p.path("anna.jpg"),
                                        "--second", p.path("ben.jpg"), "--back", p.path("back.jpg"),
                                        "--background", p.path("beach.jpg"), "--mask-from",
                                        "key:808080", "--force"}));
}
BENCHMARK(BM_FourPhotosIntoAScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CutoutPng736x533(benchmark::State& state) {
    const Pictures& p = pictures();
    const test_support::ScratchFolder folder("vb-scene-bench");
    for (auto _ : state)
        report(state, bench::run_child(
                          {VB_SCENE_PROGRAM, "scene", "--first", p.path("cutout.png"), "--force"}));
}
BENCHMARK(BM_CutoutPng736x533)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The worst a picture's decoding may cost: peak memory within 512 MB, time within 5 s.
void BM_LargestWebp(benchmark::State& state) {
    const Pictures& p = pictures();
    const test_support::ScratchFolder folder("vb-scene-bench");
    for (auto _ : state)
        report(state, bench::run_child({VB_SCENE_PROGRAM, "scene", "--back", p.path("largest.webp"),
                                        "--force"}));
}
BENCHMARK(BM_LargestWebp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LargestPng(benchmark::State& state) {
    const Pictures& p = pictures();
    const test_support::ScratchFolder folder("vb-scene-bench");
    for (auto _ : state)
        report(state, bench::run_child(
                          {VB_SCENE_PROGRAM, "scene", "--back", p.path("largest.png"), "--force"}));
}
BENCHMARK(BM_LargestPng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The same imports in this process, into a fresh folder: the work without the program's start.
void import_in_process(benchmark::State& state, scene_import::SceneRequest request) {
    const test_support::ScratchFolder folder("vb-scene-bench");
    request.folder = "scene";
    request.force = true;
    for (auto _ : state) {
        std::ostringstream out;
        scene_import::import_scene(request, out);
    }
}

void BM_CutoutImportOnly(benchmark::State& state) {
    scene_import::SceneRequest request;
    request.first = pictures().path("cutout.png");
    import_in_process(state, request);
}
BENCHMARK(BM_CutoutImportOnly)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_FourPhotosImportOnly(benchmark::State& state) {
    const Pictures& p = pictures();
    scene_import::SceneRequest request;
    request.first = p.path("anna.jpg");
    request.second = p.path("ben.jpg");
    request.back = p.path("back.jpg");
    request.background = p.path("beach.jpg");
    request.mask = {scene_import::MaskSource::Kind::kKey, rgb(128, 128, 128), 32};
    import_in_process(state, request);
}
BENCHMARK(BM_FourPhotosImportOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace vb
