/*
 * Turns an errno value into text through the standard generic category.
 */
#include "scene_import/system_errors.h"

#include <system_error>

namespace vb::scene_import {

std::string system_error_text(int error) { return std::generic_category().message(error); }

}  // namespace vb::scene_import
