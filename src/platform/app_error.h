#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vb {

// What went wrong, for the code that acts on a failure; the user reads only the message.
enum class ErrorKind {
    kOther,
    kCannotOpenFile,    // a file to read cannot be opened; the message names it
    kCannotCreateFile,  // a file to write cannot be created; the message names it
    kStreamRead,        // a file or its bytes end before what they announce
    kStreamWrite,
    kBadBitmap,
    kCannotDraw,   // the window or the screen cannot be drawn on or read
    kInputOutput,  // a text file's failure, with its input/output code
};

// The one failure type of the program. The message is the exact text the user sees (before the
// message box adds its final "."); text-file failures also carry their input/output code.
class AppError : public std::runtime_error {
  public:
    explicit AppError(const std::string& message, int io_code = 0)
        : AppError(ErrorKind::kOther, message, io_code) {}
    AppError(ErrorKind kind, const std::string& message, int io_code = 0)
        : std::runtime_error(message), kind_(kind), io_code_(io_code) {}

    ErrorKind kind() const { return kind_; }
    int io_code() const { return io_code_; }

  private:
    ErrorKind kind_;
    int io_code_;
};

// Input/output codes of the text files and their messages.
namespace io_code {
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpenFiles = 4;
constexpr int kAccessDenied = 5;
constexpr int kReadPastEnd = 100;
constexpr int kDiskFull = 101;
constexpr int kInvalidNumber = 106;
}  // namespace io_code

std::string io_error_message(int code);
AppError io_error(int code);
// The input/output code for an errno value: the known conditions get their own codes, any other
// error keeps its number.
int io_code_from_errno(int err);

// The messages of the picture and drawing facilities.
std::string cannot_open_file_message(std::string_view file_name);    // "Impossible d'ouvrir..."
std::string cannot_create_file_message(std::string_view file_name);  // "Impossible de créer..."
extern const char* const kBadBitmapMessage;                          // "Image bitmap incorrecte"
extern const char* const kStreamReadMessage;                         // "Erreur de lecture du flux"
extern const char* const kStreamWriteMessage;       // "Erreur d'écriture dans le flux"
extern const char* const kCanvasCannotDrawMessage;  // "Le canevas ne permet pas de dessiner"
// The failures of those messages, each of its kind.
AppError cannot_open_file(std::string_view file_name);
AppError cannot_create_file(std::string_view file_name);
AppError stream_read_failure();
AppError stream_write_failure();

// When a command fails for want of memory (a picture too large to hold, say), and when it fails in
// a way the program does not foresee.
extern const char* const kOutOfMemoryMessage;        // "Mémoire insuffisante"
extern const char* const kUnexpectedFailureMessage;  // "Erreur inattendue"

// The message the user sees for a failure that ended a command: an AppError's own text, the
// out-of-memory message when memory ran out (an allocation refused, or a size beyond any), and the
// unexpected-failure message for anything else. A C++ exception's own text is never shown: it is
// no French and tells the user nothing.
std::string failure_message(std::exception_ptr failure);

// Throws AppError(kCanvasCannotDrawMessage): the window or the screen cannot be drawn on or read.
[[noreturn]] void cannot_draw();

// The text of the error message box: the message, and a "." after it when its last character
// sorts after ".".
std::string message_box_text(std::string_view message);

// The application's title: the executable's file name without its directory, cut at its first
// ".", every character after the first in lower case.
std::string application_title(std::string_view executable_path);

}  // namespace vb
