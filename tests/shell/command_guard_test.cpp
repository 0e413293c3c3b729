#include "shell/command_guard.h"

#include <FL/Fl_Window.H>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace vb {
namespace {

// Commands never overlap: one asked for while another runs (from a message box's event loop, or
// from the other window) is refused, and the guard is free again once the first has ended.
TEST(CommandGuard, ACommandNeverStartsInsideAnother) {
    // The guard drops the input queued for the program, which takes the display.
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    Fl_Window main_window(100, 100);
    Fl_Window editor_window(100, 100);
    CommandGuard guard("varbodine1");
    std::vector<const char*> ran;
    bool inner_ran = true;
    const bool outer_ran = guard.run(main_window, [&] {
        ran.push_back("outer");
        EXPECT_TRUE(guard.running());
        inner_ran = guard.run(
            editor_window, [&] { ran.push_back("inner"); }, QueuedInput::kKept);
    });
    EXPECT_TRUE(outer_ran);
    EXPECT_FALSE(inner_ran);
    EXPECT_FALSE(guard.running());
    EXPECT_TRUE(guard.run(editor_window, [&] { ran.push_back("next"); }));
    EXPECT_EQ(ran, (std::vector<const char*>{"outer", "next"}));
}

// While held (a video being made beside the event loop), every command is refused and the holder
// hears of each; once released, commands run again.
TEST(CommandGuard, NoCommandRunsWhileHeld) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    Fl_Window window(100, 100);
    CommandGuard guard("varbodine1");
    int refused = 0;
    int ran = 0;
    guard.hold([&] { ++refused; });
    EXPECT_TRUE(guard.held());
    EXPECT_FALSE(guard.run(window, [&] { ++ran; }));
    EXPECT_FALSE(guard.run(
        window, [&] { ++ran; }, QueuedInput::kKept));
    EXPECT_EQ(refused, 2);
    guard.release();
    EXPECT_FALSE(guard.held());
    EXPECT_TRUE(guard.run(window, [&] { ++ran; }));
    EXPECT_EQ((std::pair{refused, ran}), (std::pair{2, 1}));
}

}  // namespace
}  // namespace vb
