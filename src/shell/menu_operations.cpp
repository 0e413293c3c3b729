#include "shell/menu_operations.h"

#include <FL/Enumerations.H>

namespace vb {

// Letters are lower case: FLTK reads an upper-case letter as requiring Shift.
const std::array<MenuOperation, 19> kMenuOperations{{
    {3, "Nouveau marquage", FL_CTRL + 'n', false},
    {4, "Marquer sous la souris", FL_CTRL + 'p', false},
    {5, "Montrer les marques", FL_CTRL + 'm', false},
    {6, "Redessiner l'image", FL_CTRL + 'r', true},
    {7, "Curseur à droite", FL_CTRL + FL_Right, false},
    {8, "Curseur à gauche", FL_CTRL + FL_Left, false},
    {9, "Curseur à droite de 38", FL_CTRL + FL_SHIFT + FL_Right, false},
    {10, "Curseur à gauche de 38", FL_CTRL + FL_SHIFT + FL_Left, false},
    {11, "Curseur en bas", FL_CTRL + FL_Down, false},
    {12, "Curseur en haut", FL_CTRL + FL_Up, false},
    {13, "Curseur en bas de 38", FL_CTRL + FL_SHIFT + FL_Down, false},
    {14, "Curseur en haut de 38", FL_CTRL + FL_SHIFT + FL_Up, true},
    {15, "Début de ligne ici", FL_CTRL + 'b', false},
    {16, "Marquer la ligne", FL_CTRL + 'k', false},
    {17, "Effacer la ligne", FL_CTRL + FL_SHIFT + 'k', false},
    {21, "Curseur au début de ligne", FL_CTRL + FL_Home, false},
    {22, "Curseur à la fin de ligne", FL_CTRL + FL_End, true},
    {18, "Enregistrer le masque", FL_CTRL + 's', false},
    {20, "Exporter le découpage", FL_CTRL + 'e', false},
}};

}  // namespace vb
