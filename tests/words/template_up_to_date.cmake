# cmake -DBUILT=build/po/quorvik-plus.pot -DKEPT=po/quorvik-plus.pot -P template_up_to_date.cmake
# The template kept in po/ holds every sentence marked in the sources, as the
# build gathers them: a sentence marked, changed or dropped since is found.
file(READ ${BUILT} built)
file(READ ${KEPT} kept)
if(NOT built STREQUAL kept)
  message(FATAL_ERROR "po/quorvik-plus.pot is not the template of the marked sentences: "
                      "cmake --build build --target pot makes it anew")
endif()
