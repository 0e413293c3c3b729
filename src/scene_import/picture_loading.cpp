#include "scene_import/picture_loading.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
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

// What a decoder may hold of one picture at once. Most decoders read a picture a band at a time,
// and JPEG and WebP shrink it as they read; but some hold it whole, and a file of a few bytes can
// declare a picture of gigabytes. With the program's own memory and the fitting's, an import stays
// within 512 MB.
constexpr std::int64_t kMostDecoderBytes = std::int64_t(384) << 20;

// What may be decoded at full size, band by band, for a picture shrunk only after (all but JPEG and
// WebP): about 4 s of the processor on the 2 cores of the machine this was measured on, loaded
// (16-bit channels with alpha cost the most: 11 ns a value).
constexpr std::int64_t kMostDecodedBytes = std::int64_t(768) << 20;

// A picture as its headers declare it, before any pixel is decoded: its size, what a decoder
// holds of it at once beyond a band of rows (and how, for the message), and the bytes of a pixel
// decoded at full size (0 for a picture shrunk while it is decoded).
struct Declared {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t held_bytes = 0;
    std::string held;  // "a progressive JPEG of 16384 x 16384 pixels is decoded whole"
    std::int64_t decoded_bytes_per_pixel = 0;

    std::string size() const { return std::to_string(width) + " x " + std::to_string(height); }
    // Held whole, `bytes_per_pixel` for each pixel.
    void whole(const char* what, std::int64_t bytes_per_pixel) {
        held_bytes = width * height * bytes_per_pixel;
        held = std::string(what) + " of " + size() + " pixels is decoded whole";
    }
};

std::string megabytes(std::int64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); }

// Refuses, naming its size, a picture that is too large or that would take a decoder beyond its
// memory or its time, before the decoder starts.
void check_declared(const Declared& d, const std::string& file_name) {
    if (d.width * d.height > kMostPixels)
        throw ImportError(file_name, "too large (" + d.size() + " pixels; at most 16384 x 16384)");
    if (d.held_bytes > kMostDecoderBytes)
        throw ImportError(file_name, "too large to read (" + d.held + ", in " +
                                         megabytes(d.held_bytes) + " MB; at most " +
                                         megabytes(kMostDecoderBytes) + " MB)");
    const std::int64_t decoded = d.width * d.height * d.decoded_bytes_per_pixel;
    if (decoded > kMostDecodedBytes)
        throw ImportError(file_name, "too large to read in time (" + d.size() + " pixels of " +
                                         std::to_string(d.decoded_bytes_per_pixel) + " bytes: " +
                                         megabytes(decoded) + " MB to decode; at most " +
                                         megabytes(kMostDecodedBytes) + " MB)");
}

// The tiles of a TIFF's first picture (classic or BigTIFF, either byte order), width and
// length; nothing when it is stored in strips or its directory cannot be read (which the decoder
// reports).
std::optional<std::pair<std::int64_t, std::int64_t>> tiff_tiles(std::span<const std::uint8_t> b) {
    if (b.size() < 16) return std::nullopt;
    const bool big_endian = b[0] == 'M';
    const auto number = [&](std::uint64_t at, int size) -> std::optional<std::uint64_t> {
        if (at > b.size() || std::uint64_t(size) > b.size() - at) return std::nullopt;
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i)
            value |= std::uint64_t(b[at + std::uint64_t(big_endian ? size - 1 - i : i)]) << (8 * i);
        return value;
    };
    const bool big_tiff = *number(2, 2) == 43;
    const auto directory = big_tiff ? number(8, 8) : number(4, 4);
    if (!directory) return std::nullopt;
    const auto entries = number(*directory, big_tiff ? 8 : 2);
    if (!entries) return std::nullopt;
    const std::uint64_t entry_size = big_tiff ? 20 : 12;
    const std::uint64_t first = *directory + (big_tiff ? 8 : 2);
    std::optional<std::uint64_t> width, length;
    for (std::uint64_t n = 0; n < std::min<std::uint64_t>(*entries, 4096); ++n) {
        const std::uint64_t at = first + n * entry_size;
        const auto tag = number(at, 2);
        const auto type = number(at + 2, 2);
        if (!tag || !type) return std::nullopt;
        if (*tag != 322 && *tag != 323) continue;  // TileWidth, TileLength
        const std::uint64_t value_at = at + (big_tiff ? 12 : 8);
        const auto value = number(value_at, *type == 3 ? 2 : *type == 16 ? 8 : 4);
        (*tag == 322 ? width : length) = value;
    }
    if (!width || !length || *width > (1u << 30) || *length > (1u << 30)) return std::nullopt;
    return std::pair{std::int64_t(*width), std::int64_t(*length)};
}

