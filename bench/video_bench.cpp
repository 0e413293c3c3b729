// The video writer alone, on a moving test pattern: the frames made on the calling thread while
// the encoder works on the one before. 240 frames, the default film's length at 30 a second.
#include <benchmark/benchmark.h>

#include <string>

#include "support/pattern_film.h"
#include "support/scratch_folder.h"
#include "video/video_writer.h"

namespace {

constexpr int kFrames = 240;
const char* const kOutputs[] = {"film.mp4", "film.webm", "film.gif"};

// Args: width, height, kind (0 MP4, 1 WebM, 2 GIF).
void BM_WriteVideo(benchmark::State& state) {
    vb::test_support::ScratchFolder scratch("vb-video-bench");
    vb::test_support::PatternFilm film(int(state.range(0)), int(state.range(1)), kFrames, 4);
    const std::string output = kOutputs[state.range(2)];
    for (auto _ : state) {
        if (vb::video::write_video(output, film, vb::video::VideoSettings{30, std::nullopt}) !=
            vb::video::WriteOutcome::kWritten)
            state.SkipWithError("stopped");
    }
    state.counters["frames/s"] = benchmark::Counter(double(kFrames) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteVideo)
    ->Args({1920, 1080, 0})
    ->Args({1280, 720, 0})
    ->Args({1280, 720, 1})
    ->Args({1280, 720, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
