# A Debian package of what `cmake --install` installs (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmarsh)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quillmarsh developers <developers@quillmarsh.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Visual Basic snippets and Chr chains for text-packet code")
set(CPACK_PACKAGE_DESCRIPTION "Quillmarsh writes ready-to-paste Visual Basic string-parsing snippets,
turns hex bytes or text into chains of Chr calls, counts characters and
does a two-number calculator's sums.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The packaged program is stripped, as Debian wants; the build tree's binary
# and a plain `cmake --install` keep the debug information of the build type.
set(CPACK_STRIP_FILES ON)
# The libraries the binary links against, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Qt platform plugins are loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Only the program, its desktop files and its documentation. Naming the
# component also makes CPack's install keep a manifest of its own
# (install_manifest_Unspecified.txt), so packaging never overwrites the
# install_manifest.txt of a `cmake --install` that the uninstall recipe reads.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
include(CPack)
