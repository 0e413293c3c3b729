// The bitmap codec at the sizes the program meets: a 736 x 533 picture decoded from memory (the
// film loads three per frame) and a 696 x 480 frame encoded and saved whole (one per frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "film/frame_files.h"
#include "platform/bitmap/bitmap_codec.h"
#include "platform/bitmap_file.h"
#include "support/coded_picture.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

void BM_Decode24Bit736x533(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = encode_bitmap(test_support::coded_picture(736, 533));
    for (auto _ : state) {
        Picture picture = decode_bitmap(bytes);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_Decode24Bit736x533)->Unit(benchmark::kMillisecond);

// Encoding, the temporary file, its writing and its rename: onto a new name (as the film's frames
// usually are, range 0) or over the previous file of that name (a second run, range 1).
void BM_EncodeAndSave696x480(benchmark::State& state) {
    const bool replace = state.range(0) == 1;
    const test_support::ScratchFolder folder("vb-bitmap-bench");
    const std::string name = frame_file_name(0);
    const Picture frame = test_support::coded_picture(696, 480);
    save_bitmap_file(name, frame);
    for (auto _ : state) {
        if (!replace) {
            state.PauseTiming();
            std::filesystem::remove(name);
            state.ResumeTiming();
        }
        save_bitmap_file(name, frame);
    }
}
BENCHMARK(BM_EncodeAndSave696x480)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vb
