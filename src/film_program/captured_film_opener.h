#pragma once

#include "film_program/film_making.h"

namespace vb::film_program {

// The 101 frames the window's film captured into the request's folder (film0.bmp …
// imagesfilm100.bmp), checked as video::open_captured_frames checks them, padded to even sides
// for the kinds of video that need them. Throws AppError naming the frames missing or unlike the
// others.
OpenedFilm open_captured_film(const FilmRequest& request);

}  // namespace vb::film_program
