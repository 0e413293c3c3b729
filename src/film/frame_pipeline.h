#pragma once

#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "film/frame_pictures.h"
#include "platform/file_remover.h"
#include "platform/picture.h"
#include "platform/work_thread.h"

namespace vb {

// The film's second thread, so that it keeps both cores busy: while the window thread paints a
// frame, this one encodes and saves the frame captured before and reads and decodes the next
// frame's pictures. It works only on files and pictures, never on the window or the X display
// (Xlib is not made thread-safe here).
//
// A failure there is carried to the window thread and rethrown as it was thrown, the same
// AppError, when that thread asks for the result: the film asks at the point where the same
// failure would have come if it had done the work itself.
//
// The saves run one after the other in the order they are handed over, and before any loading:
// the window waits for each before it shows anything more, so a save's time is the least a frame
// can take. A save or a picture is made by whichever thread comes to it first: the window thread
// makes those not started yet when it needs them rather than wait, as when this thread is still
// reading a large picture.
class FramePipeline {
  public:
    // The destructor finishes the work handed over, then ends the thread; the film waits for the
    // saves before, to learn how they went.
    FramePipeline() = default;
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;

    // Starts loading the pictures of the frame whose panel projects to `corners`
    // (load_frame_picture).
    void load_pictures(const PanelScreenCorners& corners);
    // The pictures of the earliest load not taken yet, once loaded. Throws the AppError of the
    // first of them, in their order, that could not be loaded.
    FramePictures take_pictures();

    // Hands a captured frame over to be saved as `file_name` (save_bitmap_file).
    void save(std::string file_name, Picture frame);
    // Waits until every frame handed over is saved. Throws the AppError of the first that could
    // not be, again each time it is asked.
    void wait_for_saves();

  private:
    // Work done by whichever thread comes to it first; its result, or its failure, waits in
    // `result`, taken from `work` before either thread can run it.
    template <class T>
    struct Job {
        std::atomic<bool> taken{false};
        std::packaged_task<T()> work;
        std::future<T> result;
        explicit Job(std::function<T()> f) : work(std::move(f)), result(work.get_future()) {}
        void run_unless_taken() {
            if (!taken.exchange(true)) work();
        }
    };

    std::deque<std::array<std::shared_ptr<Job<Picture>>, kFramePictureCount>> loads_;
    std::deque<std::shared_ptr<Job<void>>> saves_;
    std::exception_ptr save_failure_;

    // The frame files a save replaces, removed apart from the saves (see FileRemover).
    FileRemover replaced_files_;
    // Saves are its urgent work, loads the rest. Last, so that it ends before what it uses goes.
    WorkThread worker_;
};

}  // namespace vb
