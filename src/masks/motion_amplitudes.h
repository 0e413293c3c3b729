#pragma once

#include <cstdint>
#include <functional>
#include <random>

namespace vb {

// The four sway amplitudes the scene loading draws and the film reads: the x and y amplitude of
// the camera's first turn and of its second.
struct MotionAmplitudes {
    double FirstTurnX = 0;
    double FirstTurnY = 0;
    double SecondTurnX = 0;
    double SecondTurnY = 0;
};

// Uniform random numbers in [0, 1), the only random source of the program.
class UniformRandom {
  public:
    explicit UniformRandom(std::uint64_t seed) : engine_(seed) {}
    double next();

  private:
    std::mt19937_64 engine_;
};

// A seed from the time of day, different for every scene loading.
std::uint64_t clock_seed();

// The four sway amplitudes from four fresh numbers r of `uniform`, drawn in this order:
// FirstTurnX = r * 800 - 400, FirstTurnY = r * 600 - 300, SecondTurnX = r * 800 - 400 and
// SecondTurnY = r * 300 - 300 (the second turn never sways upwards).
MotionAmplitudes draw_motion_amplitudes(const std::function<double()>& uniform);

}  // namespace vb
