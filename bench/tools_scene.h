#pragma once

#include <algorithm>

#include "masks/mask_grid.h"
#include "platform/bitmap_file.h"
#include "platform/heap_policy.h"
#include "scene/scene_files.h"
#include "support/coded_picture.h"
#include "support/scratch_folder.h"

namespace vb {

// A temporary current folder holding the 736 x 533 picture the mask tools draw and mark over.
class ToolsFolder {
  public:
    ToolsFolder() {
        // The heap's policy, as the program sets it at its start.
        keep_freed_buffers_in_heap();
        save_bitmap_file(scene::kSecondFigurePicture, test_support::coded_picture(736, 533));
    }

  private:
    test_support::ScratchFolder folder_{"vb-tools-bench"};
};

// The worst case of every tool: each of the grid's 392,288 cells marked.
inline MaskGrid all_marked() {
    MaskGrid grid;
    std::fill(grid.cells().begin(), grid.cells().end(), 1);
    return grid;
}

}  // namespace vb
