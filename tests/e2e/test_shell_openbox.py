"""Under a window manager (openbox on an X server of its own): the stored outer rectangle is the
decorated frame's."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import harness  # noqa: E402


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


if __name__ == "__main__":
    unittest.main()
