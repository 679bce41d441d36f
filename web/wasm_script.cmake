# cmake -DWASM=quorvik.wasm -DOUTPUT=quorvik.wasm.js -P wasm_script.cmake
# The programs' WebAssembly as a script, for the page opened from a file
# (which may load scripts but fetch nothing): its bytes in base64.
execute_process(COMMAND base64 -w0 ${WASM} OUTPUT_VARIABLE bytes RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 could not read ${WASM}")
endif()
file(WRITE ${OUTPUT} "window.QuorvikWasm = \"${bytes}\";\n")
