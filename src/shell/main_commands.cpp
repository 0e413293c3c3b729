/*
 * Holds the table from which TForm1::build_menu makes the popup menu: a row's text, shortcut and
 * divider flag go into a menu line, and the row's address goes with it as callback data. Choosing
 * an ordinary line or pressing its shortcut hands that address back, and the row's handler runs on
 * the form through TForm1::run. The order of the rows is the order of the menu. The menu keeps
 * pointers to the rows and their texts, so both must outlive it, as static data does.
 */
#include "shell/main_commands.h"

#include <FL/Enumerations.H>

#include "shell/main_window.h"

namespace vb {

namespace {

// Letters are lower case: FLTK reads an upper-case letter as requiring Shift.
constexpr MainCommand kRows[] = {
    {"start_marking_afresh", "Nouveau marquage", FL_CTRL + 'n', false, &TForm1::Button3Click},
    {"mark_at_mouse", "Marquer sous la souris", FL_CTRL + 'p', false, &TForm1::Button4Click},
    {"show_marks", "Montrer les marques", FL_CTRL + 'm', false, &TForm1::Button5Click},
    {"redraw_picture", "Redessiner l'image", FL_CTRL + 'r', true, &TForm1::Button6Click},
    {"cursor_right", "Curseur à droite", FL_CTRL + FL_Right, false, &TForm1::Button7Click},
    {"cursor_left", "Curseur à gauche", FL_CTRL + FL_Left, false, &TForm1::Button8Click},
    {"cursor_right_38", "Curseur à droite de 38", FL_CTRL + FL_SHIFT + FL_Right, false,
     &TForm1::Button9Click},
    {"cursor_left_38", "Curseur à gauche de 38", FL_CTRL + FL_SHIFT + FL_Left, false,
     &TForm1::Button10Click},
    {"cursor_down", "Curseur en bas", FL_CTRL + FL_Down, false, &TForm1::Button11Click},
    {"cursor_up", "Curseur en haut", FL_CTRL + FL_Up, false, &TForm1::Button12Click},
    {"cursor_down_38", "Curseur en bas de 38", FL_CTRL + FL_SHIFT + FL_Down, false,
     &TForm1::Button13Click},
    {"cursor_up_38", "Curseur en haut de 38", FL_CTRL + FL_SHIFT + FL_Up, true,
     &TForm1::Button14Click},
    {"save_run_start", "Début de ligne ici", FL_CTRL + 'b', false, &TForm1::Button15Click},
    {"mark_run", "Marquer la ligne", FL_CTRL + 'k', false, &TForm1::Button16Click},
    {"clear_run", "Effacer la ligne", FL_CTRL + FL_SHIFT + 'k', false, &TForm1::Button17Click},
    {"cursor_to_run_start", "Curseur au début de ligne", FL_CTRL + FL_Home, false,
     &TForm1::Button21Click},
    {"cursor_to_run_end", "Curseur à la fin de ligne", FL_CTRL + FL_End, true,
     &TForm1::Button22Click},
    {"save_primary_mask", "Enregistrer le masque", FL_CTRL + 's', false, &TForm1::Button18Click},
    {"export_cutout", "Exporter le découpage", FL_CTRL + 'e', true, &TForm1::Button20Click},
    {"open_mask_editor", "Éditeur de masques…", FL_CTRL + FL_SHIFT + 'm', true,
     &TForm1::open_mask_editor},
    {"open_scene_folder", "Ouvrir un dossier de scène…", FL_CTRL + 'o', false,
     &TForm1::choose_scene_folder},
    {"open_recent_folder", "Dossiers récents", FL_CTRL + FL_SHIFT + 'o', false,
     &TForm1::show_recent_folders, true},
    {"new_scene_from_photos", "Nouvelle scène depuis des photos…", FL_CTRL + FL_SHIFT + 'n', true,
     &TForm1::new_scene_from_photos},
    {"export_video", "Exporter la vidéo…", FL_CTRL + FL_SHIFT + 'e', false, &TForm1::export_video},
    {"export_captured_film", "Exporter le film capturé en vidéo…", FL_CTRL + FL_SHIFT + 'f', false,
     &TForm1::export_captured_film},
};

}  // namespace

// Other files reach the rows through this span, whose length follows the array: a new row needs no
// count changed. Only one row may set lists_recent_folders, because build_menu records the start
// of that submenu's lines in a single field, first_recent_line_; with two such rows, only the
// later submenu would be kept up to date.
const std::span<const MainCommand> kMainCommands{kRows};

}  // namespace vb
