#include "shell/new_scene_dialog/background_work.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <string>

namespace vb {
namespace {

// Until the work is done, as the dialog's loop waits: in the event loop, which the work's end
// wakes.
template <class Result>
void wait_for(BackgroundWork<Result>& work) {
    while (!work.done()) Fl::wait(1.0);
}

TEST(BackgroundWork, HandsOverItsResultOrItsFailure) {
    std::promise<void> go;
    BackgroundWork<std::string> work([started = go.get_future().share()] {
        started.wait();
        return std::string("fait");
    });
    // It runs apart: not done until it is let go.
    EXPECT_FALSE(work.done());
    go.set_value();
    wait_for(work);
    EXPECT_EQ(work.take(), "fait");

    BackgroundWork<int> failing([]() -> int { throw std::runtime_error("illisible"); });
    wait_for(failing);
    EXPECT_THROW(failing.take(), std::runtime_error);
}

TEST(LatestValue, KeepsOnlyTheLastValue) {
    LatestValue<int> value;
    EXPECT_EQ(value.get(), std::nullopt);
    value.set(1);
    value.set(2);
    EXPECT_EQ(value.get(), 2);
}

}  // namespace
}  // namespace vb
