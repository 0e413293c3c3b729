#include "tools/mask_tools.h"

namespace vb {

MarkingState Marking;

}  // namespace vb
