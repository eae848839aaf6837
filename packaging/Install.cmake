# Installing like a Linux desktop program: both programs into bin/, what
# they ship into share/perfwright40/ (found there from the programs' folder),
# desktop entries, icons, file types and software-centre data, and a Debian
# package built from the same rules (cpack -G DEB).
include(GNUInstallDirs)

set(PW_APP_ID example.perfwright.Perfwright40)
set(PW_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/perfwright40)
# Each program names its desktop entry, so docks match its windows to it.
set_property(SOURCE ${CMAKE_SOURCE_DIR}/app/Programmstart.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "PW_APP_ID=\"${PW_APP_ID}\"")
# The programs find the shipped files relative to their own folder.
file(RELATIVE_PATH _pw_installed_files ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/perfwright40)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/KnownFolders.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS "PW_INSTALLED_FILES=\"${_pw_installed_files}\"")

# The icons at the launcher's usual sizes, drawn by the program's picture tool.
set(PW_ICON_SIZES 16 22 24 32 48 64 128 256)
set(_pw_icons)
foreach(_size ${PW_ICON_SIZES})
  list(APPEND _pw_icons ${CMAKE_BINARY_DIR}/hicolor/${_size}x${_size}/apps/${PW_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${_pw_icons}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:icongen> --hicolor ${CMAKE_BINARY_DIR}/hicolor ${PW_APP_ID} ${PW_ICON_SIZES}
  DEPENDS icongen
  COMMENT "Drawing the desktop icons")
add_custom_target(pw_icons ALL DEPENDS ${_pw_icons})

# The software centre's screenshots, taken of the program's own windows
# showing the example projects.
set(_pw_shots ${CMAKE_BINARY_DIR}/screenshots/editor.png ${CMAKE_BINARY_DIR}/screenshots/viewer.png)
add_executable(mkshots tools/mkshots/mkshots.cpp tools/mkshots/HelpPages.cpp)
target_link_libraries(mkshots PRIVATE pw_viewer)
add_custom_command(OUTPUT ${_pw_shots}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:mkshots> ${CMAKE_BINARY_DIR}/screenshots
  DEPENDS mkshots pw_data pw_layouts pw_library pw_examples
  COMMENT "Taking the screenshots")
add_custom_target(pw_screenshots ALL DEPENDS ${_pw_shots})

# The manual: the page bodies of resources/help framed, with the reference
# tables and the pictures taken from the running editor with the example
# projects, into the shipped data folder (installed with it).
file(GLOB_RECURSE _pw_help_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/help/*)
set(_pw_help_stamp ${CMAKE_BINARY_DIR}/data/Help/style.css)
add_custom_command(OUTPUT ${_pw_help_stamp}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:mkshots> --help ${CMAKE_SOURCE_DIR}/resources/help ${CMAKE_BINARY_DIR}/data/Help
  DEPENDS mkshots pw_data pw_layouts pw_library pw_examples ${_pw_help_sources}
  COMMENT "Writing the manual")
add_custom_target(pw_help ALL DEPENDS ${_pw_help_stamp})

# The manual pages, made from each program's --help text, and the package's
# change log, compressed as Debian keeps them.
add_executable(mkman tools/mkman/mkman.cpp)
target_link_libraries(mkman PRIVATE pw_app)
set(_pw_man_pages)
foreach(_folder man1 de/man1)
  foreach(_program Perfwright40 Perfwright40_Viewer)
    list(APPEND _pw_man_pages ${CMAKE_BINARY_DIR}/man/${_folder}/${_program}.1)
  endforeach()
endforeach()
list(TRANSFORM _pw_man_pages APPEND .gz OUTPUT_VARIABLE _pw_man_gz)
string(TIMESTAMP PW_RELEASE_DATE "%Y-%m-%d" UTC)
add_custom_command(OUTPUT ${_pw_man_gz} ${CMAKE_BINARY_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:mkman> ${CMAKE_BINARY_DIR}/man ${PW_RELEASE_DATE}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/changelog
  COMMAND gzip -9nf ${_pw_man_pages} ${CMAKE_BINARY_DIR}/changelog
  DEPENDS mkman ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Writing the manual pages")
add_custom_target(pw_man ALL DEPENDS ${_pw_man_gz} ${CMAKE_BINARY_DIR}/changelog.gz)

configure_file(packaging/${PW_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/${PW_APP_ID}.metainfo.xml @ONLY)

install(TARGETS Perfwright40 Perfwright40_Viewer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/data DESTINATION ${PW_SHARE_DIR} PATTERN .keep EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/resources/TITEL.BMP DESTINATION ${PW_SHARE_DIR})
install(FILES ${_pw_shots} DESTINATION ${PW_SHARE_DIR}/screenshots)
# The language folders hold many files alike: each is kept once.
install(CODE "set(PW_SHARE_DIR \"${PW_SHARE_DIR}\")")
install(SCRIPT packaging/LinkDuplicates.cmake)
foreach(_folder man1 de/man1)
  install(FILES ${CMAKE_BINARY_DIR}/man/${_folder}/Perfwright40.1.gz ${CMAKE_BINARY_DIR}/man/${_folder}/Perfwright40_Viewer.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${_folder})
endforeach()
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/perfwright40)
install(FILES packaging/${PW_APP_ID}.desktop packaging/${PW_APP_ID}_Viewer.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/perfwright40.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_BINARY_DIR}/${PW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME perfwright40)
set(CPACK_PACKAGE_VENDOR Perfwright)
set(CPACK_PACKAGE_CONTACT "Perfwright <info@perfwright.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Layout editor for perfboard and stripboard circuits")
# Debian's lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION "Perfwright lays out circuits on perfboard and stripboard: boards, components
from a library or an assistant, wires, strip cuts, continuity test, nets,
printing and exports. Comes with a read-only viewer.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://perfwright.example/)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The libraries the programs link come from dpkg-shlibdeps (libqt6gui6
# brings the X11 platform plugin); what the programs load at run time is
# named here: the fonts the board texts are measured with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation2")
# The programs are stripped; their debug data goes into a -dbgsym package.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, xdg-utils")
set(CPACK_GENERATOR DEB)
include(CPack)
