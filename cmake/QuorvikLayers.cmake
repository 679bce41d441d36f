# The floors of Quorvik Plus: which folders each target's code may include
# from, besides its own. A target sees the headers of those folders and of
# what they build on, never any other: every folder's library exports only
# its own headers (quorvik_own_headers), and the tests try every target
# against every folder with headers (quorvik_layer_checks).
#
# TARGET|ITS FOLDER|THE FOLDERS IT BUILDS ON
# The first target of a folder is its library; the programs' main come after
# it. Only the programs' entries link app/.
set(QUORVIK_LAYERS
  "quorvik_core|core|"
  # One row per operation, which every layer above looks an operation up in:
  # the standard library only.
  "quorvik_operations|operations|"
  # The catalogue of errors and the diagnosis: arithmetic on the operations'
  # rows, and the core's words for the sentences that explain an error.
  "quorvik_diagnosis|diagnosis|core operations"
  "quorvik_host|host|core"
  "quorvik_voice|speech|core"
  "quorvik_picture|display/picture|core"
  "quorvik_terminal|display/terminal|core"
  # The window's loader side loads the window module through the host.
  "quorvik_window_display|display/window|core host"
  # The page is the web edition's host.
  "quorvik_web|display/web|core display/picture host"
  "quorvik_dos|dos|core host"
  # The skills, the levels and the generator of their problems: plain
  # arithmetic on the operations' rows, and the core's words for the skills' names.
  "quorvik_skills|skills|core operations"
  # The pen for paper: cairo and libpaper, nothing of the project's.
  "quorvik_pdf|pdf|"
  "quorvik_app|app|core host speech display/terminal display/window display/web"
  # Pupil records, the store alone: the rows and where they are kept, the
  # stores (the records module's, and quorvik-report's); the core's words,
  # header only, for their reasons.
  "quorvik_records|records|core"
  "quorvik_records_stores|records|core"
  # What is known of a pupil from the store: the problem lists, the answers
  # as the path and the coach read them, the path's history.
  "quorvik_pupil|pupil|core operations skills diagnosis records"
  # The drill shell and its followers, the records' among them.
  "quorvik_shell|shell|core dos speech operations skills diagnosis records pupil"
  # A tutor program's entry: its command line, its records started.
  "quorvik_pupil_records|shell|shell host app records"
  "quorvik_tutor_program|shell|shell app"
  "quorvik_addition|addition|operations shell"
  "quorvik_subtraction|subtraction|operations shell"
  "quorvik_multiplication|multiplication|operations shell"
  "quorvik_division|division|operations shell"
  "addition|addition|addition shell"
  "subtraction|subtraction|subtraction shell"
  "multiplication|multiplication|multiplication shell"
  "division|division|division shell"
  "quorvik_start|start|core operations"
  "zorur|start|start core host app"
  "installer|install|core dos app"
  "quorvik-worksheet|worksheet|host operations pupil shell diagnosis pdf"
  # The report's code, which quorvik-report and the server link (the program
  # is its library's main alone, and shares its row).
  "quorvik_report|report|core host operations diagnosis skills records pupil pdf"
  # The school's server: the store and the report's code, over HTTP
  # (quorvik-server is its main).
  "quorvik_server|server|operations records report"
)

# Splits one row of the table into ROW_TARGET, ROW_FOLDER and ROW_USES.
macro(quorvik_layer_row row)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 ROW_TARGET)
  list(GET fields 1 ROW_FOLDER)
  list(GET fields 2 ROW_USES)
  separate_arguments(ROW_USES UNIX_COMMAND "${ROW_USES}")
endmacro()

# The folders a target reaches through the ones it builds on (their libraries'
# rows), into VARIABLE.
function(quorvik_layer_reach target variable)
  set(reached)
  set(targets ${target})
  while(targets)
    list(POP_FRONT targets current)
    foreach(row ${QUORVIK_LAYERS})
      quorvik_layer_row("${row}")
      if(ROW_TARGET STREQUAL current)
        foreach(folder ${ROW_USES})
          if(NOT folder IN_LIST reached)
            list(APPEND reached ${folder})
            # The folder's library: its first row.
            foreach(library_row ${QUORVIK_LAYERS})
              quorvik_layer_row("${library_row}")
              if(ROW_FOLDER STREQUAL folder)
                list(APPEND targets ${ROW_TARGET})
                break()
              endif()
            endforeach()
          endif()
        endforeach()
        break()
      endif()
    endforeach()
  endwhile()
  set(${variable} ${reached} PARENT_SCOPE)
endfunction()

# One test for every target of the table and every folder with headers: a
# header of a folder that the target builds on compiles with the target's
# include path; one of a folder it does not reach is not found. A folder
# reached only through another is left to that one's tests.
function(quorvik_layer_checks probe)
  foreach(row ${QUORVIK_LAYERS})
    quorvik_layer_row("${row}")
    if(NOT TARGET ${ROW_TARGET})
      continue()
    endif()
    set(target ${ROW_TARGET})
    set(own ${ROW_FOLDER})
    set(uses ${ROW_USES})
    quorvik_layer_reach(${target} reached)
    foreach(other_row ${QUORVIK_LAYERS})
      quorvik_layer_row("${other_row}")
      set(folder ${ROW_FOLDER})
      file(GLOB headers ${PROJECT_SOURCE_DIR}/${folder}/*.h)
      # A folder's first row is its library; one not built here (the page's) is not tried.
      if(NOT headers OR NOT TARGET ${ROW_TARGET} OR folder STREQUAL own OR DEFINED checked_${folder})
        continue()
      endif()
      set(checked_${folder} TRUE)
      list(SORT headers)
      list(GET headers 0 header)
      file(RELATIVE_PATH header ${PROJECT_SOURCE_DIR} ${header})
      if(folder IN_LIST uses)
        set(verdict can)
      elseif(folder IN_LIST reached)
        continue()
      else()
        set(verdict cannot)
      endif()
      string(MAKE_C_IDENTIFIER "layer_${target}_${verdict}_include_${folder}" test_name)
      add_test(NAME ${test_name}
        COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only -DHEADER="${header}"
          "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;-I>" ${probe}
        COMMAND_EXPAND_LISTS)
      if(verdict STREQUAL "cannot")
        # Refused for the right reason: the header is not there to be found.
        set_tests_properties(${test_name} PROPERTIES PASS_REGULAR_EXPRESSION "${header}: No such file")
      endif()
    endforeach()
    foreach(folder_row ${QUORVIK_LAYERS})
      quorvik_layer_row("${folder_row}")
      unset(checked_${ROW_FOLDER})
    endforeach()
  endforeach()
endfunction()
