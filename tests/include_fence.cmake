# Compiles one line, #include "HEADER", with the include folders a target is built with, and
# holds the outcome to EXPECT: FOUND, the header is seen and compiles; NOT_FOUND, the compiler
# says that very header is not found. Any other failure fails the test, so that a header that
# is found but does not compile on its own is never taken for a fence.
# cmake -DCOMPILER=c++ -DFOLDERS=list.txt -DHEADER=gui/main_window.h -DEXPECT=NOT_FOUND
#       -DSCRATCH=FOLDER -P include_fence.cmake
file(STRINGS ${FOLDERS} folders)
set(flags)
foreach(folder IN LISTS folders)
  list(APPEND flags -I${folder})
endforeach()
# The probe is alone in its folder, so that the folder a quoted include looks in first has nothing.
string(MAKE_C_IDENTIFIER ${HEADER} name)
set(probe ${SCRATCH}/${name}/probe.cc)
file(WRITE ${probe} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${probe}
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
# What g++ and clang++ say of a header they cannot find.
string(FIND "${said}" "${probe}:1:10: fatal error: ${HEADER}: No such file or directory" gcc_not_found)
string(FIND "${said}" "${probe}:1:10: fatal error: '${HEADER}' file not found" clang_not_found)
if(EXPECT STREQUAL "NOT_FOUND")
  if(status EQUAL 0)
    message(FATAL_ERROR "${HEADER} is found and compiles: an include that goes the wrong way would build")
  elseif(gcc_not_found EQUAL -1 AND clang_not_found EQUAL -1)
    message(FATAL_ERROR "${HEADER} is found (the compile failed for another reason):\n${said}")
  endif()
  message(STATUS "${HEADER} is not found, as it must not be")
elseif(EXPECT STREQUAL "FOUND")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${HEADER} does not compile with these include folders:\n${said}")
  endif()
  message(STATUS "${HEADER} is found and compiles")
else()
  message(FATAL_ERROR "EXPECT is FOUND or NOT_FOUND, not '${EXPECT}'")
endif()
