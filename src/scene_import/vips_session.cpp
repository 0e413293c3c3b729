#include "scene_import/vips_session.h"

#include <cstdlib>
#include <mutex>
#include <vips/vips8>

#include "scene_import/import_error.h"

namespace vb::scene_import {

namespace {

void drop_message(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

}  // namespace

void start_image_library() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        // Before the start: loading its optional modules can already warn.
        g_log_set_handler("VIPS", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE),
                          drop_message, nullptr);
        // The library finds its optional modules (HEIF, JPEG XL, PDF, ImageMagick, OpenSlide)
        // below its home folder and loads them all at the start: 50 ms and 7 MB, for formats
        // this program never hands it. A home without modules keeps them out; the loaders used
        // here are built in.
        ::setenv("VIPSHOME", "/nonexistent/varbodine1-scene", 0);
        started = vips_init("varbodine1-scene") == 0;
        if (!started) return;
        vips_cache_set_max(0);
        // The loaders are chosen by name, but a library that refuses its untrusted ones anyway
        // costs nothing.
        vips_block_untrusted_set(TRUE);
    });
    if (!started) throw ImportError("libvips", "cannot start the image library");
}

}  // namespace vb::scene_import
