#pragma once

#include <cstdint>
#include <memory>

#include "clean_film/clean_film_options.h"
#include "clean_film/clean_film_scene.h"
#include "platform/picture.h"
#include "video/frame_source.h"

namespace vb {

// The film of the scene drawn clean at any size: the captured film's camera, layers, masks,
// pictures and sway, with fractions kept (see clean_film_view.h), over the background and nothing
// of the window. Each output pixel of a layer takes its colour from the layer's picture by
// bilinear filtering at its centre's picture position. Where the picture's pixels are at least an
// output pixel each way (video sizes, the panel not edge-on) the mask's edge is the line where the
// marks filtered bilinearly are 1/2, anti-aliased over one output pixel, so that no cell shows as a
// step; where they are smaller, a pixel is covered in the proportion of its area over marked cells.
// Layer 2 goes over layer 1, both over the background (or, with the options' trail, over the frame
// before). Frames are drawn on two threads, each about half of the work.
class CleanFilmRenderer final : public video::FrameSource {
  public:
    // Keeps what it needs of the scene. Throws AppError with the message of
    // clean_film_options_problem(options, SideRule::kAny) for options no film can be made with.
    CleanFilmRenderer(const CleanFilmScene& scene, const CleanFilmOptions& options);
    ~CleanFilmRenderer() override;
    CleanFilmRenderer(const CleanFilmRenderer&) = delete;
    CleanFilmRenderer& operator=(const CleanFilmRenderer&) = delete;

    std::int32_t width() const override;
    std::int32_t height() const override;
    std::int32_t frame_count() const override;
    // Frame `index` at film time clean_film_time(index, frame_count()). With trail, frame 0 begins
    // on the background and every other frame goes over the one before; asked out of order, the
    // frames before are drawn again first.
    void render(std::int32_t index, Picture& frame) override;

    // The scene at film time `film_frame` (0 to 100) over the background, whatever the trail.
    void render_at(double film_frame, Picture& frame);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vb
