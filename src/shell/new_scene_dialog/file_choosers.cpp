#include "shell/new_scene_dialog/file_choosers.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include <cstdlib>
#include <string_view>

namespace vb {

namespace {

void prepare_chooser() {
    // FLTK's own chooser, where it is the one, speaks French like the rest of the program.
    Fl_File_Chooser::add_favorites_label = "Ajouter aux favoris";
    Fl_File_Chooser::all_files_label = "Tous les fichiers (*)";
    Fl_File_Chooser::custom_filter_label = "Filtre personnalisé";
    Fl_File_Chooser::existing_file_label = "Remplacer le fichier existant ?";
    Fl_File_Chooser::favorites_label = "Favoris";
    Fl_File_Chooser::filename_label = "Nom :";
    Fl_File_Chooser::filesystems_label = "Systèmes de fichiers";
    Fl_File_Chooser::manage_favorites_label = "Gérer les favoris";
    Fl_File_Chooser::new_directory_label = "Nom du nouveau dossier ?";
    Fl_File_Chooser::new_directory_tooltip = "Créer un dossier";
    Fl_File_Chooser::preview_label = "Aperçu";
    Fl_File_Chooser::save_label = "Enregistrer";
    Fl_File_Chooser::show_label = "Afficher :";
    Fl_File_Chooser::hidden_label = "Fichiers cachés";
    fl_cancel = "Annuler";
    fl_close = "Fermer";
    const char* asked = std::getenv("VB_FLTK_CHOOSER");
    if (asked != nullptr && std::string_view(asked) == "1")
        Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
}

// The chooser was made after prepare_chooser(): its kind is settled when it is made.
std::optional<std::string> run_chooser(Fl_Native_File_Chooser& chooser, const std::string& title,
                                       const std::string& start) {
    chooser.title(title.c_str());
    if (!start.empty()) chooser.directory(start.c_str());
    // 1: cancelled; -1: the dialog failed, which the user has seen nothing of either.
    if (chooser.show() != 0 || chooser.filename() == nullptr || *chooser.filename() == '\0')
        return std::nullopt;
    return std::string(chooser.filename());
}

}  // namespace

std::optional<std::string> choose_picture_file(const std::string& title, const std::string& start) {
    prepare_chooser();
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    // Cameras write JPG in capitals.
    chooser.filter(
        "Images\t*.{png,jpg,jpeg,webp,tif,tiff,gif,bmp,PNG,JPG,JPEG}\n"
        "Tous les fichiers\t*");
    return run_chooser(chooser, title, start);
}

std::optional<std::string> choose_folder(const std::string& title, const std::string& start) {
    prepare_chooser();
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_SAVE_DIRECTORY);
    chooser.options(Fl_Native_File_Chooser::NEW_FOLDER);
    return run_chooser(chooser, title, start);
}

}  // namespace vb
