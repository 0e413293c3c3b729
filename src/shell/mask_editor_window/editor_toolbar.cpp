#include "shell/mask_editor_window/editor_toolbar.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Spinner.H>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "editor/brush.h"
#include "editor/color_fill.h"
#include "editor/mask_editor.h"
#include "shell/mask_editor_window/mask_editor_window.h"

namespace vb {

namespace {

constexpr int kRowHeight = 26;
constexpr int kGap = 4;
constexpr int kTextSize = 12;
constexpr int kFieldWidth = 62;

// A number field in which a click or the focus selects the whole text, so that what is typed
// replaces the value instead of being added to its digits, and a value typed beyond the range is
// shown corrected at once. Return, or leaving the field, sets the value.
class NumberField : public Fl_Spinner {
  public:
    NumberField(int x, int y, int w, int h, const char* label) : Fl_Spinner(x, y, w, h, label) {
        // FLTK's spinner makes its text field first among its children.
        text_ = static_cast<Fl_Input*>(child(0));
        text_->when(FL_WHEN_CHANGED | FL_WHEN_ENTER_KEY_ALWAYS | FL_WHEN_RELEASE_ALWAYS);
        text_->callback([](Fl_Widget*, void* field) { static_cast<NumberField*>(field)->typed(); },
                        this);
    }

    int handle(int event) override {
        const int taken = Fl_Spinner::handle(event);
        if ((event == FL_PUSH && Fl::event_inside(text_)) || event == FL_FOCUS) select_all();
        return taken;
    }

  private:
    void select_all() { text_->position(text_->size(), 0); }

    void typed() {
        const bool enter = Fl::event() == FL_KEYBOARD &&
                           (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
        // The focus has gone already when the field hears that it lost it.
        const bool leaving = Fl::focus() != text_;
        if (leaving && !pending_) return;
        const bool done = enter || leaving;
        pending_ = !done;
        const char* text = text_->value();
        // An emptied field waits for the digits to come.
        if (text[0] == '\0' && !done) return;
        const double typed_value = std::atof(text);
        const double kept = std::clamp(typed_value, minimum(), maximum());
        if (kept != typed_value || text[0] == '\0') {
            value(kept);
            if (!done) select_all();
        }
        if (!done) return;
        value(kept);
        set_changed();
        do_callback();
    }

    Fl_Input* text_;
    // Typed in and not set yet.
    bool pending_ = false;
};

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
    Fl_Spinner* field = add<NumberField>(x, y, kFieldWidth, label, tip, nullptr);
    bindings_.back()->action = [field, set](MaskEditorWindow& w) { (w.*set)(int(field->value())); };
    field->textsize(kTextSize);
    field->type(FL_INT_INPUT);
    field->range(low, high);
    field->step(1);
    // A value is typed into the field, so it takes the focus while it is being typed in.
    field->set_visible_focus();
    return field;
}

void EditorToolbar::add_buttons(ToolbarRow row, int& x, int y, int group_gap) {
    int group = slots_.empty() ? 0 : slots_.back().group + 1;
    bool first = true;
    for (const EditorCommand& command : editor_commands()) {
        const EditorButton& button = command.button;
        if (button.row != row) continue;
        if (button.group_start) x += group_gap;
        if (button.group_start && !first) ++group;
        first = false;
        std::string tip = command.tooltip;
        const std::string keys = shown_keys(command, KeyWords::kFrench);
        if (!keys.empty()) tip += " (" + keys + ")";
        const int left = x - this->x();
        Fl_Widget* control = nullptr;
        if (button.down == nullptr) {
            control = add<Fl_Button>(x, y, button.width, button.label, tip.c_str(), command.run);
        } else {
            auto* light =
                add<Fl_Light_Button>(x, y, button.width, button.label, tip.c_str(), command.run);
            lights_.push_back({light, button.down});
            control = light;
        }
        controls_.push_back(control);
        slots_.push_back(
            ToolbarSlot{row == ToolbarRow::kTop ? 0 : 1, group, left, button.width, 0});
    }
}

EditorToolbar::EditorToolbar(int x, int y, int w, MaskEditorWindow& window)
    : Fl_Group(x, y, w, kHeight), window_(window) {
    box(FL_FLAT_BOX);
    int cx = x + kGap;
    int cy = y + kGap;
    add_buttons(ToolbarRow::kTop, cx, cy, kGap);
    cx += kGap;
    const std::string diameter_tip =
        "Diamètre du pinceau en cellules, 1 à 200 (" +
        shown_keys(editor_command("smaller_brush"), KeyWords::kFrench) + " et " +
        shown_keys(editor_command("larger_brush"), KeyWords::kFrench) + ")";
    // Each field with its label is a group of its own.
    const auto field = [&](int label_w, const char* label, const char* tip, int low, int high,
                           void (MaskEditorWindow::*set)(int)) {
        Fl_Spinner* spinner = add_number(cx, cy, label_w, label, tip, low, high, set);
        controls_.push_back(spinner);
        slots_.push_back(
            ToolbarSlot{0, slots_.back().group + 1, spinner->x() - x, spinner->w(), label_w});
        return spinner;
    };
    diameter_ = field(42, "Taille", diameter_tip.c_str(), editor::kMinBrushDiameter,
                      editor::kMaxBrushDiameter, &MaskEditorWindow::set_brush_diameter);
    tolerance_ = field(66, "Tolérance",
                       "Écart de couleur admis par le remplissage, 0 à 255, sur chaque canal", 0,
                       editor::kMaxTolerance, &MaskEditorWindow::set_tolerance);

    cx = x + kGap;
    cy += kRowHeight + kGap;
    add_buttons(ToolbarRow::kBottom, cx, cy, 2 * kGap);
    end();
    resize(x, y, w, height_for(w));
}

int EditorToolbar::height_for(int width) const {
    const std::vector<ToolbarPlace> places = flow_toolbar(slots_, width, kGap);
    return places.empty() ? kHeight : (places.back().line + 1) * (kRowHeight + kGap);
}

void EditorToolbar::resize(int x, int y, int w, int h) {
    Fl_Widget::resize(x, y, w, h);
    const std::vector<ToolbarPlace> places = flow_toolbar(slots_, w, kGap);
    for (std::size_t k = 0; k < slots_.size(); ++k)
        controls_[k]->resize(x + places[k].x, y + kGap + places[k].line * (kRowHeight + kGap),
                             slots_[k].w, kRowHeight);
}

void EditorToolbar::show_state(const editor::MaskEditor& editor) {
    for (const LightButton& light : lights_) light.button->value(light.down(editor));
    diameter_->value(editor.brush_diameter());
    tolerance_->value(editor.tolerance());
}

}  // namespace vb
