# The dependencies of a cross build, taken from the host's Debian packages without letting the
# host's include folders in: a library that is headers only has its own folder of headers copied
# into the build folder, with a package of its own there for find_package to find; GoogleTest is
# built from the sources that libgtest-dev ships.

# Copies /usr/include/<folder> (installed by <debian_package>) and makes find_package(<package>)
# give the target <target> over the copy alone.
function(qvr_host_headers package target folder debian_package)
  set(headers /usr/include/${folder})
  if(NOT IS_DIRECTORY ${headers})
    message(FATAL_ERROR "${headers} not found: install ${debian_package}")
  endif()
  set(root ${CMAKE_BINARY_DIR}/host-headers)
  file(COPY ${headers} DESTINATION ${root}/include)
  set(config ${root}/packages/${package})
  # A system include: its warnings are its own.
  file(WRITE ${config}/${package}Config.cmake
       "if(NOT TARGET ${target})\n"
       "  add_library(${target} INTERFACE IMPORTED)\n"
       "  set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${root}/include\n"
       "                        INTERFACE_INCLUDE_DIRECTORIES ${root}/include)\n"
       "endif()\n")
  # Whatever version is asked for: the one the host has installed is the one there is.
  file(WRITE ${config}/${package}ConfigVersion.cmake
       "set(PACKAGE_VERSION_COMPATIBLE TRUE)\nset(PACKAGE_VERSION_EXACT FALSE)\n")
  set(${package}_DIR ${config} CACHE PATH "${package}: the host's headers, copied" FORCE)
endfunction()

# The same for a library that is one header in /usr/include itself, such as xxhash.h: copied
# alone, and given as the target <target>.
function(qvr_host_header_file target header debian_package)
  set(file /usr/include/${header})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} not found: install ${debian_package}")
  endif()
  set(root ${CMAKE_BINARY_DIR}/host-headers/single)
  file(COPY ${file} DESTINATION ${root})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${root}
                        INTERFACE_INCLUDE_DIRECTORIES ${root})
endfunction()

qvr_host_headers(CLI11 CLI11::CLI11 CLI libcli11-dev)
qvr_host_header_file(qvr::xxhash xxhash.h libxxhash-dev)
qvr_host_headers(nlohmann_json nlohmann_json::nlohmann_json nlohmann nlohmann-json3-dev)

# GTest::gtest and GTest::gtest_main from libgtest-dev's sources, built before the project's
# warning options are set, since they are not this project's code.
if(QVR_BUILD_TESTS)
  set(QVR_GOOGLETEST_SOURCES /usr/src/googletest/googletest CACHE PATH "GoogleTest's sources (libgtest-dev)")
  if(NOT EXISTS ${QVR_GOOGLETEST_SOURCES}/CMakeLists.txt)
    message(FATAL_ERROR "GoogleTest sources not found in ${QVR_GOOGLETEST_SOURCES}: install libgtest-dev")
  endif()
  set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${QVR_GOOGLETEST_SOURCES} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  if(NOT TARGET GTest::gtest)  # newer sources name them so themselves
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
