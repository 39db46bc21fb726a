# Puts the files of the Windows packages in one folder: both programs, and the user's guide as
# readme.txt, the plain text with Windows line ends that the About page points to.
# cmake -DSTAGE=FOLDER -DREADME=readme.txt -DPROGRAMS="qvr.exe;qvrstuff.exe" -P stage.cmake
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
foreach(program IN LISTS PROGRAMS)
  file(COPY ${program} DESTINATION ${STAGE})
endforeach()
file(READ ${README} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${STAGE}/readme.txt "${text}")
