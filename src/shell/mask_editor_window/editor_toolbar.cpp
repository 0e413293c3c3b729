#include "shell/mask_editor_window/editor_toolbar.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Spinner.H>

#include <string>

#include "editor/brush.h"
#include "editor/color_fill.h"
#include "editor/mask_editor.h"
#include "scene/scene_files.h"
#include "shell/mask_editor_window/mask_editor_window.h"

namespace vb {

namespace {

constexpr int kRowHeight = 26;
constexpr int kGap = 4;
constexpr int kTextSize = 12;
constexpr int kFieldWidth = 62;

using editor::Tool;

}  // namespace

template <class Control>
Control* EditorToolbar::add(int& x, int y, int w, const char* label, const char* tip,
                            Action action) {
    auto* c = new Control(x, y, w, kRowHeight, label);
    x += w + kGap;
    c->labelsize(kTextSize);
    c->copy_tooltip(tip);
    // The keys belong to the view: a click on a control leaves the focus where it was.
    c->clear_visible_focus();
    bindings_.push_back(std::make_unique<Binding>(Binding{this, std::move(action)}));
    c->callback(
        [](Fl_Widget*, void* data) {
            auto* binding = static_cast<Binding*>(data);
            binding->action(binding->toolbar->window_);
        },
        bindings_.back().get());
    return c;
}

Fl_Spinner* EditorToolbar::add_number(int& x, int y, int label_w, const char* label,
                                      const char* tip, int low, int high,
                                      void (MaskEditorWindow::*set)(int)) {
    x += label_w;
    Fl_Spinner* field = add<Fl_Spinner>(x, y, kFieldWidth, label, tip, nullptr);
    bindings_.back()->action = [field, set](MaskEditorWindow& w) { (w.*set)(int(field->value())); };
    field->textsize(kTextSize);
    field->type(FL_INT_INPUT);
    field->range(low, high);
    field->step(1);
    // A value is typed into the field, so it takes the focus while it is being typed in.
    field->set_visible_focus();
    return field;
}

EditorToolbar::EditorToolbar(int x, int y, int w, MaskEditorWindow& window)
    : Fl_Group(x, y, w, kHeight), window_(window) {
    box(FL_FLAT_BOX);
    int cx = x + kGap;
    int cy = y + kGap;
    // The tips name the files each grid and picture comes from, as the scene names them.
    const std::string primary_tip = std::string("Le masque principal, ") + scene::kPrimaryMaskFile +
                                    ", sur " + scene::kSecondFigurePicture + " (Alt+1)";
    primary_ = add<Fl_Light_Button>(
        cx, cy, 88, "Principal", primary_tip.c_str(),
        [](MaskEditorWindow& win) { win.choose_grid(editor::GridChoice::kPrimary); });
    const std::string secondary_tip = std::string("Le masque secondaire, ") +
                                      scene::kSecondaryMaskFile + ", sur " +
                                      scene::kFirstFigurePicture + " (Alt+2)";
    secondary_ = add<Fl_Light_Button>(
        cx, cy, 96, "Secondaire", secondary_tip.c_str(),
        [](MaskEditorWindow& win) { win.choose_grid(editor::GridChoice::kSecondary); });
    cx += kGap;
    const std::string back_tip = std::string("Montrer ") + scene::kBackPicture +
                                 " sous la même grille : le film découpe le dos par les mêmes "
                                 "cellules (Alt+B)";
    back_ = add<Fl_Light_Button>(cx, cy, 60, "Dos", back_tip.c_str(),
                                 [](MaskEditorWindow& win) { win.toggle_back(); });
    cutout_ = add<Fl_Light_Button>(cx, cy, 100, "Découpage",
                                   "Aperçu du découpage : les cellules non marquées en damier "
                                   "(Alt+C)",
                                   [](MaskEditorWindow& win) { win.toggle_cutout(); });
    cx += kGap;
    const struct {
        Tool tool;
        const char* label;
        const char* tip;
        int w;
    } tools[] = {
        {Tool::kBrush, "Pinceau", "Pinceau : marque ; le bouton droit efface (B)", 82},
        {Tool::kEraser, "Gomme", "Gomme : efface ; le bouton droit marque (E)", 72},
        {Tool::kFill, "Remplir",
         "Remplir : marque les cellules voisines de la couleur cliquée, à la tolérance près ; "
         "Maj : toutes celles de cette couleur ; le bouton droit efface (F)",
         76},
        {Tool::kPolygon, "Polygone",
         "Polygone : un clic par sommet ; Entrée ou un double clic le ferme et marque "
         "l'intérieur ; commencé au bouton droit ou fermé par Alt+Entrée, il efface ; "
         "Échap l'abandonne (P)",
         86},
    };
    for (int i = 0; i < 4; ++i) {
        const Tool tool = tools[i].tool;
        tools_[i] = add<Fl_Light_Button>(cx, cy, tools[i].w, tools[i].label, tools[i].tip,
                                         [tool](MaskEditorWindow& win) { win.choose_tool(tool); });
    }
    cx += kGap;
    diameter_ =
        add_number(cx, cy, 42, "Taille", "Diamètre du pinceau en cellules, 1 à 200 ([ et ])",
                   editor::kMinBrushDiameter, editor::kMaxBrushDiameter,
                   &MaskEditorWindow::set_brush_diameter);
    tolerance_ = add_number(cx, cy, 66, "Tolérance",
                            "Écart de couleur admis par le remplissage, 0 à 255, sur chaque canal",
                            0, editor::kMaxTolerance, &MaskEditorWindow::set_tolerance);

    cx = x + kGap;
    cy += kRowHeight + kGap;
    const struct {
        const char* label;
        const char* tip;
        int w;
        void (MaskEditorWindow::*command)();
    } commands[] = {
        {"Tout marquer", "Marquer toutes les cellules", 94, &MaskEditorWindow::mark_all},
        {"Tout effacer", "Effacer toutes les cellules", 90, &MaskEditorWindow::clear_all},
        {"Inverser", "Marquer ce qui ne l'est pas et effacer ce qui l'est", 70,
         &MaskEditorWindow::invert},
        {"Agrandir", "Marquer chaque cellule voisine d'une marque (8 voisines)", 70,
         &MaskEditorWindow::grow},
        {"Réduire", "Effacer chaque marque voisine d'une cellule non marquée (8 voisines)", 66,
         &MaskEditorWindow::shrink},
        {nullptr, nullptr, 0, nullptr},
        {"Annuler", "Annuler (Ctrl+Z)", 66, &MaskEditorWindow::undo},
        {"Rétablir", "Rétablir (Ctrl+Maj+Z, Ctrl+Y)", 66, &MaskEditorWindow::redo},
        {nullptr, nullptr, 0, nullptr},
        {"Enregistrer", "Enregistrer le masque dans son fichier (Ctrl+S)", 88,
         &MaskEditorWindow::save},
        {nullptr, nullptr, 0, nullptr},
        {"−", "Zoom arrière (−)", 28, &MaskEditorWindow::zoom_out},
        {"+", "Zoom avant (+)", 28, &MaskEditorWindow::zoom_in},
        {"100 %", "Zoom à 100 % (1)", 52, &MaskEditorWindow::zoom_actual},
        {"Ajuster", "Toute l'image dans la fenêtre (0)", 60, &MaskEditorWindow::zoom_to_fit},
    };
    for (const auto& c : commands) {
        if (c.label == nullptr) {
            cx += 2 * kGap;
            continue;
        }
        const auto command = c.command;
        add<Fl_Button>(cx, cy, c.w, c.label, c.tip,
                       [command](MaskEditorWindow& win) { (win.*command)(); });
    }
    end();
    // The controls keep their places when the window is resized.
    resizable(nullptr);
}

void EditorToolbar::show_state(const editor::MaskEditor& editor) {
    primary_->value(editor.grid_choice() == editor::GridChoice::kPrimary);
    secondary_->value(editor.grid_choice() == editor::GridChoice::kSecondary);
    back_->value(editor.showing_back());
    cutout_->value(editor.mode() == editor::ViewMode::kCutout);
    const Tool order[] = {Tool::kBrush, Tool::kEraser, Tool::kFill, Tool::kPolygon};
    for (int i = 0; i < 4; ++i) tools_[i]->value(editor.tool() == order[i]);
    diameter_->value(editor.brush_diameter());
    tolerance_->value(editor.tolerance());
}

}  // namespace vb
