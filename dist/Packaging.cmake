# CPack settings for the Debian package. dist/package.sh is the one command
# that builds it: a Release build in build-package/ and `cpack -G DEB`.
# Included from dist/CMakeLists.txt; CPackConfig.cmake lands in the top-level
# build directory, and the package holds every install() rule of the project.

set(TINTORA_PACKAGE_MAINTAINER "The Tintora developers <tintora@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_PACKAGE_NAME tintora)
set(CPACK_PACKAGE_VENDOR "The Tintora developers")
set(CPACK_PACKAGE_VERSION ${CMAKE_PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TINTORA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY ${CMAKE_PROJECT_DESCRIPTION})
# One paragraph, wrapped for `apt show`; CPack indents the lines for the
# control file.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Tintora composes a colour with three red, green and blue sliders or"
    "their numeric edits, shows it in swatches and copies it to the clipboard"
    "as a #RRGGBB code, as rgb() text or as one of the 147 CSS colour names."
    "Its window can stay on top of the editor or browser being worked in.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tintora.github.io/")
set(CPACK_STRIP_FILES ON)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TINTORA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: is computed by dpkg-shlibdeps (package dpkg-dev) from the libraries
# the stripped binary links; Qt's xcb platform plugin comes with libqt6gui6.
# The window is designed in the metrics of the Liberation faces; without them
# the program shrinks its texts into a substitute face, so an installed
# package brings them along. CPack appends the computed libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# tintora_<version>_<arch>.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Only the binary package is wanted; keep `make package_source` from
# archiving build trees and the repository metadata if someone runs it.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
