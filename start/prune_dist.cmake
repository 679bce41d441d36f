cmake_minimum_required(VERSION 3.25)
# Removes from the diskette's folder (DIST) every file that is not one of
# KEEP (names separated by commas): a program or module renamed or dropped leaves
# no copy of itself behind for a school to copy.
string(REPLACE "," ";" keep "${KEEP}")
file(GLOB present RELATIVE ${DIST} ${DIST}/*)
foreach(name ${present})
  if(NOT name IN_LIST keep)
    file(REMOVE ${DIST}/${name})
  endif()
endforeach()
