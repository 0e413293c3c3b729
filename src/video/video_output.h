#pragma once

#include <filesystem>
#include <string>

namespace vb::video {

// What the output's name asks for.
enum class VideoKind { kMp4, kWebm, kGif, kPngFolder };

// ".mp4" (H.264), ".webm" (VP9), ".gif", in any case; a name that ends in "/" or has no extension
// is a folder of PNG frames. Throws AppError naming the output for any other extension.
VideoKind video_kind_for(const std::string& output);

// How the printout names a kind: "MP4 (H.264)", "WebM (VP9)", "GIF", "PNG frames".
const char* video_kind_name(VideoKind kind);

// Whether the kind keeps its colours as yuv420p, whose colour planes are half the picture's size:
// its sides must be even.
bool needs_even_size(VideoKind kind);

// The file name of frame `index` (from 0) in a folder of `count` PNG frames: "frame-0000.png", with
// more digits when the count needs them, so that the names sort in the frames' order.
std::string png_frame_name(int index, int count);

// Where a video is written while it is made: a hidden temporary file (or folder) beside the output,
// which becomes the output only when commit() is called, and is removed otherwise. Made only after
// the output has been checked, so that a refusal leaves nothing: an output that is a folder (or,
// for PNG frames, a file or a folder with something in it), in a folder that does not exist or
// cannot be written. An output that is a symbolic link stays one: the file or folder it leads to is
// written, and a file it replaces keeps its mode. Every refusal is an AppError naming the output
// and the reason. The temporary file is locked while the place lives; one left by a writer killed
// outright is unlocked, and the next place made for the same output removes it.
class OutputPlace {
  public:
    OutputPlace(const std::string& output, VideoKind kind);
    ~OutputPlace();
    OutputPlace(const OutputPlace&) = delete;
    OutputPlace& operator=(const OutputPlace&) = delete;

    // The temporary file or folder the video is written into.
    const std::string& temporary() const { return temporary_; }
    // The output as the user named it, for messages.
    const std::string& output() const { return output_; }

    // Puts the video in the output's place. Throws AppError; the temporary is removed then.
    void commit();
    // Removes the temporary now, while a writer may still be finishing what it began in it (its
    // open file is written on unseen): a stop leaves nothing behind at once. The place removes it
    // once more when it goes, for a frame written into a folder of frames meanwhile.
    void discard();

  private:
    std::string output_;
    std::string target_;  // the output without a folder's trailing "/", at the end of its links
    std::string temporary_;
    bool folder_ = false;
    bool committed_ = false;
    int lock_ = -1;  // the temporary file, open and locked
};

// The one-line message of a failure to write the output: "<output>: cannot be written (<reason>)".
std::string cannot_write_message(const std::string& output, int error);

}  // namespace vb::video
