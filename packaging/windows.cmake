# One folder to unzip: the program, the example cases beside it, a note in
# Portuguese and the licence. What Notepad opens gets CR LF line ends, the
# note Windows-1252.
install(TARGETS burgers RUNTIME DESTINATION .)

configure_file(LEIA-ME.txt LEIA-ME.utf-8.txt @ONLY NEWLINE_STYLE CRLF)
add_custom_command(OUTPUT LEIA-ME.txt
  COMMAND iconv -f UTF-8 -t WINDOWS-1252 -o LEIA-ME.txt LEIA-ME.utf-8.txt
  DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/LEIA-ME.utf-8.txt)
add_custom_target(windows_note ALL DEPENDS LEIA-ME.txt)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LEIA-ME.txt DESTINATION .)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSE.txt DESTINATION .)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION . PATTERN dados.txt EXCLUDE)
file(GLOB parameter_files RELATIVE ${PROJECT_SOURCE_DIR}/examples CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/examples/*/dados.txt)
foreach(file ${parameter_files})
  configure_file(${PROJECT_SOURCE_DIR}/examples/${file} examples/${file} @ONLY NEWLINE_STYLE CRLF)
  get_filename_component(case ${file} DIRECTORY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/examples/${file} DESTINATION ${case})
endforeach()

set(CPACK_GENERATOR ZIP)
