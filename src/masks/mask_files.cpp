#include "masks/mask_files.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/app_error.h"
#include "platform/atomic_file.h"
#include "platform/file_reading.h"
#include "platform/text_numbers.h"

namespace vb {

namespace {

// The longest number token the reader takes; bytes after it belong to the rest of the line.
constexpr std::size_t kMaxTokenBytes = 32;

// Up to nine decimal digits always lie in the 32-bit signed range.
constexpr std::size_t kPlainDigits = 9;

// "-2147483648" and CR LF.
constexpr std::size_t kLongestLine = 11 + 2;

constexpr std::uint8_t kEndOfFile = 0x1A;

// How much of a mask file is read at a time: memory stays flat whatever the file's size.
constexpr std::size_t kPieceBytes = 64 * 1024;

bool is_blank(std::uint8_t byte) { return byte <= 0x20; }

// A cell's line as written: its shortest decimal, then CR LF.
std::size_t line_length(std::int32_t value) {
    if (value >= 0 && value <= 9) return 3;  // nearly every cell
    char digits[kLongestLine];
    const char* const end = std::to_chars(digits, digits + kLongestLine, value).ptr;
    return static_cast<std::size_t>(end - digits) + 2;
}

// Bytes of the text not yet looked at.
struct Bytes {
    const std::uint8_t* p;
    const std::uint8_t* end;
};

// The pieces of a text as the reader walks through them. A 0x1A byte ends the text wherever it
// stands, even inside a number or the rest of a line: each piece is cut at the first one, and no
// piece is asked for after it. Kept out of the reader's loop, which runs once a cell while this
// runs once a piece, and answering by value so that the loop keeps its place in registers.
class PieceWalk {
  public:
    explicit PieceWalk(MaskTextSource& source) : source_(source) {}

    // The next piece's bytes, none at the end of the text.
    [[gnu::noinline]] Bytes next(bool zeros_skippable) {
        if (text_ended_) return {};
        const std::span<const std::uint8_t> piece = source_.next_piece(zeros_skippable);
        Bytes bytes{piece.data(), piece.data() + piece.size()};
        if (piece.empty()) {
            text_ended_ = true;
        } else if (const void* eof = std::memchr(bytes.p, kEndOfFile, piece.size())) {
            bytes.end = static_cast<const std::uint8_t*>(eof);
            text_ended_ = true;
        }
        return bytes;
    }
    bool text_ended() const { return text_ended_; }

