/*
 * Checks the French texts a user sees when something goes wrong, and the title shown with them.
 * System error numbers map to I/O codes, codes to messages carried by an AppError, and a caught
 * failure of whatever type to one line of text. Each test is a pure table of inputs and expected
 * results, with no shared state, so a new case is just a new row.
 */
#include "platform/app_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <stdexcept>
#include <system_error>

namespace vb {
namespace {

// The last byte decides, compared with "." (0x2E): "/" is 0x2F and gains a stop, "-" is 0x2D and
// does not. The accented row needs an unsigned comparison, since 0xA9 as a signed char would be
// negative and sort before it. An empty message has no last byte and stays empty.
TEST(MessageBoxText, AddsAFullStopAfterCharactersSortingAfterIt) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Fichier introuvable", "Fichier introuvable."},
        {"Erreur E/S 13", "Erreur E/S 13."},  // digits sort after "."
        {"Fini.", "Fini."},
        {"Tiret-", "Tiret-"},  // "-" sorts before "."
        {"Question ?", "Question ?."},
        {"Accès au fichier refusé", "Accès au fichier refusé."},  // a UTF-8 byte sorts after "."
        {"", ""},
        {"slash/", "slash/."},
    };
    for (const Case& c : cases) EXPECT_EQ(message_box_text(c.message), c.shown) << c.message;
}

// What ends a command is shown in French: the program's own messages as they stand, running out
// of memory as such, and anything else as an unexpected failure, never a C++ exception's text.
TEST(FailureMessage, IsTheProgramsOwnNeverTheExceptionsText) {
    // The failures travel as exception_ptr so that one table can hold unrelated types, even an
    // int, which a handler for std::exception alone would miss. A length_error counts as memory
    // running out, like bad_alloc.
    const struct {
        std::exception_ptr failure;
        std::string shown;
    } cases[] = {
        {std::make_exception_ptr(io_error(io_code::kFileNotFound)), "Fichier introuvable"},
        {std::make_exception_ptr(AppError(cannot_open_file_message("dos.bmp"))),
         "Impossible d'ouvrir le fichier dos.bmp"},
        {std::make_exception_ptr(std::bad_alloc()), "Mémoire insuffisante"},
        {std::make_exception_ptr(std::bad_array_new_length()), "Mémoire insuffisante"},
        {std::make_exception_ptr(std::length_error("vector::_M_default_append")),
         "Mémoire insuffisante"},
        {std::make_exception_ptr(std::runtime_error("boom")), "Erreur inattendue"},
        {std::make_exception_ptr(std::system_error(std::make_error_code(std::errc::io_error))),
         "Erreur inattendue"},
        {std::make_exception_ptr(42), "Erreur inattendue"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_message(c.failure), c.shown) << c.shown;
}

// The folders go before the cut, or "./a.b.c" would end at its leading dot. The first letter keeps
// its case and only the rest is lowered: "MyProg.Tar.gz" gives "Myprog", while "plain" stays as it
// is.
TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDotInLowerCase) {
    struct Case {
        const char* path;
        const char* title;
    };
    const Case cases[] = {
        {"build/varbodine1", "varbodine1"}, {"/usr/local/bin/VARBODINE1", "Varbodine1"},
        {"Project1.exe", "Project1"},       {"./a.b.c", "a"},
        {"MyProg.Tar.gz", "Myprog"},        {"plain", "plain"},
    };
    for (const Case& c : cases) EXPECT_EQ(application_title(c.path), c.title) << c.path;
}

TEST(IoErrors, CodesMapToTheirMessages) {
    struct Case {
        int code;
        const char* message;
    };
    // Codes without a text of their own, here 13 and 32, fall back to the numbered form.
    const Case cases[] = {
        {2, "Fichier introuvable"},
        {3, "Nom de fichier incorrect"},
        {4, "Trop de fichiers ouverts"},
        {5, "Accès au fichier refusé"},
        {100, "Lecture au-delà de la fin de fichier"},
        {101, "Disque plein"},
        {106, "Saisie numérique incorrecte"},
        {13, "Erreur E/S 13"},
        {32, "Erreur E/S 32"},
    };
    for (const Case& c : cases) {
        const AppError e = io_error(c.code);
        // what() returns a C string, so EXPECT_EQ would compare addresses instead of text.
        EXPECT_STREQ(e.what(), c.message);
        EXPECT_EQ(e.io_code(), c.code);
    }
}

// Several errors may share a code: a refused permission and a read-only file system both give 5.
TEST(IoErrors, SystemErrorsMapOntoTheCodes) {
    EXPECT_EQ(io_code_from_errno(ENOENT), 2);
    EXPECT_EQ(io_code_from_errno(ENOTDIR), 3);
    EXPECT_EQ(io_code_from_errno(EMFILE), 4);
    EXPECT_EQ(io_code_from_errno(EACCES), 5);
    EXPECT_EQ(io_code_from_errno(EROFS), 5);
    EXPECT_EQ(io_code_from_errno(ENOSPC), 101);
    EXPECT_EQ(io_code_from_errno(EIO), EIO);  // any other error keeps its number
}

TEST(PictureMessages, NameTheFileAsGiven) {
    EXPECT_EQ(cannot_open_file_message("dos.bmp"), "Impossible d'ouvrir le fichier dos.bmp");
    EXPECT_EQ(cannot_create_file_message("film0.bmp"), "Impossible de créer le fichier film0.bmp");
}

}  // namespace
}  // namespace vb
