#pragma once

#include <FL/Fl_Group.H>

#include <functional>
#include <memory>
#include <vector>

#include "shell/mask_editor_window/editor_commands.h"
#include "shell/mask_editor_window/toolbar_flow.h"

class Fl_Button;
class Fl_Widget;
class Fl_Light_Button;
class Fl_Spinner;

namespace vb {

class MaskEditorWindow;

namespace editor {
class MaskEditor;
}

// The editor's two rows of controls: the grid and the picture under it, the view mode, the tools
// and their settings, then the commands and the zoom. The buttons, their order and their tips come
// from the editor's commands (editor_commands.h). Each control forwards to the window; none takes
// the keyboard focus from the view but the two number fields. In a window narrower than the rows,
// a row goes on in a line below it, a group of buttons at a time.
class EditorToolbar : public Fl_Group {
  public:
    // The height of the two rows when each fits on one line, as at the window's first width.
    static constexpr int kHeight = 60;

    EditorToolbar(int x, int y, int w, MaskEditorWindow& window);

    // The height the controls take when the toolbar is `width` wide.
    int height_for(int width) const;
    // Moves the controls to fit the new width; the height is height_for(w).
    void resize(int x, int y, int w, int h) override;

    // Shows the editor's state: which grid, picture, mode and tool are chosen, and the settings.
    void show_state(const editor::MaskEditor& editor);

  private:
    using Action = std::function<void(MaskEditorWindow&)>;

    // A control at (x, y), w wide, after which x moves on; its callback runs `action`.
    template <class Control>
    Control* add(int& x, int y, int w, const char* label, const char* tip, Action action);
    // The buttons of the editor's commands on toolbar row `row`, from x on; `group_gap` sets
    // their groups apart.
    void add_buttons(ToolbarRow row, int& x, int y, int group_gap);
    // A number field with its label on the left.
    Fl_Spinner* add_number(int& x, int y, int label_w, const char* label, const char* tip, int low,
                           int high, void (MaskEditorWindow::*set)(int));

    struct Binding {
        EditorToolbar* toolbar;
        Action action;
    };
    // A button that stays down while its command's state holds.
    struct LightButton {
        Fl_Light_Button* button;
        bool (*down)(const editor::MaskEditor&);
    };

    MaskEditorWindow& window_;
    std::vector<std::unique_ptr<Binding>> bindings_;
    std::vector<LightButton> lights_;
    // Every control and where it goes at full width, in the same order.
    std::vector<Fl_Widget*> controls_;
    std::vector<ToolbarSlot> slots_;
    Fl_Spinner* diameter_;
    Fl_Spinner* tolerance_;
};

}  // namespace vb
