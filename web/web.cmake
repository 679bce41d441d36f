# The web edition: the programs of the product (the four tutors and ZORUR,
# the start menu) in one WebAssembly module, its .js and its .wasm, and
# index.html, the page that runs them. The page's files land in site/ of the
# build directory (build-web/site, see `make web`), apart from CMake's own.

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
add_library(quorvik_start_menu STATIC ${PROJECT_SOURCE_DIR}/start/zorur.cpp ${PROJECT_SOURCE_DIR}/start/product_screen.cpp)
quorvik_own_headers(quorvik_start_menu ${PROJECT_SOURCE_DIR}/start start)
target_link_libraries(quorvik_start_menu PUBLIC quorvik_core quorvik_operations quorvik_host quorvik_app quorvik_voice)

# All five programs, the four tutors and ZORUR, are one module, quorvik.js
# and quorvik.wasm, each run by its name: the page fetches the code they
# share once. The tutors' own programs are the native build's.
foreach(tutor addition subtraction multiplication division)
  set_target_properties(${tutor} PROPERTIES EXCLUDE_FROM_ALL ON)
endforeach()
set(QUORVIK_WEB_DIR ${CMAKE_BINARY_DIR}/site)
add_executable(quorvik ${PROJECT_SOURCE_DIR}/web/quorvik.cpp)
target_link_libraries(quorvik PRIVATE quorvik_addition quorvik_subtraction quorvik_multiplication quorvik_division
  quorvik_pupil_records quorvik_start_menu)
set_target_properties(quorvik PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${QUORVIK_WEB_DIR})
target_link_options(quorvik PRIVATE
  -fexceptions -sASYNCIFY -sDYNAMIC_EXECUTION=0 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH
  -sMODULARIZE -sEXPORT_NAME=QuorvikProgram -sENVIRONMENT=web
  --pre-js ${PROJECT_SOURCE_DIR}/web/level.pre.js
  # Smaller: the link's optimizers for size, the small allocator, the
  # browser's own text decoder, and only the Module fields the page passes in.
  -Oz -flto -sMALLOC=emmalloc -sTEXTDECODER=2
  -sINCOMING_MODULE_JS_API=[thisProgram,instantiateWasm,preRun,print,printErr]
  # Code that is never on the stack while a program waits (the diagnosis, the
  # skills, the voice's sentences, the worksheet's text and its printing, DOS
  # paths, strings, vectors, printf, the runtime's own), left as it is by Asyncify:
  # web/asyncify_check.py proves it from the call graph.
  -sASYNCIFY_REMOVE=@${PROJECT_SOURCE_DIR}/web/asyncify_remove.txt)
set_property(TARGET quorvik APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/level.pre.js
  ${PROJECT_SOURCE_DIR}/web/asyncify_remove.txt)
# The script minified by Closure, from npm (make web installs web/node_modules
# first); the names the page and the programs share are in page.externs.js.
find_program(QUORVIK_CLOSURE_COMPILER google-closure-compiler PATHS ${PROJECT_SOURCE_DIR}/web/node_modules/.bin
             NO_DEFAULT_PATH)
if(QUORVIK_CLOSURE_COMPILER)
  target_link_options(quorvik PRIVATE --closure 1 --closure-args=--externs=${PROJECT_SOURCE_DIR}/web/page.externs.js)
  set_property(TARGET quorvik PROPERTY RULE_LAUNCH_LINK
               "${CMAKE_COMMAND} -E env EM_CLOSURE_COMPILER=${QUORVIK_CLOSURE_COMPILER}")
  set_property(TARGET quorvik APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/page.externs.js)
else()
  message(STATUS "The page's script is left as Emscripten writes it: web/node_modules has no google-closure-compiler")
endif()
# Binaryen once more over the finished WebAssembly, until it shrinks no further.
find_program(QUORVIK_WASM_OPT wasm-opt REQUIRED)
add_custom_command(TARGET quorvik POST_BUILD
  COMMAND ${QUORVIK_WASM_OPT} -Oz --converge --low-memory-unused --zero-filled-memory --mvp-features
          --enable-mutable-globals ${QUORVIK_WEB_DIR}/quorvik.wasm -o ${QUORVIK_WEB_DIR}/quorvik.wasm
  VERBATIM)
# The WebAssembly is a file of its own, quorvik.wasm, fetched beside quorvik.js
# and compiled as it arrives. A page opened from a file cannot fetch it: for
# that page the same bytes come as a script, quorvik.wasm.js, which no server
# is asked for.
add_custom_command(OUTPUT ${QUORVIK_WEB_DIR}/quorvik.wasm.js
  COMMAND ${CMAKE_COMMAND} -DWASM=${QUORVIK_WEB_DIR}/quorvik.wasm
          -DOUTPUT=${QUORVIK_WEB_DIR}/quorvik.wasm.js -P ${PROJECT_SOURCE_DIR}/web/wasm_script.cmake
  DEPENDS quorvik $<TARGET_FILE:quorvik> ${PROJECT_SOURCE_DIR}/web/wasm_script.cmake
  VERBATIM)

