#include "scene_import/picture_loading.h"

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>
#include <vips/vips8>

#include "platform/app_error.h"
#include "platform/bitmap/bitmap_codec.h"
#include "platform/file_reading.h"
#include "scene_import/import_error.h"
#include "scene_import/system_errors.h"
#include "scene_import/vips_session.h"

namespace vb::scene_import {

namespace {

using vips::VImage;

// 16384 x 16384: beyond any camera, and a picture of bombs-in-a-zip proportions stops here
// instead of taking minutes.
constexpr std::int64_t kMostPixels = std::int64_t(1) << 28;
// A BMP is decoded whole, at 4 bytes a pixel and then 3 for the image library: at most
// 8192 x 4096 pixels (or as many), 235 MB, which with the library's resizing stays within the
// 512 MB an import may take. Its headers say its size before anything is decoded, whatever
// little its file holds: an RLE file of 8 MB may declare 32768 x 32768 pixels.
constexpr std::uint64_t kMostBmpPixels = std::uint64_t(1) << 25;

Size swapped(Size s) { return Size{s.height, s.width}; }

// The bytes lent to the image library without a copy; they outlive every image made from them.
class BorrowedBlob {
  public:
    explicit BorrowedBlob(std::span<const std::uint8_t> bytes)
        : blob_(vips_blob_new(nullptr, bytes.data(), bytes.size())) {}
    ~BorrowedBlob() { vips_area_unref(VIPS_AREA(blob_)); }
    BorrowedBlob(const BorrowedBlob&) = delete;
    BorrowedBlob& operator=(const BorrowedBlob&) = delete;
    VipsBlob* get() const { return blob_; }

