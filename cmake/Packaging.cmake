# `cpack -G DEB` in a build folder (scripts/package.sh does it all) makes
# varbodine1_<version>_<arch>.deb of what `cmake --install` installs, under /usr. Its Depends come
# from the programs themselves: dpkg-shlibdeps (package dpkg-dev) names the packages of the
# libraries they link, which needs the `file` program too.
set(VB_PACKAGE_MAINTAINER "varbodine1 maintainers <maintainers@users.noreply.c-seed-e8e7b511.example>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME varbodine1)
set(CPACK_PACKAGE_VENDOR "varbodine1 maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "turn still pictures into a short animated film")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VB_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The export dialog's "Ouvrir le dossier" runs xdg-open; without it the button says so.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "varbodine1 cuts figures out of pictures through two masks and pastes them onto a panel
standing upright in a small 3-D scene. A camera circles the panel twice; for each of 101 frames
the program paints the figures onto its window, sways them, and captures the window into a
numbered bitmap file.

The package holds the program and its mask editor (varbodine1), the demo scene generator
(varbodine1-demo), the scene maker that turns PNG, JPEG, WebP, TIFF, GIF or BMP pictures into a
scene (varbodine1-scene), and the video maker that films a scene as an MP4, WebM or GIF video
without a display (varbodine1-film).")

include(CPack)
