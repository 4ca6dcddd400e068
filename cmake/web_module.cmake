# The program as a WebAssembly module for the browser page and Node: one
# JavaScript file with the module embedded, so that a page opened from
# file:// needs no second fetch. web/runs/run-case.js instantiates it once per run
# and calls burgers_run, or burgers_read_parameters for the fields' values;
# either ends by handing its status to the page.
add_executable(burgers_module driver/main_web.cpp driver/parameters_web.cpp)
target_link_libraries(burgers_module PRIVATE burgers_driver burgers_state burgers_runtime)
set_target_properties(burgers_module PROPERTIES
  OUTPUT_NAME burgers-module
  SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(burgers_module PRIVATE
  -sMODULARIZE=1
  -sEXPORT_NAME=createBurgersModule
  -sSINGLE_FILE=1
  -sENVIRONMENT=web,worker,node
  -sEXPORTED_FUNCTIONS=_burgers_run,_burgers_read_parameters
  -sEXPORTED_RUNTIME_METHODS=FS
  # A small memory to start with keeps the instance of each run cheap; it
  # grows with the arrays, up to what the run-time then takes for the
  # machine's memory. The deepest run needs under 32 KiB of stack (measured
  # with -sSTACK_OVERFLOW_CHECK=2 over tools/test-web).
  -sINITIAL_MEMORY=2MB
  -sTOTAL_STACK=1MB
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=2GB
  # Node: leave the host's own handlers of exits and rejections alone.
  -sNODEJS_CATCH_EXIT=0
  -sNODEJS_CATCH_REJECTION=0
  --pre-js ${CMAKE_CURRENT_LIST_DIR}/web_module_pre.js)
set_property(TARGET burgers_module APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/web_module_pre.js)