  private:
    VipsBlob* blob_;
};

// Opens the picture without decoding its pixels yet. Read top to bottom once, which lets the
// decoder stream a large picture through the shrink; a picture cut short or with a damaged body
// is an error rather than a grey patch.
VImage open_encoded(const BorrowedBlob& blob, PictureFormat format, int jpeg_shrink) {
    const auto options = [] {
        return VImage::option()
            ->set("access", VIPS_ACCESS_SEQUENTIAL)
            ->set("fail_on", VIPS_FAIL_ON_ERROR);
    };
    switch (format) {
        case PictureFormat::kPng:
            return VImage::pngload_buffer(blob.get(), options());
        case PictureFormat::kJpeg:
            return VImage::jpegload_buffer(blob.get(), options()->set("shrink", jpeg_shrink));
        case PictureFormat::kWebp:
            return VImage::webpload_buffer(blob.get(), options());
        case PictureFormat::kTiff:
            return VImage::tiffload_buffer(blob.get(), options());
        case PictureFormat::kGif:
            return VImage::gifload_buffer(blob.get(), options());
        case PictureFormat::kBmp:
        case PictureFormat::kUnknown:
            break;
    }
    throw vips::VError("no decoder for this format");
}

// A BMP goes through the program's own decoder, which reads every variant the program's pictures
// may come in; `pixels` keeps its RGB bytes for the image library.
VImage decode_bmp(std::span<const std::uint8_t> bytes, const std::string& file_name,
                  std::vector<std::uint8_t>& pixels) {
    Picture picture;
    try {
        const BitmapSize size =
            read_bitmap_size(bytes.first(std::min(bytes.size(), kBitmapHeadBytes)), bytes.size());
        if (size.pixels() > kMostBmpPixels)
            throw ImportError(file_name, "too large (" + std::to_string(size.width) + " x " +
                                             std::to_string(size.height) +
                                             " pixels; a BMP at most 8192 x 4096 or as many)");
        picture = decode_bitmap(bytes);
    } catch (const AppError& error) {
        const bool cut_short = std::string(error.what()) == kStreamReadMessage;
        throw ImportError(file_name, cut_short ? "damaged BMP picture (cut short)"
                                               : "damaged BMP picture (malformed headers)");
    }
    if (picture.empty()) throw ImportError(file_name, "damaged BMP picture (no pixels)");
    pixels.resize(picture.pixels().size() * 3);
    std::uint8_t* out = pixels.data();
    for (const Color c : picture.pixels()) {
        *out++ = std::uint8_t(red_of(c));
        *out++ = std::uint8_t(green_of(c));
        *out++ = std::uint8_t(blue_of(c));
    }
    return VImage::new_from_memory(pixels.data(), pixels.size(), picture.width(), picture.height(),
                                   3, VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// 8-bit sRGB, with the alpha band when there is one. Grey is spread over the three channels,
// 16-bit channels are divided down, CMYK goes through its own profile (or a generic one).
VImage as_srgb8(VImage image) {
    if (image.interpretation() == VIPS_INTERPRETATION_CMYK) {
        image =
            image.icc_import(VImage::option()->set("embedded", true)->set("input_profile", "cmyk"));
    } else {
        // Loaders label what they read, but a TIFF of odd bands may come as "multiband".
        VipsInterpretation interpretation = vips_image_guess_interpretation(image.get_image());
        // 16 bits to 8 rounded to the nearest, v / 257, where the library's own conversion
        // drops the low byte and so turns 65280 (254.0 in 8 bits) into 255.
        if (image.format() == VIPS_FORMAT_USHORT &&
            (interpretation == VIPS_INTERPRETATION_RGB16 ||
             interpretation == VIPS_INTERPRETATION_GREY16)) {
            image = image.linear(1.0 / 257, 0).rint().cast(VIPS_FORMAT_UCHAR);
            interpretation = interpretation == VIPS_INTERPRETATION_RGB16 ? VIPS_INTERPRETATION_sRGB
                                                                         : VIPS_INTERPRETATION_B_W;
        }
        image = image.copy(VImage::option()->set("interpretation", interpretation));
    }
    image = image.colourspace(VIPS_INTERPRETATION_sRGB);
    if (image.bands() > 4) image = image.extract_band(0, VImage::option()->set("n", 4));
    if (image.format() != VIPS_FORMAT_UCHAR) image = image.cast(VIPS_FORMAT_UCHAR);
    return image;
}

// The picture at `target`, the same when it is that size already (not one value changes).
VImage resized(VImage image, Size target) {
    if (image.width() == target.width && image.height() == target.height) return image;
    // Colours weighted by their alpha, so that transparent pixels (often black) lend nothing to
    // the figure's edge.
    const bool alpha = image.has_alpha();
    if (alpha) image = image.premultiply();
    image = image.resize(double(target.width) / image.width(),
                         VImage::option()
                             ->set("vscale", double(target.height) / image.height())
                             ->set("kernel", VIPS_KERNEL_LANCZOS3));
    // Float after the weighting; the cast alone would cut the fractions off.
    if (alpha) image = image.unpremultiply().rint().cast(VIPS_FORMAT_UCHAR);
    // The scales are rounded to whole pixels and can miss by one.
    if (image.width() != target.width || image.height() != target.height)
        image = image.embed(0, 0, target.width, target.height,
                            VImage::option()->set("extend", VIPS_EXTEND_COPY));
    return image;
}

// The upright picture in its place on a picture of `box`, transparent around it. The library
// writes straight into the picture's pixels: no copy of them in between.
RgbaPicture placed_on(VImage image, Size box, Rect place) {
    if (!image.has_alpha()) image = image.bandjoin_const({255});
    if (place != Rect{0, 0, box.width, box.height})
        image = image.embed(place.left, place.top, box.width, box.height,
                            VImage::option()
                                ->set("extend", VIPS_EXTEND_BACKGROUND)
                                ->set("background", std::vector<double>{0, 0, 0, 0}));
    // The library would take the size of what it writes for the target's: it must fit exactly.
    if (image.width() != box.width || image.height() != box.height || image.bands() != 4 ||
        image.format() != VIPS_FORMAT_UCHAR)
        throw std::logic_error("the fitted picture is not the size it was fitted to");
    RgbaPicture picture = RgbaPicture::unset(box);
    image.write(VImage::new_from_memory(picture.bytes().data(), picture.bytes().size(), box.width,
                                        box.height, 4, VIPS_FORMAT_UCHAR));
    return picture;
}

std::string first_line(const char* text) {
    std::string line(text);
    line = line.substr(0, line.find('\n'));
    return line.empty() ? "no reason given" : line;
}

// Why a picture file could not be read, in the user's terms. The file reader refuses a FIFO, a
// device or a socket as a file that may not be read, whose system text ("Permission denied")
// would send the user looking at the file's rights.
std::string unreadable_reason(const std::string& file_name, int error) {
    struct stat st {};
    if (::stat(file_name.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return "cannot be read (not a regular file)";
    return "cannot be read (" + system_error_text(error) + ")";
}

}  // namespace

LoadedPicture load_picture(const std::string& file_name, Fit fit) {
    FileBytes bytes;
    try {
        bytes = read_whole_file(file_name);
    } catch (const FileReadFailure& failure) {
        throw ImportError(file_name, unreadable_reason(file_name, failure.error));
    }
    return load_picture_bytes(bytes, file_name, fit);
}

LoadedPicture load_picture_bytes(std::span<const std::uint8_t> bytes, const std::string& file_name,
                                 Fit fit) {
    if (bytes.empty()) throw ImportError(file_name, "not a picture (the file is empty)");
    const PictureFormat format = sniff_picture_format(bytes);
    if (format == PictureFormat::kUnknown)
        throw ImportError(file_name, "not a picture (not PNG, JPEG, WebP, TIFF, GIF or BMP)");
    start_image_library();

    const BorrowedBlob blob(bytes);
    std::vector<std::uint8_t> bmp_pixels;
    try {
        VImage image = format == PictureFormat::kBmp ? decode_bmp(bytes, file_name, bmp_pixels)
                                                     : open_encoded(blob, format, 1);
        const Size stored{image.width(), image.height()};
        if (std::int64_t(stored.width) * stored.height > kMostPixels)
            throw ImportError(file_name, "too large (" + std::to_string(stored.width) + " x " +
                                             std::to_string(stored.height) +
                                             " pixels; at most 16384 x 16384)");
        // The size is chosen upright; the picture is turned upright only at the end, once small.
        const bool turned = vips_image_get_orientation_swap(image.get_image());
        const Size upright = turned ? swapped(stored) : stored;
        const Size fitted = fit == Fit::kFigure ? fit_into(upright, kFigureSize)
                                                : shrink_into(upright, kLargestBackground);
        const Size fitted_stored = turned ? swapped(fitted) : fitted;

        if (format == PictureFormat::kJpeg) {
            const int shrink = jpeg_shrink_for(stored, fitted_stored);
            if (shrink > 1) image = open_encoded(blob, format, shrink);
        }
        image = resized(as_srgb8(image), fitted_stored);
        // A turn needs the whole picture at hand, and the picture is read only once: it is
        // decoded into memory first.
        if (vips_image_get_orientation(image.get_image()) != 1)
            image = image.copy_memory().autorot();

        const Size box = fit == Fit::kFigure ? kFigureSize : fitted;
        LoadedPicture loaded;
        loaded.placed = centred_in(fitted, box);
        loaded.picture = placed_on(image, box, loaded.placed);
        loaded.format = format;
        loaded.source = upright;
        return loaded;
    } catch (const vips::VError& error) {
        const std::string reason = first_line(error.what());
        vips_error_clear();
        throw ImportError(
            file_name, std::string("damaged ") + format_name(format) + " picture (" + reason + ")");
    }
}

}  // namespace vb::scene_import
