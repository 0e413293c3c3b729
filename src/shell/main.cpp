#include <FL/Fl.H>
#include <FL/Fl_Window.H>

int main() {
    Fl_Window window(202, 116, 696, 480, "varbodine1");
    window.show();
    return Fl::run();
}
