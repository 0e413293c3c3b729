#pragma once

class Fl_RGB_Image;

namespace vb {

// The application's icon: 32 x 32 pixels in the 16 colours of the classic palette, a figure on a
// strip of film. Built once; FLTK copies it when it is set.
const Fl_RGB_Image& application_icon();

}  // namespace vb
