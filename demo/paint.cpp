/*
 * Blends colours and builds the fills that turn a point and its signed distance into a colour. The
 * shading steps all go through mix(), whose clamp keeps channels in range.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace vb::demo {

Color mix(Color a, Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto channel = [t](unsigned x, unsigned y) {
        // Converting to double first keeps y - x from wrapping when y is smaller. Adding 0.5
        // before floor() rounds to nearest.
        return static_cast<unsigned>(std::floor(x + (double(y) - double(x)) * t + 0.5));
    };
    return rgb(channel(red_of(a), red_of(b)), channel(green_of(a), green_of(b)),
               channel(blue_of(a), blue_of(b)));
}

Color darker(Color c, double amount) { return mix(c, clBlack, amount); }
Color lighter(Color c, double amount) { return mix(c, clWhite, amount); }

double smoothstep(double edge0, double edge1, double v) {
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

Fill flat(Color c) {
    return [c](Vec, double) { return c; };
}

Fill shaded(Shading s) {
    return [s](Vec p, double d) {
        Color c = s.color;
        // Equal top and bottom, the default, mean no gradient and would otherwise divide by zero.
        if (s.bottom > s.top) c = mix(s.color, s.lower, (p.y - s.top) / (s.bottom - s.top));
        c = mix(darker(c, s.rim), c, smoothstep(0, s.depth, -d));
        if (s.reach > 0) {
            const double r = std::hypot(p.x - s.light.x, p.y - s.light.y) / s.reach;
            c = mix(c, lighter(c, 0.6), s.shine * (1 - smoothstep(0, 1, r)));
        }
        return c;
    };
}

}  // namespace vb::demo
