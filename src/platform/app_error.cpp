/*
 * Turns failures into the French text the user reads and builds the AppError that carries it.
 * io_code_from_errno maps errno values to the codes that io_error puts into words, while the other
 * builders pair a kind with a fixed message or one ending in the file name. failure_message
 * reduces a captured exception to one sentence, and message_box_text punctuates a message for
 * display.
 */
#include "platform/app_error.h"

#include <cerrno>
#include <new>

namespace vb {

const char* const kBadBitmapMessage = "Image bitmap incorrecte";
const char* const kStreamReadMessage = "Erreur de lecture du flux";
const char* const kStreamWriteMessage = "Erreur d'écriture dans le flux";
const char* const kCanvasCannotDrawMessage = "Le canevas ne permet pas de dessiner";
const char* const kOutOfMemoryMessage = "Mémoire insuffisante";
const char* const kUnexpectedFailureMessage = "Erreur inattendue";

void cannot_draw() { throw AppError(ErrorKind::kCannotDraw, kCanvasCannotDrawMessage); }

std::string failure_message(std::exception_ptr failure) {
    try {
        // Rethrowing is how the handlers below can sort a stored exception by type. `failure` must
        // hold one: a null pointer here is undefined behaviour.
        std::rethrow_exception(failure);
    } catch (const AppError& error) {
        return error.what();
    } catch (const std::bad_alloc&) {
        return kOutOfMemoryMessage;
    } catch (const std::length_error&) {
        // A buffer asked for beyond what any allocation can give.
        return kOutOfMemoryMessage;
    } catch (...) {
        return kUnexpectedFailureMessage;
    }
}

std::string io_error_message(int code) {
    switch (code) {
        case io_code::kFileNotFound:
            return "Fichier introuvable";
        case io_code::kPathNotFound:
            return "Nom de fichier incorrect";
        case io_code::kTooManyOpenFiles:
            return "Trop de fichiers ouverts";
        case io_code::kAccessDenied:
            return "Accès au fichier refusé";
        case io_code::kReadPastEnd:
            return "Lecture au-delà de la fin de fichier";
        case io_code::kDiskFull:
            return "Disque plein";
        case io_code::kInvalidNumber:
            return "Saisie numérique incorrecte";
        // A code without a sentence still shows its number: 32 gives "Erreur E/S 32".
        default:
            return "Erreur E/S " + std::to_string(code);
    }
}

AppError io_error(int code) {
    return AppError(ErrorKind::kInputOutput, io_error_message(code), code);
}

int io_code_from_errno(int err) {
    switch (err) {
        case ENOENT:
            return io_code::kFileNotFound;
        // The name itself cannot be followed: a component that is no folder, an overlong name or a
        // loop of links.
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return io_code::kPathNotFound;
        case EMFILE:
        case ENFILE:
            return io_code::kTooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return io_code::kAccessDenied;
        // A quota or file-size limit stops a write as a full disk does, so it shares that message.
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return io_code::kDiskFull;
        default:
            return err;
    }
}

std::string cannot_open_file_message(std::string_view file_name) {
    return "Impossible d'ouvrir le fichier " + std::string(file_name);
}

std::string cannot_create_file_message(std::string_view file_name) {
    return "Impossible de créer le fichier " + std::string(file_name);
}

// The input/output code keeps its default of 0 here and in the three builders below.
AppError cannot_open_file(std::string_view file_name) {
    return AppError(ErrorKind::kCannotOpenFile, cannot_open_file_message(file_name));
}

AppError cannot_create_file(std::string_view file_name) {
    return AppError(ErrorKind::kCannotCreateFile, cannot_create_file_message(file_name));
}

AppError stream_read_failure() { return AppError(ErrorKind::kStreamRead, kStreamReadMessage); }

AppError stream_write_failure() { return AppError(ErrorKind::kStreamWrite, kStreamWriteMessage); }

std::string message_box_text(std::string_view message) {
    std::string text(message);
    // The casts matter for accents: "refusé" ends in a byte above 0x7F, which a signed char would
    // make negative and sort before ".". A message already ending in "." gets no second one, and
    // an empty one stays empty.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

std::string application_title(std::string_view executable_path) {
    const auto slash = executable_path.find_last_of('/');
    std::string_view name =
        slash == std::string_view::npos ? executable_path : executable_path.substr(slash + 1);
    // Without a "." find gives npos and the whole name is kept.
    name = name.substr(0, name.find('.'));
    std::string title(name);
    // Starts at 1 to leave the first character as it is: "/opt/MyTool.bin" gives "Mytool". Only A
    // to Z change, so the bytes of accented letters pass through intact.
    for (std::size_t i = 1; i < title.size(); ++i)
        if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
    return title;
}

}  // namespace vb
