#include "masks/scene_loading.h"

#include "masks/mask_files.h"
#include "masks/motion_amplitudes.h"
#include "scene/scene_files.h"

namespace vb {

void load_scene(MaskGrid& primary, MaskGrid& secondary, MotionAmplitudes& amplitudes,
                const std::function<std::uint64_t()>& seed_source) {
    // The order is part of the behaviour: the primary grid is already replaced when the second
    // file turns out to be missing or bad, and the amplitudes are drawn only after both loaded.
    read_mask_file(scene::kPrimaryMaskFile, primary);
    read_mask_file(scene::kSecondaryMaskFile, secondary);
    UniformRandom random(seed_source());
    amplitudes = draw_motion_amplitudes([&random] { return random.next(); });
}

void save_primary_mask(const MaskGrid& primary) {
    write_mask_file(scene::kPrimaryMaskFile, primary);
}

}  // namespace vb
