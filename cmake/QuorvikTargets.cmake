# What every target of Quorvik Plus has in common.

option(QUORVIK_WERROR "Make compiler warnings errors" OFF)

# The project's warnings on one target; with QUORVIK_WERROR they are errors.
function(quorvik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow $<$<BOOL:${QUORVIK_WERROR}>:-Werror>)
endfunction()

# Every library and program defined in a folder and below it, into RESULT.
function(quorvik_targets_below folder result)
  set(found)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "LIBRARY$|EXECUTABLE" AND NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(below ${folders})
    quorvik_targets_below(${below} more)
    list(APPEND found ${more})
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# The project's warnings on every target defined in a folder and below it.
function(quorvik_warnings_below folder)
  quorvik_targets_below(${folder} targets)
  foreach(target ${targets})
    quorvik_warnings(${target})
  endforeach()
endfunction()

# A library's include path holds its own headers and nothing else: each
# header of FOLDER is linked into an include tree of the library's own as
# PREFIX/NAME.h, so that including a header of another library from it
# (one it does not link) fails to build.
function(quorvik_own_headers target folder prefix)
  file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  set(tree ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree}/${prefix})
  foreach(header ${headers})
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${tree}/${prefix}/${name} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${tree})
  else()
    target_include_directories(${target} PUBLIC ${tree})
  endif()
endfunction()
