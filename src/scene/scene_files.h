#pragma once

namespace vb::scene {

// The files of a scene, as the program names them in the folder it works in.

// The first figure from the front, cut out through the secondary mask by the film's first layer.
inline constexpr const char* kFirstFigurePicture = "tresbellenueblonde.bmp";
// The back of the figures: both layers show it once the panel has turned away.
inline constexpr const char* kBackPicture = "dos.bmp";
// The second figure from the front, cut out through the primary mask by the second layer; the
// mask tools mark it and the cut-out export copies it.
inline constexpr const char* kSecondFigurePicture = "moi_nu.bmp";
// The picture the background zoom plays into.
inline constexpr const char* kBackgroundPicture = "ecranpartielplein.bmp";

// The masks: the primary one over the second figure, the secondary one over the first figure.
inline constexpr const char* kPrimaryMaskFile = "corvinel.txt";
inline constexpr const char* kSecondaryMaskFile = "corvinels.txt";

// What the cut-out export writes.
inline constexpr const char* kCutoutFile = "bouge.bmp";

}  // namespace vb::scene
