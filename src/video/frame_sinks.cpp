// The sinks of the video kinds on FFmpeg's libraries. Encoding in-process rather than through an
// ffmpeg child keeps the frames out of a pipe, lets the writer stop between any two frames, and
// makes the libraries the package's own dependencies.
#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "platform/app_error.h"
#include "platform/atomic_file.h"
#include "video/frame_sink.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace vb::video {

namespace {

std::string av_text(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The libraries' failures as the user's message: the system's own errors (a full disk) say the
// output cannot be written, memory running out is the program's own failure; the rest name the
// step that failed.
[[noreturn]] void fail(const SinkPlace& place, const char* step, int code) {
    if (code == AVERROR(ENOMEM)) throw std::bad_alloc();
    for (const int error : {ENOSPC, EDQUOT, EFBIG, EIO, EACCES, EPERM, EROFS})
        if (code == AVERROR(error)) throw AppError(cannot_write_message(place.output, error));
    throw AppError(place.output + ": " + step + " failed (" + av_text(code) + ")");
}

void check(const SinkPlace& place, const char* step, int code) {
    if (code < 0) fail(place, step, code);
}

template <typename T>
T* check_made(const SinkPlace& place, const char* step, T* made) {
    if (made == nullptr) fail(place, step, AVERROR(ENOMEM));
    return made;
}

struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct CodecFree {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct ScaleFree {
    void operator()(SwsContext* scale) const { sws_freeContext(scale); }
};
struct GraphFree {
    void operator()(AVFilterGraph* graph) const { avfilter_graph_free(&graph); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecFree>;
using ScalePtr = std::unique_ptr<SwsContext, ScaleFree>;
using GraphPtr = std::unique_ptr<AVFilterGraph, GraphFree>;

FramePtr make_frame(const SinkPlace& place, AVPixelFormat format, int width, int height) {
    FramePtr frame(check_made(place, "making a frame", av_frame_alloc()));
    frame->format = format;
    frame->width = width;
    frame->height = height;
    check(place, "making a frame", av_frame_get_buffer(frame.get(), 0));
    return frame;
}

// The film's pictures (0x00RRGGBB words: B, G, R, 0 in memory) converted by libswscale into the
// encoder's pixel format, in a frame the encoder may keep.
class FrameConverter {
  public:
    FrameConverter(const SinkPlace& place, AVPixelFormat format, int width, int height, int flags)
        : place_(place) {
        scale_.reset(check_made(place, "the colour conversion",
                                sws_getContext(width, height, AV_PIX_FMT_BGR0, width, height,
                                               format, flags, nullptr, nullptr, nullptr)));
        frame_ = make_frame(place, format, width, height);
    }

    SwsContext* scale() { return scale_.get(); }

    AVFrame* convert(const Picture& picture, std::int64_t pts) {
        // The encoder may still hold the last frame's buffer: write into a fresh one then.
        check(place_, "making a frame", av_frame_make_writable(frame_.get()));
        const std::uint8_t* planes[4] = {
            reinterpret_cast<const std::uint8_t*>(picture.pixels().data()), nullptr, nullptr,
            nullptr};
        const int strides[4] = {picture.width() * 4, 0, 0, 0};
        sws_scale(scale_.get(), planes, strides, 0, picture.height(), frame_->data,
                  frame_->linesize);
        frame_->pts = pts;
        return frame_.get();
    }

  private:
    const SinkPlace& place_;
    ScalePtr scale_;
    FramePtr frame_;
};

// One encoder, its packets going to `write`.
class Encoder {
  public:
    Encoder(const SinkPlace& place, const char* name, const char* missing_message) : place_(place) {
        const AVCodec* codec = avcodec_find_encoder_by_name(name);
        if (codec == nullptr) throw AppError(place.output + ": " + missing_message);
        codec_.reset(check_made(place, "the encoder", avcodec_alloc_context3(codec)));
        packet_.reset(check_made(place, "the encoder", av_packet_alloc()));
    }

    AVCodecContext* context() { return codec_.get(); }

    void open(AVDictionary** options) {
        check(place_, "opening the encoder", avcodec_open2(codec_.get(), nullptr, options));
    }

    // Sends a frame (null: the end) and hands over every packet that is ready.
    template <typename Write>
    void send(const AVFrame* frame, Write&& write) {
        check(place_, "encoding", avcodec_send_frame(codec_.get(), frame));
        for (;;) {
            const int got = avcodec_receive_packet(codec_.get(), packet_.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
            check(place_, "encoding", got);
            write(packet_.get());
            av_packet_unref(packet_.get());
        }
    }

  private:
    const SinkPlace& place_;
    CodecPtr codec_;
    PacketPtr packet_;
};

// A file of one video stream, written through libavformat.
class Muxer {
  public:
    Muxer(const SinkPlace& place, const char* format) : place_(place) {
        check(place, "the container",
              avformat_alloc_output_context2(&context_, nullptr, format, nullptr));
    }
    ~Muxer() {
        if (context_ != nullptr) avio_closep(&context_->pb);
        avformat_free_context(context_);
    }
    Muxer(const Muxer&) = delete;
    Muxer& operator=(const Muxer&) = delete;

    bool wants_global_header() const { return context_->oformat->flags & AVFMT_GLOBALHEADER; }

    // Opens the temporary file and writes the header for the encoder's stream.
    void start(AVCodecContext* codec, AVDictionary** options) {
        stream_ = check_made(place_, "the container", avformat_new_stream(context_, nullptr));
        check(place_, "the container", avcodec_parameters_from_context(stream_->codecpar, codec));
        stream_->time_base = codec->time_base;
        stream_->avg_frame_rate = codec->framerate;
        codec_time_base_ = codec->time_base;
        // The file's own name, not a URL: "file:" keeps a colon in it from naming a protocol.
        // libavformat reopens it by this name to move the MP4 index to the front.
        context_->url = av_strdup(("file:" + place_.temporary).c_str());
        check_made(place_, "the container", context_->url);
        check(place_, "opening the file", avio_open(&context_->pb, context_->url, AVIO_FLAG_WRITE));
        check(place_, "writing the header", avformat_write_header(context_, options));
    }

    void write(AVPacket* packet) {
        av_packet_rescale_ts(packet, codec_time_base_, stream_->time_base);
        packet->stream_index = stream_->index;
        check(place_, "writing", av_interleaved_write_frame(context_, packet));
    }

    void finish() {
        check(place_, "writing the end", av_write_trailer(context_));
        const int error = context_->pb->error;
        check(place_, "writing", error);
        check(place_, "closing the file", avio_closep(&context_->pb));
    }

  private:
    const SinkPlace& place_;
    AVFormatContext* context_ = nullptr;
    AVStream* stream_ = nullptr;
    AVRational codec_time_base_{1, 1};
};

void set_option(const SinkPlace& place, void* object, const char* name, const std::string& value) {
    check(place, "setting the encoder", av_opt_set(object, name, value.c_str(), 0));
}

void tag_bt709(AVCodecContext* codec) {
    codec->color_primaries = AVCOL_PRI_BT709;
    codec->color_trc = AVCOL_TRC_BT709;
    codec->colorspace = AVCOL_SPC_BT709;
    codec->color_range = AVCOL_RANGE_MPEG;
}

// MP4 and WebM: the frames in yuv420p with BT.709's colours, as players expect of HD video.
class YuvSink : public FrameSink {
  public:
    YuvSink(VideoKind kind, const SinkPlace& place, int width, int height,
            const VideoSettings& settings)
        : place_(place),
          encoder_(place, kind == VideoKind::kMp4 ? "libx264" : "libvpx-vp9",
                   kind == VideoKind::kMp4 ? "this libavcodec has no H.264 encoder (libx264)"
                                           : "this libavcodec has no VP9 encoder (libvpx)"),
          muxer_(place, kind == VideoKind::kMp4 ? "mp4" : "webm"),
          converter_(place, AV_PIX_FMT_YUV420P, width, height, SWS_BILINEAR) {
        AVCodecContext* codec = encoder_.context();
        codec->width = width;
        codec->height = height;
        codec->pix_fmt = AV_PIX_FMT_YUV420P;
        codec->time_base = AVRational{1, settings.fps};
        codec->framerate = AVRational{settings.fps, 1};
        codec->sample_aspect_ratio = AVRational{1, 1};
        tag_bt709(codec);
        if (muxer_.wants_global_header()) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* muxer_options = nullptr;
        if (kind == VideoKind::kMp4) {
            codec->thread_count = 0;  // x264's own choice for the machine
            set_option(place, codec->priv_data, "preset", "veryfast");
            set_option(place, codec->priv_data, "crf",
                       std::to_string(settings.quality.value_or(kDefaultMp4Quality)));
            av_dict_set(&muxer_options, "movflags", "+faststart", 0);
        } else {
            // Real-time speed: libvpx's good-quality modes take seconds a frame at HD sizes.
            codec->thread_count = 2;
            codec->bit_rate = 0;
            set_option(place, codec->priv_data, "crf",
                       std::to_string(settings.quality.value_or(kDefaultWebmQuality)));
            set_option(place, codec->priv_data, "deadline", "realtime");
            set_option(place, codec->priv_data, "cpu-used", "8");
            set_option(place, codec->priv_data, "row-mt", "1");
            set_option(place, codec->priv_data, "tile-columns", "2");
        }
        try {
            encoder_.open(nullptr);
            muxer_.start(codec, &muxer_options);
        } catch (...) {
            av_dict_free(&muxer_options);
            throw;
        }
        av_dict_free(&muxer_options);

        const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
        sws_setColorspaceDetails(converter_.scale(), bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    }

    void take(const Picture& picture) override {
        const AVFrame* frame = converter_.convert(picture, next_pts_++);
        encoder_.send(frame, [this](AVPacket* packet) { muxer_.write(packet); });
    }

    void end_pass() override {
        encoder_.send(nullptr, [this](AVPacket* packet) { muxer_.write(packet); });
        muxer_.finish();
    }

  private:
    const SinkPlace& place_;
    Encoder encoder_;
    Muxer muxer_;
    FrameConverter converter_;
    std::int64_t next_pts_ = 0;
};

// A filter of `graph`, made from its name and its options.
AVFilterContext* add_filter(const SinkPlace& place, AVFilterGraph* graph, const char* name,
                            const char* label, const std::string& options) {
    const AVFilter* filter = avfilter_get_by_name(name);
    if (filter == nullptr)
        throw AppError(place.output + ": this libavfilter has no filter " + name);
    AVFilterContext* made = nullptr;
    check(place, "making the palette",
          avfilter_graph_create_filter(&made, filter, label, options.c_str(), nullptr, graph));
    return made;
}

// A GIF: the first pass makes the film's own palette of 256 colours (libavfilter's palettegen
// counts every colour of every frame), the second maps each frame to it with error diffusion
// (paletteuse). The film is made twice rather than kept: at HD sizes it would take gigabytes.
class GifSink : public FrameSink {
  public:
    GifSink(const SinkPlace& place, int width, int height, const VideoSettings& settings)
        : place_(place), width_(width), height_(height), fps_(settings.fps) {
        rgba_ = make_frame(place, AV_PIX_FMT_BGRA, width, height);
    }

    int passes() const override { return 2; }

    void begin_pass(int pass) override {
        pass_ = pass;
        next_pts_ = 0;
        graph_.reset(check_made(place_, "making the palette", avfilter_graph_alloc()));
        graph_->nb_threads = 1;  // the other core renders
        const std::string frames = "video_size=" + std::to_string(width_) + "x" +
                                   std::to_string(height_) +
                                   ":pix_fmt=" + std::to_string(AV_PIX_FMT_BGRA) + ":time_base=1/" +
                                   std::to_string(fps_) + ":pixel_aspect=1/1";
        source_ = add_filter(place_, graph_.get(), "buffer", "frames", frames);
        sink_ = add_filter(place_, graph_.get(), "buffersink", "out", "");
        if (pass == 0) {
            AVFilterContext* palettegen = add_filter(place_, graph_.get(), "palettegen",
                                                     "palettegen", "reserve_transparent=0");
            link(source_, palettegen, 0);
            link(palettegen, sink_, 0);
        } else {
            palette_source_ =
                add_filter(place_, graph_.get(), "buffer", "palette",
                           "video_size=16x16:pix_fmt=" + std::to_string(palette_->format) +
                               ":time_base=1/" + std::to_string(fps_) + ":pixel_aspect=1/1");
            // Only the part of a frame that changed is mapped afresh: the still background keeps
            // its dithering from frame to frame instead of shimmering, and the GIF is smaller.
            AVFilterContext* paletteuse =
                add_filter(place_, graph_.get(), "paletteuse", "paletteuse",
                           "dither=sierra2_4a:diff_mode=rectangle");
            link(source_, paletteuse, 0);
            link(palette_source_, paletteuse, 1);
            link(paletteuse, sink_, 0);
            start_encoder();
        }
        check(place_, "making the palette", avfilter_graph_config(graph_.get(), nullptr));
        if (pass == 1) {
            palette_->pts = 0;
            check(place_, "using the palette",
                  av_buffersrc_add_frame_flags(palette_source_, palette_.get(),
                                               AV_BUFFERSRC_FLAG_KEEP_REF));
            check(place_, "using the palette", av_buffersrc_add_frame(palette_source_, nullptr));
        }
    }

    void take(const Picture& picture) override {
        // The filters read alpha: every pixel is opaque.
        check(place_, "making a frame", av_frame_make_writable(rgba_.get()));
        for (int y = 0; y < height_; ++y) {
            const Color* from = picture.row(y);
            auto* to = reinterpret_cast<std::uint32_t*>(rgba_->data[0] + y * rgba_->linesize[0]);
            for (int x = 0; x < width_; ++x) to[x] = from[x] | 0xFF000000u;
        }
        rgba_->pts = next_pts_++;
        check(place_, pass_ == 0 ? "making the palette" : "using the palette",
              av_buffersrc_add_frame_flags(source_, rgba_.get(), AV_BUFFERSRC_FLAG_KEEP_REF));
        drain();
    }

    void end_pass() override {
        check(place_, "making the palette", av_buffersrc_add_frame(source_, nullptr));
        drain();
        if (pass_ == 0) {
            if (!palette_) fail(place_, "making the palette", AVERROR_BUG);
        } else {
            encoder_->send(nullptr, [this](AVPacket* packet) { muxer_->write(packet); });
            muxer_->finish();
        }
        graph_.reset();
    }

  private:
    void link(AVFilterContext* from, AVFilterContext* to, unsigned pad) {
        check(place_, "making the palette", avfilter_link(from, 0, to, pad));
    }

    void start_encoder() {
        encoder_.emplace(place_, "gif", "this libavcodec has no GIF encoder");
        muxer_.emplace(place_, "gif");
        AVCodecContext* codec = encoder_->context();
        codec->width = width_;
        codec->height = height_;
        codec->pix_fmt = AV_PIX_FMT_PAL8;
        codec->time_base = AVRational{1, fps_};
        codec->framerate = AVRational{fps_, 1};
        codec->sample_aspect_ratio = AVRational{1, 1};
        encoder_->open(nullptr);
        muxer_->start(codec, nullptr);
    }

    // Takes whatever the filters have made: the palette, or frames for the encoder.
    void drain() {
        for (;;) {
            FramePtr out(check_made(place_, "making a frame", av_frame_alloc()));
            const int got = av_buffersink_get_frame(sink_, out.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
            check(place_, pass_ == 0 ? "making the palette" : "using the palette", got);
            if (pass_ == 0) {
                palette_ = std::move(out);
            } else {
                out->pict_type = AV_PICTURE_TYPE_NONE;
                encoder_->send(out.get(), [this](AVPacket* packet) { muxer_->write(packet); });
            }
        }
    }

    const SinkPlace& place_;
    int width_;
    int height_;
    int fps_;
    int pass_ = 0;
    std::int64_t next_pts_ = 0;
    FramePtr rgba_;
    FramePtr palette_;
    GraphPtr graph_;
    AVFilterContext* source_ = nullptr;
    AVFilterContext* palette_source_ = nullptr;
    AVFilterContext* sink_ = nullptr;
    std::optional<Encoder> encoder_;
    std::optional<Muxer> muxer_;
};

// A folder of PNG frames: each frame encoded by libavcodec and written whole into the temporary
// folder.
class PngFolderSink : public FrameSink {
  public:
    PngFolderSink(const SinkPlace& place, int width, int height, int frame_count)
        : place_(place),
          frame_count_(frame_count),
          encoder_(place, "png", "this libavcodec has no PNG encoder"),
          converter_(place, AV_PIX_FMT_RGB24, width, height, SWS_POINT) {
        AVCodecContext* codec = encoder_.context();
        codec->width = width;
        codec->height = height;
        codec->pix_fmt = AV_PIX_FMT_RGB24;
        codec->time_base = AVRational{1, 30};
        codec->thread_count = 1;  // one frame in, one file out
        encoder_.open(nullptr);
    }

    void take(const Picture& picture) override {
        const AVFrame* frame = converter_.convert(picture, index_);
        encoder_.send(frame, [this](AVPacket* packet) { write(packet); });
    }

    void end_pass() override {
        encoder_.send(nullptr, [this](AVPacket* packet) { write(packet); });
    }

  private:
    void write(const AVPacket* packet) {
        const std::string file = place_.temporary + "/" + png_frame_name(index_++, frame_count_);
        try {
            write_file_atomically(file, {packet->data, static_cast<std::size_t>(packet->size)});
        } catch (const FileWriteFailure& failure) {
            throw AppError(cannot_write_message(place_.output, failure.error));
        }
    }

    const SinkPlace& place_;
    int frame_count_;
    int index_ = 0;
    Encoder encoder_;
    FrameConverter converter_;
};

}  // namespace

std::unique_ptr<FrameSink> make_frame_sink(VideoKind kind, const SinkPlace& place, int width,
                                           int height, int frame_count,
                                           const VideoSettings& settings) {
    av_log_set_level(AV_LOG_QUIET);  // failures reach the user as one line of their own
    switch (kind) {
        case VideoKind::kMp4:
        case VideoKind::kWebm:
            return std::make_unique<YuvSink>(kind, place, width, height, settings);
        case VideoKind::kGif:
            return std::make_unique<GifSink>(place, width, height, settings);
        case VideoKind::kPngFolder:
            return std::make_unique<PngFolderSink>(place, width, height, frame_count);
    }
    return nullptr;
}

}  // namespace vb::video
