#pragma once

#include "film_program/film_making.h"

namespace vb::film_program {

// The scene of the request's folder, drawn clean by the renderer at the request's size, frame
// rate and length. Throws AppError naming the file that cannot be read.
OpenedFilm open_clean_film(const FilmRequest& request);

}  // namespace vb::film_program
