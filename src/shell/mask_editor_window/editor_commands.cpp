/*
 * Holds the mask editor's commands in one table and answers questions about it: which command a
 * key press means, which one has a given name, and how its keys read as text. The table is built
 * once, on first use, and does not change afterwards, so the references and pointers handed out
 * stay good until the program ends. A key press is looked up by key code first and by typed
 * character only after that, and the order of the rows settles any tie. The rows hold no editor
 * state: each acts on the window passed to its run function, and a toolbar button's down state is
 * read from the editor passed to it.
 */
#include "shell/mask_editor_window/editor_commands.h"

#include <FL/Enumerations.H>

#include <stdexcept>

#include "editor/mask_editor.h"
#include "scene/scene_files.h"
#include "shell/mask_editor_window/editor_view.h"
#include "shell/mask_editor_window/mask_editor_window.h"

namespace vb {

namespace {

using editor::GridChoice;
using editor::MaskEditor;
using editor::Tool;
using editor::ViewMode;
using Window = MaskEditorWindow;

// The modifiers that must match exactly for a key found by code. Shift is left out because takes()
// treats it by its own rule, and other state bits, such as Caps Lock or Num Lock, fall outside the
// mask and so cannot stop a shortcut from working.
constexpr int kChosenModifiers = FL_CTRL | FL_ALT;

// Builds the table by value; editor_commands() keeps the single copy. The lambdas capture nothing,
// which lets them convert to the plain function pointers the row types hold, so a row can reach
// the window or the editor only through its argument.
std::vector<EditorCommand> make_rows() {
    // The tips name the files each grid and picture comes from, as the scene names them.
    const std::string primary_tip = std::string("Le masque principal, ") + scene::kPrimaryMaskFile +
                                    ", sur " + scene::kSecondFigurePicture;
    // The pairing is crossed: the secondary mask goes with the first figure's picture, and the
    // primary mask above with the second figure's.
    const std::string secondary_tip = std::string("Le masque secondaire, ") +
                                      scene::kSecondaryMaskFile + ", sur " +
                                      scene::kFirstFigurePicture;
    const std::string back_tip = std::string("Montrer ") + scene::kBackPicture +
                                 " sous la même grille : le film découpe le dos par les mêmes "
                                 "cellules";
    // Row order matters twice: it is the order of the buttons, and the key searches return the
    // first row that matches. No two rows share a key with the same modifiers, and a new row
    // should keep it so, or the later one is never reached by that key. The same letter may serve
    // twice when one use is by code and the other by character: Alt+B shows the back, while a
    // plain "b" picks the brush.
    return {
        // The top row: the grid and the picture under it, the view mode, the tools.
        {.name = "choose_primary",
         .keys = {by_code('1', FL_ALT)},
         .button = {ToolbarRow::kTop, "Principal", 88, false,
                    [](const MaskEditor& e) { return e.grid_choice() == GridChoice::kPrimary; }},
         .tooltip = primary_tip,
         .run = [](Window& w) { w.choose_grid(GridChoice::kPrimary); }},
        {.name = "choose_secondary",
         .keys = {by_code('2', FL_ALT)},
         .button = {ToolbarRow::kTop, "Secondaire", 96, false,
                    [](const MaskEditor& e) { return e.grid_choice() == GridChoice::kSecondary; }},
         .tooltip = secondary_tip,
         .run = [](Window& w) { w.choose_grid(GridChoice::kSecondary); }},
        {.name = "toggle_back",
         .keys = {by_code('b', FL_ALT)},
         .button = {ToolbarRow::kTop, "Dos", 60, true,
                    [](const MaskEditor& e) { return e.showing_back(); }},
         .tooltip = back_tip,
         .run = [](Window& w) { w.toggle_back(); }},
        {.name = "toggle_cutout",
         .keys = {by_code('c', FL_ALT)},
         .button = {ToolbarRow::kTop, "Découpage", 100, false,
                    [](const MaskEditor& e) { return e.mode() == ViewMode::kCutout; }},
         .tooltip = "Aperçu du découpage : les cellules non marquées en damier",
         .run = [](Window& w) { w.toggle_cutout(); }},
        {.name = "choose_brush",
         .keys = {by_character('b')},
         .button = {ToolbarRow::kTop, "Pinceau", 82, true,
                    [](const MaskEditor& e) { return e.tool() == Tool::kBrush; }},
         .tooltip = "Pinceau : marque ; le bouton droit efface",
         .run = [](Window& w) { w.choose_tool(Tool::kBrush); }},
        {.name = "choose_eraser",
         .keys = {by_character('e')},
         .button = {ToolbarRow::kTop, "Gomme", 72, false,
                    [](const MaskEditor& e) { return e.tool() == Tool::kEraser; }},
         .tooltip = "Gomme : efface ; le bouton droit marque",
         .run = [](Window& w) { w.choose_tool(Tool::kEraser); }},
        {.name = "choose_fill",
         .keys = {by_character('f')},
         .button = {ToolbarRow::kTop, "Remplir", 76, false,
                    [](const MaskEditor& e) { return e.tool() == Tool::kFill; }},
         .tooltip = "Remplir : marque les cellules voisines de la couleur cliquée, à la tolérance "
                    "près ; Maj : toutes celles de cette couleur ; le bouton droit efface",
         .run = [](Window& w) { w.choose_tool(Tool::kFill); }},
        {.name = "choose_polygon",
         .keys = {by_character('p')},
         .button = {ToolbarRow::kTop, "Polygone", 86, false,
                    [](const MaskEditor& e) { return e.tool() == Tool::kPolygon; }},
         .tooltip = "Polygone : un clic par sommet ; Entrée ou un double clic le ferme et marque "
                    "l'intérieur ; commencé au bouton droit ou fermé par Alt+Entrée, il efface ; "
                    "Échap l'abandonne",
         .run = [](Window& w) { w.choose_tool(Tool::kPolygon); }},
        {.name = "choose_auto",
         .keys = {by_character('s')},
         .button = {ToolbarRow::kTop, "Auto", 52, false,
                    [](const MaskEditor& e) { return e.tool() == Tool::kAuto; }},
         .tooltip = "Sélection auto : un rectangle tiré autour de la figure la trouve ; Maj : "
                    "l'ajoute aux marques ; le bouton droit la retire. Puis des traits la "
                    "corrigent : le bouton gauche dit « figure », le droit « fond »",
         .run = [](Window& w) { w.choose_tool(Tool::kAuto); }},

        // The bottom row: the whole-grid commands, the history, saving and the zoom.
        {.name = "mark_all",
         .button = {ToolbarRow::kBottom, "Tout marquer", 94},
         .tooltip = "Marquer toutes les cellules",
         .run = [](Window& w) { w.mark_all(); }},
        {.name = "clear_all",
         .button = {ToolbarRow::kBottom, "Tout effacer", 90},
         .tooltip = "Effacer toutes les cellules",
         .run = [](Window& w) { w.clear_all(); }},
        {.name = "invert",
         .button = {ToolbarRow::kBottom, "Inverser", 70},
         .tooltip = "Marquer ce qui ne l'est pas et effacer ce qui l'est",
         .run = [](Window& w) { w.invert(); }},
        {.name = "grow",
         .button = {ToolbarRow::kBottom, "Agrandir", 70},
         .tooltip = "Marquer chaque cellule voisine d'une marque (8 voisines)",
         .run = [](Window& w) { w.grow(); }},
        {.name = "shrink",
         .button = {ToolbarRow::kBottom, "Réduire", 66},
         .tooltip = "Effacer chaque marque voisine d'une cellule non marquée (8 voisines)",
         .run = [](Window& w) { w.shrink(); }},
        {.name = "undo",
         .keys = {by_code('z', FL_CTRL)},
         .button = {ToolbarRow::kBottom, "Annuler", 66, true},
         .tooltip = "Annuler",
         .run = [](Window& w) { w.undo(); }},
        {.name = "redo",
         .keys = {by_code('z', FL_CTRL | FL_SHIFT), by_code('y', FL_CTRL)},
         .button = {ToolbarRow::kBottom, "Rétablir", 66},
         .tooltip = "Rétablir",
         .run = [](Window& w) { w.redo(); }},
        {.name = "save",
         .keys = {by_code('s', FL_CTRL)},
         .button = {ToolbarRow::kBottom, "Enregistrer", 88, true},
         .tooltip = "Enregistrer le masque dans son fichier",
         .run = [](Window& w) { w.save(); }},
        {.name = "zoom_out",
         .keys = {by_character('-'), unshown(by_code(FL_KP + '-'))},
         .button = {ToolbarRow::kBottom, "−", 28, true},
         .tooltip = "Zoom arrière",
         .run = [](Window& w) { w.zoom_out(); }},
        {.name = "zoom_in",
         .keys = {by_character('+'), unshown(by_character('=')), unshown(by_code(FL_KP + '+'))},
         .button = {ToolbarRow::kBottom, "+", 28},
         .tooltip = "Zoom avant",
         .run = [](Window& w) { w.zoom_in(); }},
        {.name = "zoom_actual",
         .keys = {by_character('1')},
         .button = {ToolbarRow::kBottom, "100 %", 52},
         .tooltip = "Zoom à 100 %",
         .run = [](Window& w) { w.zoom_actual(); }},
        {.name = "zoom_to_fit",
         .keys = {by_character('0')},
         .button = {ToolbarRow::kBottom, "Ajuster", 60},
         .tooltip = "Toute l'image dans la fenêtre",
         .run = [](Window& w) { w.zoom_to_fit(); }},

        // Keys only.
        {.name = "close_polygon",
         .keys = {by_code(FL_Enter), unshown(by_code(FL_KP_Enter))},
         .run = [](Window& w) { w.close_polygon(false); }},
        {.name = "close_polygon_clearing",
         .keys = {by_code(FL_Enter, FL_ALT), unshown(by_code(FL_KP_Enter, FL_ALT))},
         .run = [](Window& w) { w.close_polygon(true); }},
        {.name = "drop_polygon",
         .keys = {by_code(FL_Escape)},
         .run = [](Window& w) { w.drop_polygon(); }},
        {.name = "smaller_brush",
         .keys = {by_character('[')},
         .run = [](Window& w) { w.smaller_brush(); }},
        {.name = "larger_brush",
         .keys = {by_character(']')},
         .run = [](Window& w) { w.larger_brush(); }},
        // Held with the left button, it pans; its release is the window's.
        {.name = "hold_space",
         .keys = {by_code(' ')},
         .run = [](Window& w) { w.view().set_space_held(true); }},
    };
}

// Tells whether a key found by code answers this press; keys found by character are refused here
// and left to the last loop of find_editor_command(). Ctrl and Alt must be both present or both
// absent on the two sides, so Alt+Enter does not match the plain Enter row.
bool takes(const EditorKey& k, int key, int modifiers, bool shift_as_given) {
    if (k.found != EditorKey::Found::kByCode || k.key != key) return false;
    if ((k.modifiers & kChosenModifiers) != (modifiers & kChosenModifiers)) return false;
    if (shift_as_given) return (k.modifiers & FL_SHIFT) == (modifiers & FL_SHIFT);
    // The looser reading, where the Shift held is ignored, but only for a key listed without
    // Shift. A key listed with Shift is refused, so it never fires on a press without it.
    return (k.modifiers & FL_SHIFT) == 0;
}

}  // namespace

// The rows are made on the first call, not at program start, so they do not depend on the order in
// which other files' globals are initialized. The span stays valid because the vector lives until
// exit and is never modified.
std::span<const EditorCommand> editor_commands() {
    static const std::vector<EditorCommand> rows = make_rows();
    return rows;
}

// A linear search by text; the string_view is there because comparing two const char* would
// compare addresses. `name` must not be null.
const EditorCommand& editor_command(const char* name) {
    for (const EditorCommand& command : editor_commands())
        if (std::string_view(command.name) == name) return command;
    // An unknown name is a mistake in the calling code, not something a user can cause, hence a
    // logic_error rather than a null result.
    throw std::logic_error(std::string("no editor command ") + name);
}

// Tries three searches in turn: by code with Shift exactly as held, by code with Shift ignored,
// then by character. The result points into the static table, so the caller does not own it.
const EditorCommand* find_editor_command(int key, int modifiers, char typed) {
    // The exact pass has to cover every row before the looser one starts. With Ctrl+Shift+Z, undo
    // comes earlier in the table and its Ctrl+Z would match once Shift is ignored; the exact pass
    // finds redo first. Ctrl+Shift+S matches nothing exactly, so the second pass gives it to save.
    for (const bool shift_as_given : {true, false})
        for (const EditorCommand& command : editor_commands())
            for (const EditorKey& k : command.keys)
                if (takes(k, key, modifiers, shift_as_given)) return &command;
    // Without this stop, a Ctrl or Alt combination that no row lists would fall through to the
    // plain letters: Ctrl+E would choose the eraser.
    if (modifiers & kChosenModifiers) return nullptr;
    // When no single character was typed, the key code stands in for it; FLTK gives ordinary keys
    // their unshifted ASCII character as code, so the "e" key still finds the eraser. A typed
    // character takes precedence, which is how Shift+"=" on a US layout arrives here as "+".
    const int character = typed != 0 ? typed : key;
    for (const EditorCommand& command : editor_commands())
        for (const EditorKey& k : command.keys)
            if (k.found == EditorKey::Found::kByCharacter && k.key == character) return &command;
    return nullptr;
}

// Joins the keys in table order. A command with no keys, such as mark_all, or with none shown,
// gives an empty string.
std::string shown_keys(const EditorCommand& command, KeyWords words) {
    std::string text;
    for (const EditorKey& k : command.keys) {
        // Skipped before the separator is added, so a hidden key leaves no stray comma: zoom_in
        // lists three keys but names only "+".
        if (!k.shown) continue;
        // Tests the text so far rather than the key's position, so the separator is right even if
        // the first key is a hidden one.
        if (!text.empty()) text += ", ";
        text += key_name(k.key, k.modifiers, words);
    }
    return text;
}

}  // namespace vb
