#pragma once

#include "platform/canvas.h"

namespace vb {

// "Fond": the 100-frame zoom into "ecranpartielplein.bmp".
void play_background_zoom(Canvas& canvas);

}  // namespace vb
