#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "masks/mask_grid.h"

namespace vb {

// The mask text file: one line per cell in file order (x outer, y inner), each the cell's value
// in shortest decimal followed by CR LF. A grid of 0 and 1 gives 1,176,864 bytes.

// Mask text arriving a piece at a time: a file read in bounded pieces, or text held in memory.
class MaskTextSource {
  public:
    virtual ~MaskTextSource() = default;
    // The next piece of the text, empty at its end. With `zeros_skippable` the reader is passing
    // over bytes: zero bytes at the current place would be skipped, so the source may leave them
    // out (the hole of a sparse file). The piece stays valid until the next call.
    virtual std::span<const std::uint8_t> next_piece(bool zeros_skippable) = 0;
};

// Reads mask text into every cell of `cells` (a grid's in file order), cell after cell:
// - bytes of 0x20 or less are skipped; a 0x1A byte is the end of the text wherever it stands;
// - at the end of the text the cell and every following one become 0, without complaint;
// - otherwise the number is the run of bytes up to the next byte of 0x20 or less, but at most
//   32 bytes: a longer run is cut after its 32nd byte and the remainder counts as the rest of
//   the line (a 33-digit "0...07" reads as 0);
// - the rest of the line is skipped up to and including the next CR and an LF right after it,
//   so a file whose lines end in LF alone yields its first number and then zeros.
// Pieces are asked for only as far as the text is needed: nothing after the last cell's line
// (its CR and an LF right after it), nor after a 0x1A byte. A token that is no number throws the
// input/output error 106; the cells are then partly written (callers parse into a scratch grid).
void parse_mask_cells(MaskTextSource& source, std::span<std::int32_t> cells);

// The same on text held whole in memory, into a grid's cells or any run of cells.
void parse_mask_text(std::span<const std::uint8_t> text, MaskGrid& grid);
void parse_mask_cells(std::span<const std::uint8_t> text, std::span<std::int32_t> cells);

// The grid as mask text.
std::vector<std::uint8_t> format_mask_text(const MaskGrid& grid);

// The same on any run of cells in file order (a grid's are all 392,288 of them).
std::vector<std::uint8_t> format_mask_cells(std::span<const std::int32_t> cells);

// Reads the file `file_name` into `grid`, all or nothing: the file is read a bounded piece at a
// time, only as far as the text is needed, and parsed into a scratch grid, and `grid` is replaced
// only when that succeeded. However large the file, memory stays flat, and the holes of a sparse
// file are passed without reading their zeros. Throws the input/output error of the failure (the
// system's error mapped onto the text-file codes, or 106).
void read_mask_file(const std::string& file_name, MaskGrid& grid);

// Writes `grid` to `file_name`. The old file is replaced only by a complete new one: a file that
// may not be written is refused with code 5 and left as it was, and a failure part-way (a full
// disk: code 101) leaves the old file whole and no temporary file behind.
void write_mask_file(const std::string& file_name, const MaskGrid& grid);

}  // namespace vb