# The page and its script, with the programs' key table put in (web/key_table.cmake):
# the script is a file of its own, so that the site's security header allows
# no script but its own files.
add_custom_command(OUTPUT ${QUORVIK_WEB_DIR}/page.js
  COMMAND ${CMAKE_COMMAND} -DKEYS=${PROJECT_SOURCE_DIR}/core/key.h -DPAGE=${PROJECT_SOURCE_DIR}/web/page.js
          -DOUTPUT=${QUORVIK_WEB_DIR}/page.js -P ${PROJECT_SOURCE_DIR}/web/key_table.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/web/page.js ${PROJECT_SOURCE_DIR}/core/key.h ${PROJECT_SOURCE_DIR}/web/key_table.cmake
  VERBATIM)
# The page's words, with the catalogues' sentences of the page put in (web/page_catalogues.mjs).
find_program(QUORVIK_NODE node REQUIRED)
add_custom_command(OUTPUT ${QUORVIK_WEB_DIR}/words.js
  COMMAND ${QUORVIK_NODE} ${PROJECT_SOURCE_DIR}/web/page_catalogues.mjs ${PROJECT_SOURCE_DIR}/web/words.js
          ${QUORVIK_WEB_DIR}/words.js ${QUORVIK_PAGE_IDS} ${QUORVIK_CATALOGUE_FILES}
  DEPENDS ${PROJECT_SOURCE_DIR}/web/words.js ${PROJECT_SOURCE_DIR}/web/page_catalogues.mjs ${QUORVIK_PAGE_IDS}
          ${QUORVIK_CATALOGUE_MOS} words page_words
  VERBATIM)
# The page itself, the worksheets it prints, the pupil's records and the school's sign-in, copied as they are.
set(copied_files)
foreach(file index.html print.js print.css records.js school.js)
  add_custom_command(OUTPUT ${QUORVIK_WEB_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${QUORVIK_WEB_DIR}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${file}
    VERBATIM)
  list(APPEND copied_files ${QUORVIK_WEB_DIR}/${file})
endforeach()
# The teacher's page, which only the school's server serves (as /teacher): not kept offline.
set(teacher_files)
foreach(file teacher.html teacher.js)
  add_custom_command(OUTPUT ${QUORVIK_WEB_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${file} ${QUORVIK_WEB_DIR}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${file}
    VERBATIM)
  list(APPEND teacher_files ${QUORVIK_WEB_DIR}/${file})
endforeach()
# Installable, and kept for a classroom without network: the manifest, the
# product's icon (as drawn, and the PNG sizes browsers ask for), and the
# service worker that keeps every file the page fetches.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(offline_files ${QUORVIK_WEB_DIR}/manifest.webmanifest ${QUORVIK_WEB_DIR}/quorvik-plus.svg)
add_custom_command(OUTPUT ${offline_files}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${QUORVIK_WEB_DIR}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/desktop/quorvik-plus.svg ${QUORVIK_WEB_DIR}/quorvik-plus.svg
  DEPENDS ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest ${PROJECT_SOURCE_DIR}/desktop/quorvik-plus.svg
  VERBATIM)
foreach(size 192 512)
  set(icon ${QUORVIK_WEB_DIR}/quorvik-plus-${size}.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${PROJECT_SOURCE_DIR}/desktop/quorvik-plus.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/desktop/quorvik-plus.svg
    VERBATIM)
  list(APPEND offline_files ${icon})
endforeach()
# What the service worker keeps: the very files it is built after, and the
# programs' module (quorvik.js with its quorvik.wasm).
set(kept_files ${QUORVIK_WEB_DIR}/page.js ${QUORVIK_WEB_DIR}/words.js ${copied_files} ${offline_files})
set(kept)
foreach(file ${kept_files})
  get_filename_component(name ${file} NAME)
  list(APPEND kept ${name})
endforeach()
list(APPEND kept quorvik.js quorvik.wasm)
list(JOIN kept "," kept)
add_custom_command(OUTPUT ${QUORVIK_WEB_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${QUORVIK_WEB_DIR} -DFILES=${kept} -DWORKER=${PROJECT_SOURCE_DIR}/web/service_worker.js
          -DOUTPUT=${QUORVIK_WEB_DIR}/sw.js -P ${PROJECT_SOURCE_DIR}/web/service_worker.cmake
  DEPENDS quorvik $<TARGET_FILE:quorvik> ${kept_files}
          ${PROJECT_SOURCE_DIR}/web/service_worker.js ${PROJECT_SOURCE_DIR}/web/service_worker.cmake
  VERBATIM)
add_custom_target(page ALL
  DEPENDS ${QUORVIK_WEB_DIR}/page.js ${QUORVIK_WEB_DIR}/words.js ${copied_files} ${teacher_files} ${QUORVIK_WEB_DIR}/quorvik.wasm.js ${offline_files}
          ${QUORVIK_WEB_DIR}/sw.js
  COMMENT "The page of the web edition")
add_dependencies(page quorvik)
# Every part compiled for size, and optimized as one at the link: the
# download is what a classroom waits for, and a lesson's steps are little work.
quorvik_targets_below(${PROJECT_SOURCE_DIR} web_targets)
foreach(target ${web_targets})
  target_compile_options(${target} PRIVATE -Oz -flto)
endforeach()
