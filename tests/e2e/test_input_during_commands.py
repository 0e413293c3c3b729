"""Input made while a command runs is dropped, all of it: clicks, keys and menu requests are not
replayed once it ends, in the main window and in the mask editor alike, whichever window's command
it is. The message box of a failing command opens centred on the window the command came from (the
main window, or the editor) and only input made after it appeared closes it; so does the editor's
question on closing with unsaved changes. A close request made meanwhile, for either window, is
honoured once the command and its message box are over.

The program is paused (SIGSTOP) while the input is made, so that all of it certainly waits in the
queue for the running command, however fast the command is: a film is paused at its first step
(Program.paused_in_command)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

FILM_BUTTON = "vision (2 tours)"
# The part of the editor's view that the tests look at.
VIEW_SIZE = (736, 533)


def large_scene():
    """Pictures without masks: the film captures the unchanged window 101 times."""
    picture = harness.bmp_bytes(harness.solid_image(2000, 1500, (200, 60, 40)))
    return {harness.FIRST_FIGURE_PICTURE: picture, harness.BACK_PICTURE: picture,
            harness.SECOND_FIGURE_PICTURE: picture}


class InputDuringCommandsTest(unittest.TestCase):
    def paused_in_film(self, p):
        """Clicks the film button and stops the program inside the film, at its first step."""
        return p.paused_in_command(FILM_BUTTON)

    def assert_centred(self, rect, around):
        """The rectangle's middle is the middle of `around`, within a pixel."""
        x, y, w, h = rect
        ax, ay, aw, ah = around
        self.assertLessEqual(abs(x + w // 2 - (ax + aw // 2)), 1, "not centred across")
        self.assertLessEqual(abs(y + h // 2 - (ay + ah // 2)), 1, "not centred up and down")

    def assert_film_running(self, p):
        """Checked once paused: the film has not written its last frame yet."""
        self.assertFalse((p.folder / harness.frame_name(100)).exists(),
                         "the film ended before input could be made during it")

    def test_clicks_keys_and_menu_requests_made_during_a_film_are_dropped(self):
        with harness.Program(files=large_scene()) as p, harness.FolderEvents(p.folder) as events:
            with self.paused_in_film(p):
                self.assert_film_running(p)
                x, y, w, h = p.button_rect(FILM_BUTTON)
                # Nine more quick clicks on the film button: ten in all.
                p.click(x + w // 2, y + h // 2, repeat=9)
                p.click(400, 150, button=3)  # the popup menu
                p.key("ctrl+s")  # saves the mask when it is handled
                p.key("Return")  # the focused film button
            p.wait_idle(timeout=120)
            self.assertTrue((p.folder / harness.frame_name(100)).exists(), "the film did not end")
            self.assertEqual(events.count("written", harness.frame_name(0)), 1,
                             "the film ran again")
            self.assertEqual(p.popups(), [], "the popup menu opened after the film")
            self.assertNotIn(harness.PRIMARY_MASK_FILE, p.files(), "Ctrl+S was handled")
            self.assertEqual(p.message_boxes(), [])
            # What is done after the command is handled as usual.
            p.press_key("ctrl+s")
            self.assertIn(harness.PRIMARY_MASK_FILE, p.files())
            self.assertEqual(p.close(), 0)

    def test_the_box_of_a_failing_command_waits_for_input_made_after_it(self):
        """A film that fails at frame 50, whose file cannot be created. Clicks queued all over the
        place where the box will be, and Return, do not close it; the box stands centred on the
        main window, away from the pointer; Return made on the box closes it."""
        with harness.Program(files=large_scene()) as p:
            (p.folder / harness.frame_name(50)).mkdir()
            owner = p.outer_rect()
            ox, oy, ow, oh = owner
            cx, cy = p.client_origin()
            centre = (ox + ow // 2, oy + oh // 2)
            with self.paused_in_film(p):
                self.assert_film_running(p)
                for dx in range(-150, 151, 30):
                    for dy in range(-45, 46, 15):
                        p.click(centre[0] - cx + dx, centre[1] - cy + dy)
                p.key("Return")
            box, = p.wait_for_message_boxes(1, timeout=120)
            p.wait_idle()
            self.assertEqual(p.message_boxes(), [box], "queued input closed the box")
            self.assert_centred(p.window_rect(box), owner)
            p.dismiss_message_box(box)
            self.assertEqual(p.message_boxes(), [])
            self.assertEqual(p.close(), 0)

    def test_a_close_during_a_failing_film_ends_the_program_after_its_box(self):
        with harness.Program(files=large_scene()) as p:
            (p.folder / harness.frame_name(50)).mkdir()
            with self.paused_in_film(p):
                self.assert_film_running(p)
                p.request_close()
            box, = p.wait_for_message_boxes(1, timeout=120)
            p.wait_idle()
            self.assertTrue(p.running(), "the program ended with its message box up")
            written = p.files()
            p.dismiss_message_box(box, wait=False)
            self.assertEqual(p.wait_exit(), 0)
            self.assertEqual(p.files(), written, "closing wrote something")
            self.assertNotIn(harness.frame_name(51), written)

    def test_a_close_made_while_the_menu_is_open_is_honoured_once_it_closes(self):
        """The popup menu holds the pointer and keyboard while it is open, and FLTK ignores a
        close request meanwhile: it waits, for either window, until the menu has closed."""
        with harness.Program() as p:
            e = self.open_editor_beside(p)
            for window, ends_program in ((e.window, False), (p.window, True)):
                with self.subTest(window="main" if ends_program else "editor"):
                    p.click(400, 150, button=3)
                    harness.wait_until(lambda: p.popups(), "the popup menu did not open")
                    p.request_close(window)
                    p.wait_idle()
                    self.assertTrue(p.popups(), "the close request closed the menu")
                    p.key("Escape", focus=False)
                    if ends_program:
                        self.assertEqual(p.wait_exit(), 0)
                    else:
                        harness.wait_until(lambda: not e.shown(),
                                           "the editor's close request was lost")
                        self.assertTrue(p.running())
            self.assertEqual(p.files(), [])

    def open_editor_beside(self, p):
        """Opens the mask editor where it leaves the film's button free (its toolbar stays on
        the screen)."""
        e = p.open_editor()
        e.move(920, 620)
        return e

    def test_input_made_in_the_editor_during_a_film_is_dropped(self):
        """A click and a key made in the mask editor during a film of the main window are
        dropped as the main window's are: the mask stays unchanged and unsaved, so closing the
        editor afterwards asks nothing."""
        with harness.Program(files=large_scene()) as p:
            e = self.open_editor_beside(p)
            with self.paused_in_film(p):
                self.assert_film_running(p)
                e.click_control("Tout marquer", wait=False)
                e.key("ctrl+s")  # saves the editor's mask when it is handled
            p.wait_idle(timeout=120)
            self.assertTrue((p.folder / harness.frame_name(100)).exists(), "the film did not end")
            self.assertNotIn(harness.PRIMARY_MASK_FILE, p.files(), "Ctrl+S was handled")
            e.close()
            self.assertEqual(e.prompts(), [], "the click made during the film was handled")
            self.assertFalse(e.shown())
            self.assertEqual(p.close(), 0)

    def test_the_editor_s_close_during_a_failing_film_waits_for_its_box(self):
        with harness.Program(files=large_scene()) as p:
            e = self.open_editor_beside(p)
            (p.folder / harness.frame_name(50)).mkdir()
            with self.paused_in_film(p):
                self.assert_film_running(p)
                p.request_close(e.window)
            box, = p.wait_for_message_boxes(1, timeout=120)
            p.wait_idle()
            self.assertTrue(e.shown(), "the editor closed with the message box up")
            p.dismiss_message_box(box)
            self.assertFalse(e.shown(), "the editor's close request was lost")
            self.assertTrue(p.running())
            self.assertEqual(p.close(), 0)

    def test_the_editor_s_box_and_question_wait_for_input_made_after_them(self):
        """A save in the editor that fails (a folder where its file belongs) shows the program's
        message box, centred on the editor; clicks and keys queued behind the save neither close
        it nor reach the view. The question on closing with unsaved changes stands there too, away
        from the pointer, and keys queued behind the close request do not answer it."""
        with harness.Program(files=large_scene()) as p:
            e = p.open_editor()
            e.click_control("Tout marquer")
            (p.folder / harness.PRIMARY_MASK_FILE).mkdir()
            owner = p.outer_rect(e.window)
            ex, ey = e.origin()
            # The view pixel at the editor's middle, where the boxes will stand.
            middle = (owner[0] + owner[2] // 2 - ex,
                      owner[1] + owner[3] // 2 - ey - harness.EDITOR_VIEW_TOP)
            marked = e.view_shot(*VIEW_SIZE)
            with p.paused():
                e.key("ctrl+s")
                # The right button erases: handled, these clicks would show in the view.
                for dx in (-60, 0, 60):
                    for dy in (-30, 0, 30):
                        e.click_pixel(middle[0] + dx, middle[1] + dy, button=3, wait=False)
                e.key("Return")
            box, = p.wait_for_message_boxes(1)
            p.wait_idle()
            self.assertEqual(p.message_boxes(), [box], "queued input closed the box")
            self.assert_centred(p.window_rect(box), owner)
            p.dismiss_message_box(box)
            # Off the view, where the brush's outline follows the pointer.
            p.move_pointer(5, 5)
            p.wait_idle()
            self.assertTrue(e.view_shot(*VIEW_SIZE) == marked, "clicks queued behind it erased")

            with p.paused():
                p.request_close(e.window)
                e.key("Return")  # would save
                e.key("a")  # would drop the changes
            prompt = e.wait_for_prompt()
            p.wait_idle()
            self.assertEqual(e.prompts(), [prompt], "queued keys answered the question")
            self.assertEqual(p.message_boxes(), [], "queued Return answered the question")
            self.assert_centred(p.window_rect(prompt), owner)
            e.answer("back")
            self.assertTrue(e.shown())
            self.assertTrue(e.view_shot(*VIEW_SIZE) == marked, "the changes went")
            e.close()
            e.answer("drop")
            self.assertFalse(e.shown())
            self.assertEqual(p.close(), 0)


if __name__ == "__main__":
    unittest.main()
