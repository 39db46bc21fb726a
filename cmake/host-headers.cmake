# The dependencies of a cross build, taken from the host's Debian packages without letting the
# host's include folders in: CLI11 is headers only and is copied into the build folder on its
# own; GoogleTest is built from the sources that libgtest-dev ships.

# CLI11::CLI11 from libcli11-dev.
set(QVR_CLI11_HEADERS /usr/include/CLI CACHE PATH "The host's CLI11 headers (libcli11-dev)")
if(NOT EXISTS ${QVR_CLI11_HEADERS}/CLI.hpp)
  message(FATAL_ERROR "CLI11 headers not found in ${QVR_CLI11_HEADERS}: install libcli11-dev")
endif()
file(COPY ${QVR_CLI11_HEADERS} DESTINATION ${CMAKE_BINARY_DIR}/host-headers)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
# A system include: its warnings are its own.
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/host-headers)

# GTest::gtest and GTest::gtest_main from libgtest-dev's sources, built before the project's
# warning options are set, since they are not this project's code.
if(QVR_BUILD_TESTS)
  set(QVR_GOOGLETEST_SOURCES /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources (libgtest-dev)")
  if(NOT EXISTS ${QVR_GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${QVR_GOOGLETEST_SOURCES}: install libgtest-dev")
  endif()
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${QVR_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  if(NOT TARGET GTest::gtest)  # newer sources name them so themselves
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
