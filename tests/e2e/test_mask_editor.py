"""The mask editor through its window: opened by its shortcut and its menu line, a fill click, a
brush drag, undo and redo, the saved files compared cell by cell, the two grids, the back picture,
the film and the cut-out export after an edit, the question on closing with unsaved changes, a
failed save and a missing picture."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

W, H = harness.GRID_WIDTH, harness.GRID_HEIGHT
BACKGROUND = (236, 232, 224)
FIGURE = (40, 60, 200)         # a block in moi_nu.bmp, over the primary grid
FIRST_FIGURE = (200, 40, 60)   # a block in tresbellenueblonde.bmp, over the secondary grid
BACK = (90, 160, 90)           # dos.bmp, plain
NEUTRAL = (128, 128, 128)      # under the grid when the picture is missing
FIGURE_CELLS = {(x, y) for x in range(100, 200) for y in range(100, 250)}
FIRST_FIGURE_CELLS = {(x, y) for x in range(300, 380) for y in range(50, 200)}


def tinted(color):
    """A marked cell's pixel in the view: half the picture's colour, half the tint."""
    tint = (40, 220, 40)
    return tuple((c + t) // 2 for c, t in zip(color, tint))


def block_picture(cells, color):
    def pixel(x, y):
        return color if (x, y) in cells else BACKGROUND
    return harness.image_of(W, H, pixel)


MOI_NU = block_picture(FIGURE_CELLS, FIGURE)
PICTURES = {
    harness.SECOND_FIGURE_PICTURE: harness.bmp_bytes(MOI_NU),
    harness.FIRST_FIGURE_PICTURE: harness.bmp_bytes(block_picture(FIRST_FIGURE_CELLS,
                                                                  FIRST_FIGURE)),
    harness.BACK_PICTURE: harness.bmp_bytes(harness.solid_image(W, H, BACK)),
}


def brush_cells(line, diameter=9):
    """The cells a brush of that diameter marks along the cells of a line."""
    reach = diameter // 2
    disc = [(dx, dy) for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1)
            if 4 * (dx * dx + dy * dy) <= diameter * diameter]
    return {(x + dx, y + dy) for (x, y) in line for (dx, dy) in disc
            if 1 <= x + dx <= W and 1 <= y + dy <= H}


def saved_cells(program, name):
    values = harness.read_mask_values(program.folder / name)
    assert len(values) == W * H, len(values)
    assert set(values) <= {0, 1}, set(values)
    return harness.marked_cells(values)


class MaskEditorTest(unittest.TestCase):
    def test_fill_brush_undo_redo_save_and_export(self):
        with harness.Program(files=PICTURES) as p:
            e = p.open_editor()
            size = p.x.attributes(e.window)
            self.assertLessEqual((size.width, size.height), (1000, 720))
            # Opening again raises the same window.
            self.assertEqual(p.open_editor().window, e.window)

            e.press_key("f")
            e.click_pixel(150, 150)
            e.press_key("b")
            # A straight stroke, then one at 45 degrees: the cells they pass are plain to name.
            e.drag_pixels([(20, 400), (80, 400), (140, 460)])
            stroke = brush_cells([(x, 400) for x in range(20, 81)] +
                                 [(80 + i, 400 + i) for i in range(61)])
            shot = e.view_shot(W, H)
            self.assertEqual(shot.pixel(150, 150), tinted(FIGURE))
            self.assertEqual(shot.pixel(50, 400), tinted(BACKGROUND))
            self.assertEqual(shot.pixel(110, 430), tinted(BACKGROUND), "no gap in the stroke")
            self.assertEqual(shot.pixel(50, 420), BACKGROUND)

            e.press_key("ctrl+z")
            shot = e.view_shot(W, H)
            self.assertEqual(shot.pixel(50, 400), BACKGROUND, "the stroke is one step")
            self.assertEqual(shot.pixel(110, 430), BACKGROUND)
            self.assertEqual(shot.pixel(150, 150), tinted(FIGURE))
            e.press_key("ctrl+y")
            self.assertEqual(e.view_shot(W, H).pixel(110, 430), tinted(BACKGROUND))
            e.press_key("ctrl+z")
            e.press_key("ctrl+shift+z")
            self.assertEqual(e.view_shot(W, H).pixel(110, 430), tinted(BACKGROUND))

            e.press_key("ctrl+s")
            self.assertEqual(p.message_boxes(), [])
            marked = FIGURE_CELLS | stroke
            self.assertEqual(saved_cells(p, harness.PRIMARY_MASK_FILE), marked)

            # The main window works beside the editor: its export takes the edited grid.
            p.press_key("ctrl+e")
            self.assertEqual(p.message_boxes(), [])
            exported = harness.read_bmp(p.folder / harness.CUTOUT_FILE)
            self.assertTrue(exported == harness.expected_cutout(marked, MOI_NU.pixel),
                            "the export differs from the painted cells")
            self.assertEqual(sorted(p.files()),
                             sorted(list(PICTURES) + [harness.PRIMARY_MASK_FILE, harness.CUTOUT_FILE]))

    def test_a_stroke_made_faster_than_the_program_answers_goes_to_its_release(self):
        """Each step of a stroke is a command, yet the motion and the release queued behind its
        press are the stroke itself, not input to drop: made while the program is stopped, the
        stroke still runs from the press to the release and ends there."""
        with harness.Program(files=PICTURES) as p:
            e = p.open_editor()
            e.press_key("b")
            with p.paused():
                e.drag_pixels([(20, 400), (80, 400), (200, 400)], wait=False)
            p.wait_idle()
            shot = e.view_shot(W, H)
            for x in (20, 110, 200):
                self.assertEqual(shot.pixel(x, 400), tinted(BACKGROUND), f"not marked at x {x}")
            # Released: the pointer moving on without a button marks nothing more.
            e.point_at(300, 400)
            e.point_at(360, 400)
            p.wait_idle()
            self.assertEqual(e.view_shot(W, H).pixel(260, 400), BACKGROUND, "the stroke went on")
            e.press_key("ctrl+z")
            self.assertEqual(e.view_shot(W, H).pixel(110, 400), BACKGROUND, "not one step")

    def test_menu_line_two_grids_and_the_back_picture(self):
        with harness.Program(files=PICTURES) as p:
            e = p.open_editor(by="menu")
            e.press_key("alt+2")
            self.assertEqual(e.view_shot(W, H).pixel(340, 100), FIRST_FIGURE)
            e.press_key("f")
            e.click_pixel(340, 100)
            self.assertEqual(e.view_shot(W, H).pixel(340, 100), tinted(FIRST_FIGURE))
            e.press_key("ctrl+s")
            self.assertEqual(saved_cells(p, harness.SECONDARY_MASK_FILE), FIRST_FIGURE_CELLS)
            self.assertNotIn(harness.PRIMARY_MASK_FILE, p.files())

            # The primary grid kept nothing of it; the back shows under the same grid.
            e.press_key("alt+1")
            shot = e.view_shot(W, H)
            self.assertEqual(shot.pixel(340, 100), BACKGROUND)
            self.assertEqual(shot.pixel(150, 150), FIGURE)

            # A change the main window makes shows in the editor at once and is its new start:
            # Ctrl+N there clears the primary grid, and the editor has nothing left to undo.
            e.click_pixel(150, 150)
            self.assertEqual(e.view_shot(W, H).pixel(150, 150), tinted(FIGURE))
            p.press_key("ctrl+n")
            self.assertEqual(e.view_shot(W, H).pixel(150, 150), FIGURE)
            e.press_key("ctrl+z")
            self.assertEqual(e.view_shot(W, H).pixel(150, 150), FIGURE)
            e.press_key("alt+b")
            self.assertEqual(e.view_shot(W, H).pixel(150, 150), BACK)
            e.press_key("alt+2")
            self.assertEqual(e.view_shot(W, H).pixel(340, 100), tinted(BACK))
            # The cut-out preview: the unmarked cells as a checkerboard of greys.
            e.press_key("alt+c")
            shot = e.view_shot(W, H)
            self.assertEqual(shot.pixel(340, 100), BACK)
            self.assertIn(shot.pixel(600, 450), [(204, 204, 204), (153, 153, 153)])

    def test_a_film_after_an_edit_uses_it(self):
        with harness.Program(files=PICTURES) as p:
            e = p.open_editor()
            e.press_key("f")
            e.click_pixel(150, 150)
            # Frames are read from the screen: the editor goes where it covers nothing of the
            # main window (unsaved, its changes are in the grid all the same).
            e.move(920, 620)
            p.press_button("vision (2 tours)", timeout=300)
            self.assertEqual(p.message_boxes(), [])
            # Frame 25 is captured after both layers, and its second layer shows moi_nu.bmp
            # through the primary grid: the figure's block and nothing of its background.
            frame = harness.read_bmp(p.folder / harness.frame_name(25))
            self.assertGreater(frame.count(FIGURE), 5000)
            self.assertEqual(frame.count(BACKGROUND), 0)

    def test_typing_into_the_number_fields(self):
        """A click in a field selects its value, so the digits typed replace it; a value beyond
        the range shows corrected and selected at once, so the next digit starts anew."""
        with harness.Program(files=PICTURES) as p:
            e = p.open_editor()
            cases = [(["5", "Return"], 5), (["3", "0", "0", "7", "Return"], 7),
                     (["3", "0", "0", "Return"], 200)]
            for keys, diameter in cases:
                with self.subTest(keys=keys):
                    e.click_control("Taille")
                    e.press_key(*keys)
                    e.press_key("b")
                    e.click_pixel(400, 300)
                    e.press_key("ctrl+s")
                    self.assertEqual(saved_cells(p, harness.PRIMARY_MASK_FILE),
                                     brush_cells([(400, 300)], diameter))
                    e.click_control("Tout effacer")

    def test_closing_with_unsaved_changes(self):
        with harness.Program(files=PICTURES) as p:
            e = p.open_editor()
            e.click_control("Tout marquer")
            e.close()
            e.answer("back")
            self.assertTrue(e.shown())
            self.assertEqual(e.view_shot(W, H).pixel(600, 450), tinted(BACKGROUND))

            e.close()
            e.answer("drop")
            self.assertFalse(e.shown())
            # Dropped: the grid is as it was, all 0, which the main window's save shows.
            p.press_key("ctrl+s")
            self.assertEqual(saved_cells(p, harness.PRIMARY_MASK_FILE), set())

            e = p.open_editor()
            e.press_key("alt+2")
            e.click_control("Tout marquer")
            e.close()
            e.answer("save")
            self.assertFalse(e.shown())
            self.assertEqual(len(saved_cells(p, harness.SECONDARY_MASK_FILE)), W * H)
            # Nothing unsaved: closing asks nothing.
            e = p.open_editor()
            e.close()
            self.assertEqual(e.prompts(), [])
            self.assertFalse(e.shown())

            # Closing the main window asks too while the editor holds unsaved changes.
            e = p.open_editor()
            e.click_control("Inverser")
            p.request_close()
            e.answer("back")
            self.assertTrue(p.running())
            p.request_close()
            e.answer("drop")
            self.assertEqual(p.wait_exit(), 0)

    def test_failed_save_and_missing_picture(self):
        with harness.Program() as p:
            e = p.open_editor()
            # No picture: the grid on a neutral ground, under a one-line notice.
            self.assertEqual(e.view_shot(W, H, notice=True).pixel(300, 300), NEUTRAL)
            # The automatic selection has nothing to look in, and marks nothing.
            e.click_control("Auto")
            e.drag_pixels([(200, 200), (400, 400)])
            self.assertEqual(e.view_shot(W, H, notice=True).pixel(300, 300), NEUTRAL)
            self.assertEqual(p.message_boxes(), [])
            e.click_control("Tout marquer")
            self.assertEqual(e.view_shot(W, H, notice=True).pixel(300, 300), tinted(NEUTRAL))
            # A folder where the file should be: the program's message box, and the editor stays.
            (p.folder / harness.PRIMARY_MASK_FILE).mkdir()
            e.press_key("ctrl+s")
            box = p.wait_for_message_boxes(1)[0]
            p.dismiss_message_box(box)
            e.close()
            e.answer("save")
            box = p.wait_for_message_boxes(1)[0]
            p.dismiss_message_box(box)
            self.assertTrue(e.shown(), "a failed save keeps the window open")
            e.close()
            e.answer("drop")
            self.assertFalse(e.shown())


if __name__ == "__main__":
    unittest.main()
