// Placeholders until the mask tools land; this file goes when they do.
#include "tools/mask_tools.h"

namespace vb {
MarkingState Marking;
void StartMarkingAfresh(Canvas&, MaskGrid&, MarkingState&) {}
void MarkAtMouse(Canvas&, Screen&, MaskGrid&) {}
void ShowMarks(Canvas&, const MaskGrid&) {}
void RedrawPicture(Canvas&) {}
void MoveMaskCursor(Canvas&, MarkingState&, std::int32_t, std::int32_t) {}
void SaveRunStart(MarkingState&) {}
void SetRun(MarkingState&, MaskGrid&, std::int32_t) {}
void CursorToRunStart(MarkingState&) {}
void CursorToRunEnd(MarkingState&) {}
void ExportCutout(Canvas&, const MaskGrid&) {}
}  // namespace vb
