#pragma once

#include <cstdint>
#include <string>

#include "platform/atomic_file.h"
#include "platform/picture.h"

namespace vb {

// Bitmap files: the codec of platform/bitmap/ on files of the file system.

// Loads a Windows bitmap file. Throws AppError: "Impossible d'ouvrir le fichier <file_name>"
// when the file cannot be opened or is no regular file, "Erreur de lecture du flux" when reading
// it fails part-way, or the decoder's message.
Picture load_bitmap_file(const std::string& file_name);

// The top-left `width` x `height` pixels of a Windows bitmap file (all of a smaller picture),
// reading only the rows that hold them where the rows are uncompressed, and only as much of each
// as they take. Throws exactly what load_bitmap_file throws for the same file.
Picture load_bitmap_top_left(const std::string& file_name, std::int32_t width, std::int32_t height);

// Saves a picture as a 24-bit Windows bitmap file, whole or not at all. Throws AppError:
// "Impossible de créer le fichier <file_name>" or "Erreur d'écriture dans le flux". A file it
// replaces goes to `take_replaced` when given (see write_file_atomically).
void save_bitmap_file(const std::string& file_name, const Picture& picture,
                      Durability durability = Durability::kSynced,
                      const ReplacedFileTaker& take_replaced = {});

}  // namespace vb
