#include "zoom/background_zoom.h"

#include "platform/bitmap_file.h"
#include "scene/scene_files.h"
#include "zoom/zoom_rects.h"

namespace vb {

void play_background_zoom(Canvas& canvas) {
    // Loaded once, before the first frame: a file that fails to load leaves the window untouched.
    const Picture picture = load_bitmap_file(scene::kBackgroundPicture);
    // One transfer per frame and no pause between them: the user sees every step of the zoom.
    for (const Rect& ZoomRect : zoom_frame_rects()) canvas.stretch_draw(ZoomRect, picture);
}

}  // namespace vb