  private:
    MaskTextSource& source_;
    bool text_ended_ = false;
};

// Reads a token's bytes from `p` on, up to the first blank or `limit`, adding up plain digits as
// it goes: nine of them cannot leave the range. Anything else (a sign, a hex prefix, more digits,
// a bad byte) clears `plain` and goes through the full conversion.
const std::uint8_t* scan_token(const std::uint8_t* p, const std::uint8_t* limit,
                               std::uint32_t& plain_value, bool& plain) {
    for (; p < limit && !is_blank(*p); ++p) {
        const auto digit = static_cast<std::uint32_t>(*p - '0');
        plain = plain && digit <= 9;
        plain_value = plain_value * 10 + digit;
    }
    return p;
}

// A token that ran to the end of its piece may go on in the next pieces: it is gathered whole,
// zeros included, since a zero ends it.
struct Token {
    std::array<std::uint8_t, kMaxTokenBytes> bytes;
    std::size_t length;
    std::uint32_t plain_value;
    bool plain;
    Bytes after;  // what follows it
};

[[gnu::noinline]] Token gather_token(PieceWalk& walk, const std::uint8_t* start,
                                     const std::uint8_t* end, std::uint32_t plain_value,
                                     bool plain) {
    Token token{{}, static_cast<std::size_t>(end - start), plain_value, plain, {end, end}};
    std::copy(start, end, token.bytes.begin());
    Bytes& rest = token.after;
    while (token.length < kMaxTokenBytes) {
        rest = walk.next(false);
        if (rest.p == rest.end) break;
        const std::uint8_t* const part = rest.p;
        const std::size_t room = kMaxTokenBytes - token.length;
        rest.p = scan_token(
            rest.p, static_cast<std::size_t>(rest.end - rest.p) > room ? rest.p + room : rest.end,
            token.plain_value, token.plain);
        std::copy(part, rest.p, token.bytes.begin() + static_cast<std::ptrdiff_t>(token.length));
        token.length += static_cast<std::size_t>(rest.p - part);
        if (rest.p < rest.end) break;
    }
    return token;
}

}  // namespace

void parse_mask_cells(MaskTextSource& source, std::span<std::int32_t> cells) {
    PieceWalk walk(source);
    // The bytes of the current piece not yet looked at.
    const std::uint8_t* p = nullptr;
    const std::uint8_t* end = nullptr;
    const auto next_piece = [&](bool zeros_skippable) {
        const Bytes next = walk.next(zeros_skippable);
        p = next.p;
        end = next.end;
        return p < end;
    };
    std::int32_t* cell = cells.data();
    std::int32_t* const last = cell + cells.size();
    for (; cell < last; ++cell) {
        // Blanks, zeros among them: a piece may leave the zeros of a hole out.
        do {
            while (p < end && is_blank(*p)) ++p;
        } while (p == end && next_piece(true));
        if (p == end) break;

        std::uint32_t plain_value = 0;
        bool plain = true;
        const std::uint8_t* token = p;
        p = scan_token(
            p, static_cast<std::size_t>(end - p) > kMaxTokenBytes ? p + kMaxTokenBytes : end,
            plain_value, plain);
        auto length = static_cast<std::size_t>(p - token);
        Token gathered;
        if (p == end && length < kMaxTokenBytes && !walk.text_ended()) [[unlikely]] {
            gathered = gather_token(walk, token, end, plain_value, plain);
            token = gathered.bytes.data();
            length = gathered.length;
            plain_value = gathered.plain_value;
            plain = gathered.plain;
            p = gathered.after.p;
            end = gathered.after.end;
        }
        if (plain && length <= kPlainDigits) [[likely]] {
            *cell = static_cast<std::int32_t>(plain_value);
        } else {
            const auto value =
                parse_int32(std::string_view(reinterpret_cast<const char*>(token), length));
            if (!value) throw io_error(io_code::kInvalidNumber);
            *cell = *value;
        }

        // Lines end at a CR (with or without its LF): text up to there is ignored, and a text
        // whose lines end in LF alone has no second line. A CR right after the number is the
        // usual case and needs no search; zeros before the CR may be left out.
        while (p == end || *p != '\r') {
            if (const void* cr =
                    p < end ? std::memchr(p, '\r', static_cast<std::size_t>(end - p)) : nullptr) {
                p = static_cast<const std::uint8_t*>(cr);
                break;
            }
            if (!next_piece(true)) break;
        }
        if (p == end) continue;
        // The LF that may follow the CR belongs to the line; a zero there is no LF. Tested by a
        // branch, not added as arithmetic, so that the next line's place does not wait for this
        // byte: that alone would make the reading a third slower.
        if (++p < end) [[likely]] {
            if (*p == '\n') ++p;
        } else if (next_piece(false) && *p == '\n') {
            ++p;
        }
    }
    // A text that ends early is no error: the cells it does not reach are 0.
    std::fill(cell, last, 0);
}

namespace {

// Text held in memory: one piece, the whole of it.
class WholeText : public MaskTextSource {
  public:
    explicit WholeText(std::span<const std::uint8_t> text) : text_(text) {}
    std::span<const std::uint8_t> next_piece(bool) override { return std::exchange(text_, {}); }

  private:
    std::span<const std::uint8_t> text_;
};

// A file read a bounded piece at a time, passing over its holes where the reader allows.
class FilePieces : public MaskTextSource {
  public:
    explicit FilePieces(FileReader& file) : file_(file), buffer_(kPieceBytes) {}
    std::span<const std::uint8_t> next_piece(bool zeros_skippable) override {
        return {buffer_.data(), file_.read(buffer_, zeros_skippable)};
    }

  private:
    FileReader& file_;
    FileBytes buffer_;
};

}  // namespace

void parse_mask_cells(std::span<const std::uint8_t> text, std::span<std::int32_t> cells) {
    WholeText source(text);
    parse_mask_cells(source, cells);
}

void parse_mask_text(std::span<const std::uint8_t> text, MaskGrid& grid) {
    parse_mask_cells(text, grid.cells());
}

std::vector<std::uint8_t> format_mask_cells(std::span<const std::int32_t> cells) {
    // The text is sized exactly before it is written: room for the longest lines would be four
    // times a grid of 0 and 1, and a fresh process pays a page fault for every page it clears.
    std::size_t size = 0;
    for (const std::int32_t value : cells) size += line_length(value);
    std::vector<std::uint8_t> text(size);
    char* out = reinterpret_cast<char*>(text.data());
    for (const std::int32_t value : cells) {
        out = std::to_chars(out, out + kLongestLine, value).ptr;
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

std::vector<std::uint8_t> format_mask_text(const MaskGrid& grid) {
    return format_mask_cells(grid.cells());
}

void read_mask_file(const std::string& file_name, MaskGrid& grid) {
    // Parsed aside and copied over only when the whole text was good: a bad number leaves the
    // grid exactly as it was, never half old and half new.
    MaskGrid scratch;
    try {
        FileReader file(file_name);
        FilePieces pieces(file);
        parse_mask_cells(pieces, scratch.cells());
    } catch (const FileReadFailure& failure) {
        throw io_error(io_code_from_errno(failure.error));
    }
    std::ranges::copy(scratch.cells(), grid.cells().begin());
}

void write_mask_file(const std::string& file_name, const MaskGrid& grid) {
    const std::vector<std::uint8_t> text = format_mask_text(grid);
    try {
        write_file_atomically(file_name, text);
    } catch (const FileWriteFailure& failure) {
        throw io_error(io_code_from_errno(failure.error));
    }
}

}  // namespace vb
