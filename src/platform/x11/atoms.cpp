/*
 * Looks up X atoms by name through a map kept between calls.
 */
#include "platform/x11/atoms.h"

#include <map>
#include <string>

#include "platform/x11/x_errors.h"

namespace vb::x11 {

Atom atom(const char* name) {
    static std::map<std::string, Atom> interned;
    const auto [it, added] = interned.try_emplace(name, None);
    // False has the server create an atom that does not exist yet.
    if (added) it->second = XInternAtom(open_display_quietly(), name, False);
    return it->second;
}

}  // namespace vb::x11
