// The bitmap codec at the sizes the program meets: a 736 x 533 picture decoded from memory (the
// film loads three per frame), a 696 x 480 frame encoded and saved whole (one per frame), a
// background loaded whole from its file (the zoom's), and the film's top-left part of an RLE
// file of 8.5 MB that declares 32768 x 32768 pixels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "film/frame_files.h"
#include "platform/bitmap/bitmap_codec.h"
#include "platform/bitmap_file.h"
#include "support/coded_picture.h"
#include "support/file_bytes.h"
#include "support/large_rle_bitmap.h"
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

void write_bytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    test_support::write_file_bytes(
        name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A 24-bit 1024 x 768 picture loaded whole from its file, as the background zoom loads it.
void BM_LoadWhole24Bit1024x768(benchmark::State& state) {
    const test_support::ScratchFolder folder("vb-bitmap-bench");
    write_bytes("ecranpartielplein.bmp", encode_bitmap(test_support::coded_picture(1024, 768)));
    for (auto _ : state) {
        Picture picture = load_bitmap_file("ecranpartielplein.bmp");
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_LoadWhole24Bit1024x768)->Unit(benchmark::kMillisecond);

// The film's 736 x 533 of an RLE8 file of 8.5 MB declaring 32768 x 32768 pixels: every code read
// and checked, only the part painted.
void BM_TopLeftOfRle8Of32768x32768(benchmark::State& state) {
    const test_support::ScratchFolder folder("vb-bitmap-bench");
    write_bytes("moi_nu.bmp", test_support::large_rle8_bitmap(32768, 32768));
    for (auto _ : state) {
        Picture picture = load_bitmap_top_left("moi_nu.bmp", 736, 533);
        benchmark::DoNotOptimize(picture.pixels().data());
    }
}
BENCHMARK(BM_TopLeftOfRle8Of32768x32768)->Unit(benchmark::kMillisecond);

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
