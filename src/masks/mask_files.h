#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "masks/mask_grid.h"

namespace vb {

// The mask text file: one line per cell in file order (x outer, y inner), each the cell's value
// in shortest decimal followed by CR LF. A grid of 0 and 1 gives 1,176,864 bytes.

// Reads mask text into every cell of `grid`, cell after cell:
// - bytes of 0x20 or less are skipped; a 0x1A byte is the end of the text wherever it stands;
// - at the end of the text the cell and every following one become 0, without complaint;
// - otherwise the number is the run of bytes up to the next byte of 0x20 or less, but at most
//   32 bytes: a longer run is cut after its 32nd byte and the remainder counts as the rest of
//   the line (a 33-digit "0...07" reads as 0);
// - the rest of the line is skipped up to and including the next CR and an LF right after it,
//   so a file whose lines end in LF alone yields its first number and then zeros.
// Text after the 392,288th number is never looked at. A token that is no number throws the
// input/output error 106; `grid` is then partly written (callers parse into a scratch grid).
void parse_mask_text(std::span<const std::uint8_t> text, MaskGrid& grid);

// The grid as mask text.
std::vector<std::uint8_t> format_mask_text(const MaskGrid& grid);

// The same two on any run of cells in file order (a grid's are all 392,288 of them).
void parse_mask_cells(std::span<const std::uint8_t> text, std::span<std::int32_t> cells);
std::vector<std::uint8_t> format_mask_cells(std::span<const std::int32_t> cells);

// Reads the file `file_name` into `grid`, all or nothing: the whole file is read and parsed into
// a scratch grid, and `grid` is replaced only when that succeeded. Throws the input/output error
// of the failure (the system's error mapped onto the text-file codes, or 106).
void read_mask_file(const std::string& file_name, MaskGrid& grid);

// Writes `grid` to `file_name`. The old file is replaced only by a complete new one: a file that
// may not be written is refused with code 5 and left as it was, and a failure part-way (a full
// disk: code 101) leaves the old file whole and no temporary file behind.
void write_mask_file(const std::string& file_name, const MaskGrid& grid);

}  // namespace vb
