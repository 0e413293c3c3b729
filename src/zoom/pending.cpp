// Placeholder until the zoom lands; this file goes when it does.
#include "zoom/background_zoom.h"

namespace vb {
void PlayBackgroundZoom(Canvas&) {}
}  // namespace vb
