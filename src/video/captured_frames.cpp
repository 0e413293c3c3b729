#include "video/captured_frames.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/app_error.h"
#include "platform/bitmap_file.h"
#include "platform/file_reading.h"

namespace vb::video {

namespace {

// Of a frame's file, its start is all the format needs: the headers and a 40-byte header's
// colour masks.
constexpr std::size_t kHeadBytes = 70;
constexpr std::size_t kNameLineWidth = 100;
constexpr char kNotABitmap[] = "not a bitmap";
// Far beyond any window; a larger header is refused before a frame is read.
constexpr std::int64_t kMaxFrameSide = 32768;

std::uint32_t little_endian(const std::vector<unsigned char>& bytes, std::size_t at,
                            std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t k = size; k-- > 0;)
        value = value << 8 | (at + k < bytes.size() ? bytes[at + k] : 0);
    return value;
}

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

std::string path_of(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

// The start of a frame's file; empty when it cannot be read.
std::vector<unsigned char> file_head(const std::string& path) {
    std::vector<unsigned char> head(kHeadBytes);
    try {
        FileReader reader(path);
        head.resize(reader.read(std::span<std::uint8_t>(head.data(), head.size())));
    } catch (const FileReadFailure&) {
        head.clear();
    }
    return head;
}

// The names, two spaces before each line, as many a line as fit in kNameLineWidth.
std::string name_lines(const std::vector<std::string>& names) {
    std::string text;
    std::string line;
    for (const std::string& name : names) {
        if (!line.empty() && line.size() + 1 + name.size() > kNameLineWidth) {
            text += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "  " : " ") + name;
    }
    return text + line;
}

class CapturedFrames : public FrameSource {
  public:
    CapturedFrames(std::vector<std::string> paths, std::int32_t frame_width,
                   std::int32_t frame_height, bool even_sides)
        : paths_(std::move(paths)),
          frame_width_(frame_width),
          frame_height_(frame_height),
          width_(even_sides ? frame_width + frame_width % 2 : frame_width),
          height_(even_sides ? frame_height + frame_height % 2 : frame_height) {}

    std::int32_t width() const override { return width_; }
    std::int32_t height() const override { return height_; }
    std::int32_t frame_count() const override { return static_cast<std::int32_t>(paths_.size()); }

    void render(std::int32_t index, Picture& frame) override {
        const std::string& path = paths_[static_cast<std::size_t>(index)];
        Picture read;
        try {
            read = load_bitmap_file(path);
        } catch (const AppError& error) {
            throw AppError(path + ": " + error.what());
        }
        // The film may have been run again since the frames were checked.
        if (read.width() != frame_width_ || read.height() != frame_height_)
            throw AppError(path + ": is " + std::to_string(read.width()) + " x " +
                           std::to_string(read.height()) + " now, not " +
                           std::to_string(frame_width_) + " x " + std::to_string(frame_height_));
        if (read.width() == width_ && read.height() == height_) {
            frame = std::move(read);
            return;
        }
        if (frame.width() != width_ || frame.height() != height_) frame = Picture(width_, height_);
        for (std::int32_t y = 0; y < height_; ++y) {
            Color* row = frame.row(y);
            if (y < frame_height_) {
                std::copy_n(read.row(y), frame_width_, row);
                std::fill(row + frame_width_, row + width_, clBlack);
            } else {
                std::fill(row, row + width_, clBlack);
            }
        }
    }

  private:
    std::vector<std::string> paths_;
    std::int32_t frame_width_, frame_height_;
    std::int32_t width_, height_;
};

// What decides the pixels a frame's file gives: its size and pixel format.
struct FrameFormat {
    std::string text = kNotABitmap;  // "W x H, B-bit" and the compression
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// From the start of a Windows bitmap file (its first 70 bytes are enough): "W x H, B-bit" and the
// compression ("RLE8", "bitfields ff0000/ff00/ff" with the colour masks); "not a bitmap" for
// anything else. A negative height (rows stored from the top) gives the same pixels and the same
// description.
FrameFormat frame_format(const std::vector<unsigned char>& head) {
    if (head.size() < 26 || head[0] != 'B' || head[1] != 'M') return {};
    const auto value = [&](std::size_t at, std::size_t size) {
        return little_endian(head, at, size);
    };
    std::int64_t width = 0, height = 0;
    std::uint32_t bits = 0, compression = 0;
    if (value(14, 4) == 12) {
        width = value(18, 2);
        height = value(20, 2);
        bits = value(24, 2);
    } else if (head.size() >= 34) {
        width = static_cast<std::int32_t>(value(18, 4));
        // A negative height is rows stored from the top: the same pixels.
        height = std::abs(static_cast<std::int64_t>(static_cast<std::int32_t>(value(22, 4))));
        bits = value(28, 2);
        compression = value(30, 4);
    } else {
        return {};
    }
    std::string format = std::to_string(width) + " x " + std::to_string(height) + ", " +
                         std::to_string(bits) + "-bit";
    switch (compression) {
        case 0:
            break;
        case 1:
            format += " RLE8";
            break;
        case 2:
            format += " RLE4";
            break;
        case 3:
        case 6:
            format += " bitfields " + hex(value(54, 4)) + "/" + hex(value(58, 4)) + "/" +
                      hex(value(62, 4));
            break;
        default:
            format += " compression " + std::to_string(compression);
    }
    return {format, width, height};
}

}  // namespace

std::unique_ptr<FrameSource> open_captured_frames(const std::string& folder,
                                                  const std::vector<std::string>& names,
                                                  bool even_sides) {
    const std::string count = std::to_string(names.size());
    std::vector<std::string> paths;
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        paths.push_back(path_of(folder, name));
        std::error_code error;
        if (!std::filesystem::is_regular_file(paths.back(), error)) missing.push_back(name);
    }
    if (!names.empty() && missing.size() == names.size())
        throw AppError(folder + " holds none of the " + count + " frames of a film (" +
                       names.front() + " ... " + names.back() +
                       ").\nRun the film (\"vision (2 tours)\") in that folder first.");
    if (!missing.empty())
        throw AppError(folder + " lacks " + std::to_string(missing.size()) + " of the " + count +
                       " frames of a film:\n" + name_lines(missing) +
                       "\nRun the film (\"vision (2 tours)\") in that folder first.");

    // The film's format is the one most frames have (the first frame's, between equals).
    std::vector<FrameFormat> formats;
    std::map<std::string, std::size_t> seen;
    for (const std::string& path : paths) {
        formats.push_back(frame_format(file_head(path)));
        ++seen[formats.back().text];
    }
    FrameFormat usual = formats.empty() ? FrameFormat{} : formats.front();
    for (const FrameFormat& format : formats)
        if (seen[format.text] > seen[usual.text]) usual = format;
    std::vector<std::string> odd;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (formats[i].text != usual.text || usual.text == kNotABitmap)
            odd.push_back(names[i] + ": " + formats[i].text);
    if (!odd.empty() || names.empty()) {
        std::string lines;
        for (const std::string& line : odd) lines += "\n  " + line;
        throw AppError("in " + folder + ", " + std::to_string(odd.size()) + " of the " + count +
                       " frames differ from the film's " + usual.text +
                       "; a video needs every frame alike:" + lines +
                       "\nRun the film (\"vision (2 tours)\") in that folder again.");
    }
    if (usual.width < 1 || usual.height < 1 || usual.width > kMaxFrameSide ||
        usual.height > kMaxFrameSide)
        throw AppError("in " + folder + ", the frames are " + usual.text +
                       ": no video has that size");
    return std::make_unique<CapturedFrames>(std::move(paths),
                                            static_cast<std::int32_t>(usual.width),
                                            static_cast<std::int32_t>(usual.height), even_sides);
}

}  // namespace vb::video
