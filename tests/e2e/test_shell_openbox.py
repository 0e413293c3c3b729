"""Under a window manager (openbox on an X server of its own): the stored outer rectangle is the
decorated frame's; the mask editor opens beside the main window where the screen has room, and a
film raises the main window above it."""

import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402

FILM_TIMEOUT = 120
_XA_WINDOW = 33


def overlap(a, b):
    """Whether two (x, y, width, height) rectangles share a pixel."""
    return (a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and
            a[1] < b[1] + b[3] and b[1] < a[1] + a[3])


def demo_scene():
    """The demo scene's files, as Program puts them into its folder."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="vb-demo-"))
    subprocess.run([str(pathlib.Path(os.environ["VB_BUILD_DIR"]) / "varbodine1-demo"),
                    str(folder)], check=True)
    return {path.name: path.read_bytes() for path in folder.iterdir()}


class WindowManagerTest(unittest.TestCase):
    def test_the_frame_has_the_stored_position_and_size(self):
        with harness.own_display(window_manager=True) as display:
            with harness.Program(display=display) as p:
                frame = p.x.cardinals(p.window, "_NET_FRAME_EXTENTS")
                self.assertIsNotNone(frame, "openbox published no frame extents")
                left, right, top, bottom = frame
                self.assertGreater(top, 0)
                self.assertEqual(p.outer_rect(), (202, 116, 696, 480))
                self.assertEqual(p.client_size(), (696 - left - right, 480 - top - bottom))
                self.assertEqual(p.client_origin(), (202 + left, 116 + top))
                # The buttons still sit at client y 428, now close to the shorter client's
                # bottom edge.
                shot = p.client_shot()
                for caption, (x, y, w, h) in harness.BUTTONS.items():
                    self.assertEqual(shot.pixel(x + 4, y), (245, 245, 245), caption)
                    self.assertEqual(shot.pixel(x + 4, y - 1), (192, 192, 192), caption)
                self.assertEqual(p.close(), 0)
                self.assertEqual(p.files(), [])


class EditorBesideTest(unittest.TestCase):
    def test_the_editor_opens_beside_the_main_window_where_the_screen_has_room(self):
        """Before, it opened at the screen's top right, over the main window. It goes beside it
        as wide as it is, and shrunk no lower than the whole picture needs."""
        cases = [
            # (screen, where its frame lands, its frame's height or None for its own; the main
            # window's frame is (202, 116, 696, 480), the editor's 1002 x 745 of its own, and
            # 675 high at least: its toolbar, a notice, the picture, a scrollbar, the status)
            ("1920x1080x24", "right", None),
            ("1100x1400x24", "below", None),
            ("1100x1300x24", "below", 1300 - 596),
        ]
        for size, side, frame_height in cases:
            with self.subTest(size), harness.own_display(window_manager=True, size=size) as d:
                with harness.Program(display=d) as p:
                    e = p.open_editor()
                    main = p.outer_rect()
                    editor = p.outer_rect(e.window)
                    self.assertEqual(main, (202, 116, 696, 480))
                    self.assertFalse(overlap(main, editor), f"{editor} covers {main}")
                    self.assertEqual(editor[2:], (1002, frame_height or 745))
                    self.assertEqual(editor[:2], (898, 116) if side == "right" else (98, 596))
                    width, height = p.x.screen_size()
                    self.assertTrue(editor[0] + editor[2] <= width and
                                    editor[1] + editor[3] <= height, f"{editor} leaves the screen")
                    e.close()
                    self.assertEqual(p.close(), 0)

    def test_a_film_raises_the_main_window_above_the_editor(self):
        """On a screen of 1280 x 1024 the editor, shrunk to show the whole picture, has no room
        beside the main window and opens over it; a film started from the keyboard then raises
        the main window, so that its frames are those of a film without the editor. Before, the
        frames showed the editor."""
        files = demo_scene()
        with harness.own_display(window_manager=True) as display:
            with harness.Program(files=files, display=display) as p:
                # Both films are started from the keyboard, so that the button looks the same in
                # both: "acces fichier" keeps the focus once clicked, and Tab moves it on.
                p.press_button("acces fichier")
                p.press_key("Tab")
                p.press_key("Return", timeout=FILM_TIMEOUT)
                alone = {k: (p.folder / harness.frame_name(k)).read_bytes() for k in (0, 50, 100)}

                e = p.open_editor()
                self.assertTrue(overlap(p.outer_rect(), p.outer_rect(e.window)))
                stacking = p.x.cardinals(p.x.root, "_NET_CLIENT_LIST_STACKING", _XA_WINDOW)
                self.assertGreater(stacking.index(e.window), stacking.index(p.window),
                                   "the editor is not above the main window")
                # The keyboard focus goes to the main window without raising it; Return presses
                # its focused button, "vision (2 tours)".
                p.press_key("Return", timeout=FILM_TIMEOUT)
                self.assertEqual(p.message_boxes(), [])
                for k, frame in alone.items():
                    self.assertTrue((p.folder / harness.frame_name(k)).read_bytes() == frame,
                                    f"frame {k} differs from the film without the editor")
                stacking = p.x.cardinals(p.x.root, "_NET_CLIENT_LIST_STACKING", _XA_WINDOW)
                self.assertGreater(stacking.index(p.window), stacking.index(e.window))
                e.close()
                self.assertEqual(p.close(), 0)


if __name__ == "__main__":
    unittest.main()
