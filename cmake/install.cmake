# What `cmake --install` puts where, and the Debian package made of it.
#
#   cmake --install build --prefix /usr/local     qvr, qvrstuff, their manual pages, the bash
#                                                  completion, the user's guide readme.txt, the
#                                                  desktop entry and the icon
#   cmake --build build --target deb               build/qvrstuff_<version>_amd64.deb, building
#                                                  only what it holds (`package` builds all first)
#
# The manual pages, the completion and the user's guide are made from the command table when
# the programs are built, by qvr_docs, so that they cannot say other than what the programs do.
# The Windows build cannot run qvr_docs; it ships the guide kept in packaging/windows/readme.txt,
# which this build checks against the one it makes (`--target readme` brings it up to date, with
# the README's lists of commands).

include(GNUInstallDirs)

set(QVR_PACKAGING ${CMAKE_CURRENT_LIST_DIR}/../packaging/linux)
cmake_path(NORMAL_PATH QVR_PACKAGING)

# A fuzzing build makes neither programs to install nor the tests.
if(QVR_FUZZ)
  return()
endif()

# The generator, and its library for the tests that hold the pages to the command table.
add_library(qvr_docs_lib STATIC src/cli/tools/docs.cc)
target_link_libraries(qvr_docs_lib PUBLIC qvr_cli_lib)
target_compile_definitions(qvr_docs_lib PRIVATE QVR_VERSION="${PROJECT_VERSION}")

# A cross build cannot run what it builds.
if(CMAKE_CROSSCOMPILING OR WIN32)
  return()
endif()
add_executable(qvr_docs src/cli/tools/qvr_docs.cc)
target_link_libraries(qvr_docs PRIVATE qvr_docs_lib)

set(QVR_DOCS_DIR ${CMAKE_BINARY_DIR}/share)
# The guide is installed here with Linux's line ends; windows/readme.txt is the same guide as the
# Windows packages ship it.
set(QVR_DOCS_FILES ${QVR_DOCS_DIR}/qvr.1 ${QVR_DOCS_DIR}/qvrstuff.1 ${QVR_DOCS_DIR}/qvr.bash-completion
    ${QVR_DOCS_DIR}/readme.txt ${QVR_DOCS_DIR}/windows/readme.txt ${QVR_DOCS_DIR}/examples.txt)
set(QVR_GUIDE_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../packaging/readme.txt.in)
cmake_path(NORMAL_PATH QVR_GUIDE_TEMPLATE)
set(QVR_WINDOWS_GUIDE ${CMAKE_CURRENT_LIST_DIR}/../packaging/windows/readme.txt)
cmake_path(NORMAL_PATH QVR_WINDOWS_GUIDE)
# Manual pages are installed compressed, without a time stamp, so that two builds are alike.
add_custom_command(
  OUTPUT ${QVR_DOCS_FILES} ${QVR_DOCS_DIR}/qvr.1.gz ${QVR_DOCS_DIR}/qvrstuff.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QVR_DOCS_DIR}/windows
  COMMAND qvr_docs ${QVR_PACKAGING} ${QVR_DOCS_DIR} ${QVR_GUIDE_TEMPLATE}
  COMMAND gzip -9nkf ${QVR_DOCS_DIR}/qvr.1 ${QVR_DOCS_DIR}/qvrstuff.1
  DEPENDS qvr_docs ${QVR_PACKAGING}/qvr.1.in ${QVR_PACKAGING}/qvrstuff.1.in ${QVR_GUIDE_TEMPLATE}
  COMMENT "Manual pages and bash completion from the command table"
  VERBATIM)
add_custom_target(qvr_docs_files ALL DEPENDS ${QVR_DOCS_FILES})
set(QVR_README ${CMAKE_CURRENT_LIST_DIR}/../README.md)
cmake_path(NORMAL_PATH QVR_README)
add_custom_target(readme
  COMMAND ${CMAKE_COMMAND} -E copy ${QVR_DOCS_DIR}/windows/readme.txt ${QVR_WINDOWS_GUIDE}
  COMMAND qvr_docs ${QVR_PACKAGING} ${QVR_DOCS_DIR} ${QVR_GUIDE_TEMPLATE} ${QVR_README}
  DEPENDS qvr_docs_files
  COMMENT "The guide the Windows packages ship and the README's lists of commands, brought up to date"
  VERBATIM)

set(QVR_PACKAGE_CONTACT "QVRStuff developers <qvrstuff@example.org>"
    CACHE STRING "The maintainer the Debian package and its changelog name")
# The package's changelog and copyright, as Debian keeps them for every package.
set(QVR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/qvrstuff)
configure_file(${QVR_PACKAGING}/changelog.in ${CMAKE_BINARY_DIR}/package/changelog @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/package/changelog.gz
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/package/changelog
  DEPENDS ${QVR_PACKAGING}/changelog.in ${CMAKE_BINARY_DIR}/package/changelog
  VERBATIM)
add_custom_target(qvr_package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/package/changelog.gz)

install(TARGETS qvr RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET qvrstuff)
  install(TARGETS qvrstuff RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${QVR_DOCS_DIR}/qvrstuff.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${QVR_PACKAGING}/qvrstuff.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QVR_PACKAGING}/qvrstuff.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${QVR_DOCS_DIR}/qvr.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${QVR_DOCS_DIR}/qvr.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME qvr)
install(FILES ${QVR_PACKAGING}/copyright ${CMAKE_BINARY_DIR}/package/changelog.gz ${QVR_DOCS_DIR}/readme.txt
        DESTINATION ${QVR_DOC_DIR})

# --- The Debian package ---------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qvrstuff)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QVR_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "commissioner's tool for a simulated ice-hockey league")
# The summary is the package's first line; this is the text under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Between seasons it develops and rerates players, ages them, handles contracts\n\
and holdouts, cleans and merges player databases, and writes the league's\n\
reports, working directly on the simulator's roster, database and team files.\n\
qvrstuff is the desktop window; qvr runs every button's work from the command\n\
line and in season-end scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # qvrstuff_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link, found by dpkg-shlibdeps with the versions they need.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The completion is installed for bash to load; it does so only where bash-completion is.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS bash-completion)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
add_custom_target(deb
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -B ${CMAKE_BINARY_DIR}
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "The Debian package qvrstuff_${PROJECT_VERSION}_amd64.deb"
  VERBATIM)
add_dependencies(deb qvr qvr_docs_files qvr_package_changelog)
if(TARGET qvrstuff)
  add_dependencies(deb qvrstuff)
endif()

# The pages and the completion as a person meets them; and, where the window is built and the
# programs are the ones a person would install (not a sanitizer's), the Debian package.
if(QVR_BUILD_TESTS)
  add_test(NAME qvr_docs_complete
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tests/packaging/docs_test.sh ${QVR_DOCS_DIR} $<TARGET_FILE:qvr>)
  # The guide the Windows packages ship is the one made here.
  add_test(NAME qvr_windows_guide_current
           COMMAND bash -c "cmp \"$0\" \"$1\" || { echo \"$1 is not the guide made from the button list and the command table: cmake --build build --target readme\"; exit 1; }"
                   ${QVR_DOCS_DIR}/windows/readme.txt ${QVR_WINDOWS_GUIDE})
  if(TARGET qvrstuff AND NOT QVR_SANITIZE)
    add_test(NAME qvr_debian_package
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/../tests/packaging/deb_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
  endif()
endif()
