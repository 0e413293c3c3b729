#include "masks/motion_amplitudes.h"

#include <chrono>

namespace vb {

double UniformRandom::next() {
    // The top 53 bits scaled by 2^-53: every double this gives is below 1. std::generate_canonical
    // may round up to exactly 1.0, which would put an amplitude on its excluded upper bound.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::uint64_t clock_seed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch() /
                                      std::chrono::nanoseconds(1));
}

MotionAmplitudes draw_motion_amplitudes(const std::function<double()>& uniform) {
    MotionAmplitudes amplitudes;
    // One statement per draw: the order of the four numbers is fixed.
    amplitudes.FirstTurnX = uniform() * 800 - 400;
    amplitudes.FirstTurnY = uniform() * 600 - 300;
    amplitudes.SecondTurnX = uniform() * 800 - 400;
    amplitudes.SecondTurnY = uniform() * 300 - 300;
    return amplitudes;
}

}  // namespace vb
