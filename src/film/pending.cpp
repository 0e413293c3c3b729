// Placeholder until the film lands; this file goes when it does.
#include "film/film.h"

namespace vb {
void RunFilm(Canvas&, Screen&, const MaskGrid&, const MaskGrid&, const MotionAmplitudes&) {}
}  // namespace vb
