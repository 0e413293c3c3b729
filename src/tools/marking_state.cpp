#include "tools/marking_state.h"

namespace vb {

MarkingState marking;

}  // namespace vb
