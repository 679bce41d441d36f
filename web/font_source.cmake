# Turns a console font (gzip-compressed PSF) into a C++ source that holds its
# bytes, so that the page draws with the very glyphs of the window.
# cmake -DFONT=file.psf.gz -DSYMBOL=NAME -DOUTPUT=file.cpp -P font_source.cmake
find_program(GZIP gzip REQUIRED)
get_filename_component(directory ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${directory})
execute_process(COMMAND ${GZIP} -dc ${FONT} OUTPUT_FILE ${OUTPUT}.psf RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${FONT} cannot be uncompressed")
endif()
file(READ ${OUTPUT}.psf bytes HEX)
file(REMOVE ${OUTPUT}.psf)
string(LENGTH "${bytes}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "(..)" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n" bytes "${bytes}")
get_filename_component(name ${FONT} NAME)
file(WRITE ${OUTPUT} "// ${name}, made by font_source.cmake: do not edit.
#include \"display/web/web.h\"

const std::uint8_t ${SYMBOL}_DATA[] = {
${bytes}
};
const std::size_t ${SYMBOL}_SIZE = ${size};
")
