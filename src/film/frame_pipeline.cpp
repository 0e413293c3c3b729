/*
 * Queues picture loads and frame saves for the worker, and keeps each job in a deque as well so
 * that the window thread can run it or wait for it. Loads are taken in the order they were queued,
 * so each take_pictures needs an earlier load_pictures.
 */
#include "film/frame_pipeline.h"

#include <utility>

#include "platform/bitmap_file.h"

namespace vb {

void FramePipeline::load_pictures(const PanelScreenCorners& corners) {
    auto& loads = loads_.emplace_back();
    for (std::size_t number = 0; number < kFramePictureCount; ++number) {
        loads[number] = std::make_shared<Job<Picture>>(
            [number, corners] { return load_frame_picture(number, corners); });
        // The lambda shares ownership, so the job outlives its array if take_pictures throws and
        // drops it.
        worker_.hand_over([load = loads[number]] { load->run_unless_taken(); });
    }
}

FramePictures FramePipeline::take_pictures() {
    const auto loads = std::move(loads_.front());
    loads_.pop_front();
    FramePictures pictures;
    for (std::size_t number = 0; number < kFramePictureCount; ++number) {
        // If the worker has already taken the job, this does nothing and get() below blocks until
        // it is done.
        loads[number]->run_unless_taken();
        frame_picture(pictures, number) = loads[number]->result.get();
    }
    return pictures;
}

void FramePipeline::save(std::string file_name, Picture frame) {
    auto save = std::make_shared<Job<void>>(
        [this, name = std::move(file_name), shot = std::make_shared<Picture>(std::move(frame))] {
            // Unsynced: a frame lost to a power cut is made again by the next film, and waiting
            // for the disk 101 times would cost the film its time.
            save_bitmap_file(name, *shot, Durability::kUnsynced, [this](std::string old_file) {
                replaced_files_.remove(std::move(old_file));
            });
        });
    saves_.push_back(save);
    worker_.hand_over([save] { save->run_unless_taken(); }, true);
}

void FramePipeline::wait_for_saves() {
    // After a failure the later saves are no longer waited for, though the worker still holds
    // them.
    while (!save_failure_ && !saves_.empty()) {
        try {
            saves_.front()->run_unless_taken();
            saves_.front()->result.get();
        } catch (...) {
            save_failure_ = std::current_exception();
        }
        saves_.pop_front();
    }
    if (save_failure_) std::rethrow_exception(save_failure_);
}

}  // namespace vb
