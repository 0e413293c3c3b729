#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/color.h"

namespace vb::test_support {

// What a command prints on its standard output ("" when it cannot be run).
inline std::string command_output(const std::string& command) {
    std::string text;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    ::pclose(pipe);
    return text;
}

inline std::string quoted(const std::string& text) { return "'" + text + "'"; }

// The first video stream of a file as ffprobe sees it, counting the frames it decodes:
// codec_name, width, height, pix_fmt, r_frame_rate, nb_read_frames...
inline std::map<std::string, std::string> probe_video(const std::string& file) {
    const std::string text = command_output(
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames -of default=nw=1 " +
        quoted(file));
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        const auto equals = line.find('=');
        if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

// Frame `index` of a video (or a picture file) decoded by ffmpeg into 8-bit RGB.
struct DecodedFrame {
    int width = 0;
    int height = 0;
    std::string rgb;  // 3 bytes a pixel, rows from the top
    Color pixel(int x, int y) const {
        const std::size_t at = (std::size_t(y) * width + x) * 3;
        if (at + 2 >= rgb.size()) return 0xFFFFFFFF;
        return rgb_of(at);
    }

  private:
    Color rgb_of(std::size_t at) const {
        return vb::rgb(static_cast<unsigned char>(rgb[at]), static_cast<unsigned char>(rgb[at + 1]),
                       static_cast<unsigned char>(rgb[at + 2]));
    }
};

inline DecodedFrame decode_frame(const std::string& file, int index, int width, int height) {
    DecodedFrame frame{width, height, {}};
    frame.rgb = command_output("ffmpeg -v error -i " + quoted(file) + " -vf 'select=eq(n\\," +
                               std::to_string(index) +
                               ")' -vsync 0 -frames:v 1 -f rawvideo -pix_fmt rgb24 -");
    return frame;
}

// Whether two colours differ by at most `tolerance` in each channel.
inline bool near_color(Color a, Color b, int tolerance) {
    const auto close = [&](unsigned x, unsigned y) {
        return (x > y ? x - y : y - x) <= static_cast<unsigned>(tolerance);
    };
    return a != 0xFFFFFFFF && close(red_of(a), red_of(b)) && close(green_of(a), green_of(b)) &&
           close(blue_of(a), blue_of(b));
}

}  // namespace vb::test_support
