#pragma once

#include <FL/Fl_Window.H>

#include <functional>

#include "editor/mask_editor.h"
#include "masks/mask_grid.h"
#include "shell/command_guard.h"

class Fl_Box;
class Fl_Scrollbar;

namespace vb {

class EditorToolbar;
class EditorView;

// The mask editor: a window of its own beside the main one, on the program's two grids, so the
// film, the export and the main window's tools see every edit at once. Its commands go through the
// program's one command guard, so they never overlap a command of the main window, the input made
// while one runs is dropped, and their failures show the program's message box over this window.
class MaskEditorWindow : public Fl_Window {
  public:
    MaskEditorWindow(CommandGuard& guard, MaskGrid& primary, MaskGrid& secondary);
    ~MaskEditorWindow() override;

    // The least height at which the view holds the whole picture at 100 %, under a notice: how
    // far the window may be shrunk to stand beside the main window.
    static int least_height_for_whole_picture();

    // Shows the window, reading the picture anew, or raises it when it is open already. Runs
    // inside a command of the main window.
    void open();
    // Opens it as open() does, on the front of the figure that `grid` cuts out.
    void open_on_front_of(editor::GridChoice grid);
    // Around every command of the main window, which may change the grids: a stroke in progress
    // ends before it, and what it changed is taken in and shown after it.
    void before_outside_command();
    void after_outside_command();
    // When either grid has unsaved changes, asks whether to save them, drop them or go back, in
    // the program's own question box over this window. Returns whether nothing unsaved is left
    // (saved, dropped, or there was nothing).
    bool settle_unsaved_changes();
    // The same inside a command already under way, whose guard is taken: a save that fails
    // throws, as any failure of a command.
    bool ask_about_unsaved_changes();

    // The commands of the toolbar and the keys (editor_commands.h); each runs through the guard.
    void choose_grid(editor::GridChoice grid);
    void toggle_back();
    void toggle_cutout();
    void choose_tool(editor::Tool tool);
    void set_brush_diameter(int diameter);
    // The brush by a tenth of its size, by one cell at least.
    void smaller_brush();
    void larger_brush();
    void set_tolerance(int tolerance);
    void mark_all();
    void clear_all();
    void invert();
    void grow();
    void shrink();
    void undo();
    void redo();
    void save();
    void close_polygon(bool clear);
    void drop_polygon();
    // The zoom: views only, no commands.
    void zoom_in();
    void zoom_out();
    void zoom_actual();
    void zoom_to_fit();

    editor::MaskEditor& editor() { return editor_; }
    EditorView& view() { return *view_; }

    int handle(int event) override;
    void resize(int x, int y, int w, int h) override;

  private:
    bool run(const std::function<void()>& command, QueuedInput queued = QueuedInput::kDropped);
    // An editing command whose changes the view shows.
    void edit(Rect (editor::MaskEditor::*action)());
    // After a change of grid, picture or mode: the whole view, the controls and the notice.
    void show_everything();
    bool handle_key();
    void close_window();
    void lay_out();

    CommandGuard& guard_;
    editor::MaskEditor editor_;
    EditorToolbar* toolbar_ = nullptr;
    Fl_Box* notice_ = nullptr;
    EditorView* view_ = nullptr;
    Fl_Scrollbar* horizontal_ = nullptr;
    Fl_Scrollbar* vertical_ = nullptr;
    Fl_Box* status_ = nullptr;
};

}  // namespace vb
