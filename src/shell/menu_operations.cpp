#include "shell/menu_operations.h"

#include <FL/Enumerations.H>

namespace vb {

// Letters are lower case: FLTK reads an upper-case letter as requiring Shift.
const std::array<MenuOperation, 20> kMenuOperations{{
    {&TForm1::Button3Click, "Nouveau marquage", FL_CTRL + 'n', false},
    {&TForm1::Button4Click, "Marquer sous la souris", FL_CTRL + 'p', false},
    {&TForm1::Button5Click, "Montrer les marques", FL_CTRL + 'm', false},
    {&TForm1::Button6Click, "Redessiner l'image", FL_CTRL + 'r', true},
    {&TForm1::Button7Click, "Curseur à droite", FL_CTRL + FL_Right, false},
    {&TForm1::Button8Click, "Curseur à gauche", FL_CTRL + FL_Left, false},
    {&TForm1::Button9Click, "Curseur à droite de 38", FL_CTRL + FL_SHIFT + FL_Right, false},
    {&TForm1::Button10Click, "Curseur à gauche de 38", FL_CTRL + FL_SHIFT + FL_Left, false},
    {&TForm1::Button11Click, "Curseur en bas", FL_CTRL + FL_Down, false},
    {&TForm1::Button12Click, "Curseur en haut", FL_CTRL + FL_Up, false},
    {&TForm1::Button13Click, "Curseur en bas de 38", FL_CTRL + FL_SHIFT + FL_Down, false},
    {&TForm1::Button14Click, "Curseur en haut de 38", FL_CTRL + FL_SHIFT + FL_Up, true},
    {&TForm1::Button15Click, "Début de ligne ici", FL_CTRL + 'b', false},
    {&TForm1::Button16Click, "Marquer la ligne", FL_CTRL + 'k', false},
    {&TForm1::Button17Click, "Effacer la ligne", FL_CTRL + FL_SHIFT + 'k', false},
    {&TForm1::Button21Click, "Curseur au début de ligne", FL_CTRL + FL_Home, false},
    {&TForm1::Button22Click, "Curseur à la fin de ligne", FL_CTRL + FL_End, true},
    {&TForm1::Button18Click, "Enregistrer le masque", FL_CTRL + 's', false},
    {&TForm1::Button20Click, "Exporter le découpage", FL_CTRL + 'e', true},
    {&TForm1::open_mask_editor, "Éditeur de masques…", FL_CTRL + FL_SHIFT + 'm', false},
}};

}  // namespace vb
