// Placeholders until the mask files land; this file goes when they do.
#include "masks/scene_loading.h"

namespace vb {
void LoadScene(MaskGrid&, MaskGrid&, MotionAmplitudes&) {}
void SavePrimaryMask(const MaskGrid&) {}
}  // namespace vb
