/*
 * Shows FLTK's native file chooser and turns its outcome into a path, nothing, or an AppError.
 * prepare_file_choosers changes settings that FLTK shares across the whole process, so it has to
 * run before a chooser is shown. choose_folder builds a chooser for folders and passes it to
 * show_chooser, which also takes choosers that callers have set up themselves.
 */
#include "shell/scene_folders/folder_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include <cstdlib>

#include "platform/app_error.h"

namespace vb {

void prepare_file_choosers() {
    // Only the variable's presence counts: an empty value turns the GTK dialog off too.
    if (std::getenv(kFltkChooserVariable) != nullptr) Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
    // The desktop's dialog speaks the desktop's language; FLTK's own is given the program's.
    Fl_File_Chooser::add_favorites_label = "Ajouter aux favoris";
    Fl_File_Chooser::all_files_label = "Tous les fichiers (*)";
    Fl_File_Chooser::custom_filter_label = "Filtre personnalisé";
    Fl_File_Chooser::existing_file_label = "Choisissez un fichier existant.";
    Fl_File_Chooser::favorites_label = "Favoris";
    Fl_File_Chooser::filename_label = "Nom :";
    Fl_File_Chooser::filesystems_label = "Systèmes de fichiers";
    Fl_File_Chooser::manage_favorites_label = "Gérer les favoris";
    Fl_File_Chooser::new_directory_label = "Nom du nouveau dossier ?";
    Fl_File_Chooser::new_directory_tooltip = "Créer un nouveau dossier.";
    Fl_File_Chooser::preview_label = "Aperçu";
    Fl_File_Chooser::save_label = "Enregistrer";
    Fl_File_Chooser::show_label = "Voir :";
    Fl_File_Chooser::hidden_label = "Fichiers cachés";
    fl_cancel = "Annuler";
    fl_close = "Fermer";
}

std::optional<std::string> show_chooser(Fl_Native_File_Chooser& chooser, const char* what) {
    switch (chooser.show()) {
        case 0:
            // Copied because the text belongs to the chooser, and choose_folder's chooser is
            // destroyed when that function returns.
            return std::string(chooser.filename());
        case 1:
            return std::nullopt;
        default:
            // errmsg() can be null, and appending a null pointer to a string is undefined, hence
            // the empty text.
            throw AppError(std::string("Impossible d'ouvrir le sélecteur de ") + what + " : " +
                           (chooser.errmsg() ? chooser.errmsg() : ""));
    }
}

std::optional<std::string> choose_folder(const std::string& title, const std::string& start_folder,
                                         FolderChoice choice) {
    // The save variant lets the user name a new folder, so the path returned with it may not exist
    // yet.
    Fl_Native_File_Chooser chooser(choice == FolderChoice::kExisting
                                       ? Fl_Native_File_Chooser::BROWSE_DIRECTORY
                                       : Fl_Native_File_Chooser::BROWSE_SAVE_DIRECTORY);
    chooser.title(title.c_str());
    chooser.directory(start_folder.c_str());
    return show_chooser(chooser, "dossiers");
}

}  // namespace vb
