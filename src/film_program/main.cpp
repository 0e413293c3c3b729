// varbodine1-film [FOLDER] [-o OUTPUT] [--size WxH] [--fps N] [--seconds S] [--trail]
//                 [--quality N]
// varbodine1-film --captured [FOLDER] [-o OUTPUT] [--fps N] [--quality N]
// Makes the film of a scene, or the film the window captured, as a video, without a window; see
// usage_text().
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "film_program/captured_film_opener.h"
#include "film_program/clean_film_opener.h"
#include "film_program/film_making.h"
#include "film_program/film_options.h"
#include "scene/program_answers.h"

namespace {

// Ctrl+C or a termination asks the writer to stop before its next frame; it removes what it
// wrote, and the program ends as the signal would have ended it.
std::atomic<bool> stop_requested = false;
volatile std::sig_atomic_t stop_signal = 0;

void ask_to_stop(int signal) {
    stop_signal = signal;
    stop_requested = true;
}

void stop_on_signals() {
    struct sigaction action {};
    action.sa_handler = ask_to_stop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vb::film_program;
    constexpr const char* kProgram = "varbodine1-film";
    const ParsedOptions parsed =
        parse_film_options(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto answered = vb::answer_without_work(parsed, kProgram, usage_text()))
        return *answered;
    stop_on_signals();
    const FilmOpener open = parsed.request.captured ? open_captured_film : open_clean_film;
    switch (make_film(parsed.request, open, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1,
                      &stop_requested)) {
        case FilmOutcome::kWritten:
            return 0;
        case FilmOutcome::kFailed:
            return 1;
        case FilmOutcome::kStopped:
            return 128 + stop_signal;
    }
    return 1;
}