Declared declared(const VImage& image, PictureFormat format, std::span<const std::uint8_t> bytes) {
    Declared d;
    d.width = image.width();
    d.height = image.height();
    const std::int64_t pixel_bytes =
        std::int64_t(image.bands()) * std::int64_t(vips_format_sizeof(image.format()));
    if (format != PictureFormat::kJpeg && format != PictureFormat::kWebp)
        d.decoded_bytes_per_pixel = pixel_bytes;
    const bool interlaced = image.get_typeof("interlaced") != 0 && image.get_int("interlaced") != 0;
    if (format == PictureFormat::kJpeg && interlaced) {
        // Every block's coefficients, 16 bits for each pixel of each channel, whatever the shrink.
        d.whole("a progressive JPEG", std::int64_t(image.bands()) * 2);
    } else if (format == PictureFormat::kPng && interlaced) {
        d.whole("an interlaced PNG", pixel_bytes);
    } else if (format == PictureFormat::kGif) {
        // The decoder's canvas and the frame taken from it, 4 bytes a pixel each.
        d.whole("a GIF", 8);
    } else if (format == PictureFormat::kTiff) {
        if (const auto tiles = tiff_tiles(bytes)) {
            // A row of tiles at a time, decoded, kept for the rows below it and passed on: about
            // three times its size, as measured.
            const auto [width, length] = *tiles;
            d.held_bytes = 3 * std::min(length, d.height) * d.width * pixel_bytes;
            d.held = "a TIFF of " + d.size() + " pixels in tiles of " + std::to_string(width) +
                     " x " + std::to_string(length) + " is decoded a row of tiles at a time";
        }
    }
    return d;
}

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

// Opens the picture without decoding its pixels yet, a JPEG or a WebP shrunk by `shrink` while it
// is decoded. Read top to bottom once, which lets the decoder stream a large picture through the
// shrink; a picture cut short or with a damaged body is an error rather than a grey patch.
VImage open_encoded(const BorrowedBlob& blob, PictureFormat format, int shrink) {
    // The JPEG decoder goes on over damaged data with a warning, filling the rest grey: for a
    // JPEG a warning is a failure. Other decoders warn about what does no harm (a TIFF's unknown
    // tags).
    const auto options = [format] {
        return VImage::option()
            ->set("access", VIPS_ACCESS_SEQUENTIAL)
            ->set("fail_on",
                  format == PictureFormat::kJpeg ? VIPS_FAIL_ON_WARNING : VIPS_FAIL_ON_ERROR);
    };
    switch (format) {
        case PictureFormat::kPng:
            return VImage::pngload_buffer(blob.get(), options());
        case PictureFormat::kJpeg:
            return VImage::jpegload_buffer(blob.get(), options()->set("shrink", shrink));
        case PictureFormat::kWebp:
            return VImage::webpload_buffer(blob.get(), options()->set("scale", 1.0 / shrink));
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
        const bool cut_short = error.kind() == ErrorKind::kStreamRead;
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
// 16-bit channels are divided down, floating-point ones multiplied up, CMYK goes through its own
// profile (or a generic one).
VImage as_srgb8(VImage image) {
    if (image.interpretation() == VIPS_INTERPRETATION_CMYK) {
        image =
            image.icc_import(VImage::option()->set("embedded", true)->set("input_profile", "cmyk"));
    } else {
        // Loaders label what they read, but a TIFF of odd bands may come as "multiband".
        VipsInterpretation interpretation = vips_image_guess_interpretation(image.get_image());
        // Floating-point channels (a TIFF's) run from 0 to 1 as 8-bit ones run from 0 to 255,
        // colours as they are shown. The library would take them as linear light (washed out)
        // or cut them to 0 and 1 (black). A value that is no number is 0.
        if (vips_band_format_isfloat(image.format())) {
            image =
                (image == image).ifthenelse(image, 0).linear(255, 0).rint().cast(VIPS_FORMAT_UCHAR);
            interpretation =
                image.bands() >= 3 ? VIPS_INTERPRETATION_sRGB : VIPS_INTERPRETATION_B_W;
        }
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
        VImage image;
        if (format == PictureFormat::kBmp) {
            image = decode_bmp(bytes, file_name, bmp_pixels);
        } else {
            image = open_encoded(blob, format, 1);
        }
        const Size stored{image.width(), image.height()};
        check_declared(declared(image, format, bytes), file_name);
        // The size is chosen upright; the picture is turned upright only at the end, once small.
        const bool turned = vips_image_get_orientation_swap(image.get_image());
        const Size upright = turned ? swapped(stored) : stored;
        const Size fitted = fit == Fit::kFigure ? fit_into(upright, kFigureSize)
                                                : shrink_into(upright, kLargestBackground);
        const Size fitted_stored = turned ? swapped(fitted) : fitted;

        const int shrink = format == PictureFormat::kJpeg   ? jpeg_shrink_for(stored, fitted_stored)
                           : format == PictureFormat::kWebp ? webp_shrink_for(stored, fitted_stored)
                                                            : 1;
        if (shrink > 1) image = open_encoded(blob, format, shrink);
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
