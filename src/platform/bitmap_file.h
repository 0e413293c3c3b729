#pragma once

#include <cstdint>
#include <string>

#include "platform/atomic_file.h"
#include "platform/picture.h"

namespace vb {

// Bitmap files: the codec of platform/bitmap/ on files of the file system.

// Loads a Windows bitmap file whole. Throws AppError: "Impossible d'ouvrir le fichier
// <file_name>" when the file cannot be opened or is no regular file, "Erreur de lecture du flux"
// when reading it fails part-way, the decoder's message, or "Mémoire insuffisante" for a picture
// of more than 4096 x 3072 pixels (48 MB decoded), refused from its headers.
Picture load_bitmap_file(const std::string& file_name);

// The top-left `width` x `height` pixels of a Windows bitmap file (all of a smaller picture),
// reading only the rows that hold them where the rows are uncompressed, and only as much of each
// as they take; compressed rows are read to their end, a chunk at a time, and only the part is
// held. It costs the part's pixels and a fixed buffer whatever size the file declares. Throws
// what load_bitmap_file throws for the same file, but never for want of memory.
Picture load_bitmap_top_left(const std::string& file_name, std::int32_t width, std::int32_t height);

// Saves a picture as a 24-bit Windows bitmap file, whole or not at all. Throws AppError:
// "Impossible de créer le fichier <file_name>" or "Erreur d'écriture dans le flux". A file it
// replaces goes to `take_replaced` when given (see write_file_atomically).
void save_bitmap_file(const std::string& file_name, const Picture& picture,
                      Durability durability = Durability::kSynced,
                      const ReplacedFileTaker& take_replaced = {});

}  // namespace vb
