# The web edition: each program of the product (the four tutors and ZORUR,
# the start menu) is one WebAssembly module with its wasm inlined in its .js,
# and index.html is the page that runs them. The page's files land in site/ of
# the build directory (build-web/site, see `make web`), apart from CMake's own.

set(QUORVIK_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Where the console fonts are")

# Converted when the build is configured, and again when a font changes.
foreach(font SHORT_CELL:Lat15-VGA8 TALL_CELL:Lat15-VGA14)
  string(REPLACE ":" ";" font ${font})
  list(GET font 0 symbol)
  list(GET font 1 file)
  set(font_file ${QUORVIK_CONSOLE_FONTS}/${file}.psf.gz)
  set(source ${CMAKE_BINARY_DIR}/fonts/${file}.cpp)
  execute_process(COMMAND ${CMAKE_COMMAND} -DFONT=${font_file} -DSYMBOL=${symbol}_FONT -DOUTPUT=${source}
                          -P ${PROJECT_SOURCE_DIR}/web/font_source.cmake
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "The console font ${font_file} is needed (Debian package console-setup-linux)")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${font_file} ${PROJECT_SOURCE_DIR}/web/font_source.cmake)
  target_sources(quorvik_web PRIVATE ${source})
endforeach()

# Exceptions carry the end of input back to the program's entry; Asyncify
# lets the program's blocking reads wait for the page.
target_compile_options(quorvik_core PUBLIC -fexceptions)
add_executable(zorur ${PROJECT_SOURCE_DIR}/start/zorur.cpp ${PROJECT_SOURCE_DIR}/start/product_screen.cpp)
quorvik_own_headers(zorur ${PROJECT_SOURCE_DIR}/start start)
target_link_libraries(zorur PRIVATE quorvik_core quorvik_host quorvik_app quorvik_voice)

set(QUORVIK_WEB_DIR ${CMAKE_BINARY_DIR}/site)
set(web_programs addition subtraction multiplication division zorur)
set(wasm_scripts)
foreach(program ${web_programs})
  set_target_properties(${program} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${QUORVIK_WEB_DIR})
  target_link_options(${program} PRIVATE
    -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH
    -sMODULARIZE -sEXPORT_NAME=QuorvikProgram_${program} -sENVIRONMENT=web
    --pre-js ${PROJECT_SOURCE_DIR}/web/level.pre.js)
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/level.pre.js)
  # The WebAssembly is a file of its own, program.wasm, fetched beside program.js and
  # compiled as it arrives. A page opened from a file cannot fetch it: for that page
  # the same bytes come as a script, program.wasm.js, which no server is asked for.
  add_custom_command(OUTPUT ${QUORVIK_WEB_DIR}/${program}.wasm.js
    COMMAND ${CMAKE_COMMAND} -DWASM=${QUORVIK_WEB_DIR}/${program}.wasm -DPROGRAM=${program}
            -DOUTPUT=${QUORVIK_WEB_DIR}/${program}.wasm.js -P ${PROJECT_SOURCE_DIR}/web/wasm_script.cmake
    DEPENDS ${program} $<TARGET_FILE:${program}> ${PROJECT_SOURCE_DIR}/web/wasm_script.cmake
    VERBATIM)
  list(APPEND wasm_scripts ${QUORVIK_WEB_DIR}/${program}.wasm.js)
endforeach()

# The page, with the programs' key table put in (web/key_table.cmake).
add_custom_command(OUTPUT ${QUORVIK_WEB_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DKEYS=${PROJECT_SOURCE_DIR}/core/key.h -DPAGE=${PROJECT_SOURCE_DIR}/web/index.html
          -DOUTPUT=${QUORVIK_WEB_DIR}/index.html -P ${PROJECT_SOURCE_DIR}/web/key_table.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/core/key.h ${PROJECT_SOURCE_DIR}/web/key_table.cmake
  VERBATIM)
# The page's files of its own: the worksheets it prints, the pupil's records.
set(page_files)
foreach(file print.js print.css records.js)
  add_custom_command(OUTPUT ${QUORVIK_WEB_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${QUORVIK_WEB_DIR}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${file}
    VERBATIM)
  list(APPEND page_files ${QUORVIK_WEB_DIR}/${file})
endforeach()
add_custom_target(page ALL
  DEPENDS ${QUORVIK_WEB_DIR}/index.html ${page_files} ${wasm_scripts}
  COMMENT "The page of the web edition")
add_dependencies(page ${web_programs})
