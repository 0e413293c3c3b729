#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace vb {

// Where writing a file failed, with the errno value the system gave.
struct FileWriteFailure {
    enum class Stage { kCreate, kWrite } stage;
    int error;
};

// Whether a save waits for the disk. A synced file is on the disk, and so is its name in its
// folder, before the save returns: the user's own work then survives a power cut that follows
// its save. Unsynced suits only files made again at will (the film's frames): the system writes
// them when it likes.
enum class Durability { kSynced, kUnsynced };

// The file that writing to `file_name` would write: the end of the chain of symbolic links that
// starts there, each link's text read from the link's own folder when it is relative. A name that
// is no link, or that does not exist (a dangling link's end), is its own end. Throws
// FileWriteFailure (kCreate) for a loop of links or a link that cannot be read.
std::string end_of_links(const std::string& file_name);

// Writes the whole file or nothing: the bytes go to a temporary file beside the target, which is
// renamed over the target only once everything is written. An existing target that may not be
// written, or that is no regular file (a folder, a FIFO, a device), is refused as a create failure
// and stays untouched; a failure part-way removes the temporary file and leaves the old target
// whole. A new file gets the mode the umask leaves of 0666. A symbolic link is kept: the file at
// the end of its chain is the target, written beside itself, and a dangling link's file is created
// where the link leads. Throws FileWriteFailure.
//
// A file replaced is freed by the rename, which can keep the caller waiting for the disk. Given
// `take_replaced`, the new file and the old one trade places instead, and the old one, left under
// the temporary name, is handed over to be removed (see FileRemover); where the file system
// cannot trade places, the rename replaces it as usual.
using ReplacedFileTaker = std::function<void(std::string old_file_name)>;
void write_file_atomically(const std::string& file_name, std::span<const std::uint8_t> bytes,
                           Durability durability = Durability::kSynced,
                           const ReplacedFileTaker& take_replaced = {});

}  // namespace vb
