/*
 * Loads the scene from the request's folder and returns a renderer built on it, together with the
 * scene's notes.
 */
#include "film_program/clean_film_opener.h"

#include <memory>

#include "clean_film/clean_film_renderer.h"
#include "clean_film/clean_film_scene.h"

namespace vb::film_program {

OpenedFilm open_clean_film(const FilmRequest& request) {
    const CleanFilmScene scene = CleanFilmScene::load(request.folder);
    return OpenedFilm{std::make_unique<CleanFilmRenderer>(scene, request.film), scene.notes};
}

}  // namespace vb::film_program
