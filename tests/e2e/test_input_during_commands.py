"""Input made while a command runs is dropped, all of it: clicks, keys and menu requests are not
replayed once it ends. The message box of a failing command opens centred on the main window and
only input made after it appeared closes it. A close request made meanwhile is honoured once the
command and its message box are over.

The program is paused (SIGSTOP) while the input is made, so that all of it certainly waits in the
queue for the running command, however fast the command is."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

FILM_BUTTON = "vision (2 tours)"


def large_scene():
    """Pictures large enough that a film takes a second or so, without masks: the film captures
    the unchanged window 101 times."""
    picture = harness.bmp_bytes(harness.solid_image(2000, 1500, (200, 60, 40)))
    return {harness.FIRST_FIGURE_PICTURE: picture, harness.BACK_PICTURE: picture,
            harness.SECOND_FIGURE_PICTURE: picture}


def signature(path):
    """What tells one write of a file from the next: each save replaces it by a new file."""
    st = path.stat()
    return st.st_ino, st.st_mtime_ns


class InputDuringCommandsTest(unittest.TestCase):
    def start_film(self, p):
        """Clicks the film button and waits for its first frame."""
        p.click_button(FILM_BUTTON)
        p.wait_for_file(harness.frame_name(0))

    def assert_film_running(self, p):
        """Checked once paused: the film has not written its last frame yet."""
        self.assertFalse((p.folder / harness.frame_name(100)).exists(),
                         "the film ended before input could be made during it")

    def test_clicks_keys_and_menu_requests_made_during_a_film_are_dropped(self):
        with harness.Program(files=large_scene()) as p:
            first_frame = p.folder / harness.frame_name(0)
            self.start_film(p)
            with p.paused():
                self.assert_film_running(p)
                first_write = signature(first_frame)
                x, y, w, h = p.button_rect(FILM_BUTTON)
                # Nine more quick clicks on the film button: ten in all.
                p.click(x + w // 2, y + h // 2, repeat=9)
                p.click(400, 150, button=3)  # the popup menu
                p.key("ctrl+s")  # saves the mask when it is handled
                p.key("Return")  # the focused film button
            p.wait_idle(timeout=120)
            self.assertTrue((p.folder / harness.frame_name(100)).exists(), "the film did not end")
            self.assertEqual(signature(first_frame), first_write, "the film ran again")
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
            ox, oy, ow, oh = p.outer_rect()
            cx, cy = p.client_origin()
            centre = (ox + ow // 2, oy + oh // 2)
            self.start_film(p)
            with p.paused():
                self.assert_film_running(p)
                for dx in range(-150, 151, 30):
                    for dy in range(-45, 46, 15):
                        p.click(centre[0] - cx + dx, centre[1] - cy + dy)
                p.key("Return")
            box, = p.wait_for_message_boxes(1, timeout=120)
            p.wait_idle()
            self.assertEqual(p.message_boxes(), [box], "queued input closed the box")
            bx, by, bw, bh = p.window_rect(box)
            self.assertLessEqual(abs(bx + bw // 2 - centre[0]), 1, "not centred across")
            self.assertLessEqual(abs(by + bh // 2 - centre[1]), 1, "not centred up and down")
            p.dismiss_message_box(box)
            self.assertEqual(p.message_boxes(), [])
            self.assertEqual(p.close(), 0)

    def test_a_close_during_a_failing_film_ends_the_program_after_its_box(self):
        with harness.Program(files=large_scene()) as p:
            (p.folder / harness.frame_name(50)).mkdir()
            self.start_film(p)
            with p.paused():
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


if __name__ == "__main__":
    unittest.main()
