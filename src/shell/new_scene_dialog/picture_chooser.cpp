/*
 * Sets up FLTK's native chooser for picking one file, with its title, starting folder and two
 * filters, pictures first, then leaves showing it and returning the answer to show_chooser().
 */
#include "shell/new_scene_dialog/picture_chooser.h"

#include <FL/Fl_Native_File_Chooser.H>

#include "shell/scene_folders/folder_chooser.h"

namespace vb {

std::optional<std::string> choose_picture_file(const std::string& title,
                                               const std::string& start_folder) {
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(title.c_str());
    chooser.directory(start_folder.c_str());
    // Cameras write JPG in capitals.
    chooser.filter(
        "Images\t*.{png,jpg,jpeg,webp,tif,tiff,gif,bmp,PNG,JPG,JPEG}\n"
        "Tous les fichiers\t*");
    return show_chooser(chooser, "fichiers");
}

}  // namespace vb
