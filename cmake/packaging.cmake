# A Debian package of the installation: `cpack -G DEB` in the build folder.
set(CPACK_PACKAGE_NAME vokabo)
set(CPACK_PACKAGE_VENDOR "Brixel Software")
set(CPACK_PACKAGE_CONTACT "Brixel Software <support@brixelsoftware.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "German vocabulary trainer for English speakers")
set(CPACK_PACKAGE_DESCRIPTION
    "Vokabo drills German words with flash cards, multiple-choice, connect\n"
    "and spelling exercises and a word review, on word files made in the\n"
    "program with recordings or imported from exchange files and tab-separated\n"
    "lists. Also ships vokabo-cli and the MP3-to-WAVE converter mp3towave with\n"
    "its library libwavforge.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.brixelsoftware.com/vokabo")
# Library dependencies come from the binaries; the rest are what the program loads at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation2, fonts-dejavu-core, libqt6svg6")
# libwavforge is public: the package carries its shlibs file, and the library cache is refreshed
# through dpkg's trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/triggers)
include(CPack)
