# burgers_layer(TARGET FOLDER SOURCE...): the static library of one folder.
# Its headers are seen, as "FOLDER/name.h", only by this library and by the
# targets that link it: the folder gets an include root of its own in the
# build tree, holding nothing but a link to the folder. So a file that
# includes a header of a folder it does not depend on fails to build.
function(burgers_layer target folder)
  add_library(${target} STATIC ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
