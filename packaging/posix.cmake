# The program lives in a private folder with its own notepad and wgnuplot: the
# names belong to other packages, so they must not reach bin/. The launcher in
# bin/ puts them first on PATH for the commands the program starts.
set(private_dir ${CMAKE_INSTALL_LIBEXECDIR}/burgers)
install(TARGETS burgers RUNTIME DESTINATION ${private_dir})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/notepad ${PROJECT_SOURCE_DIR}/tools/wgnuplot
  DESTINATION ${private_dir}/commands)

# The launcher finds the private folder from where it is itself, so that the
# tree can be installed under any prefix, or staged, and still work.
file(RELATIVE_PATH BURGERS_PRIVATE_FROM_BIN
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBEXECDIR}/burgers)
set(BURGERS_COPYRIGHT_FILE ${CMAKE_INSTALL_FULL_DOCDIR}/copyright)
configure_file(launcher.in launcher/burgers @ONLY)
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/launcher/burgers DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# The manual pages name the installed folders, so they are configured first.
set(BURGERS_COMMAND_DIR ${CMAKE_INSTALL_FULL_LIBEXECDIR}/burgers/commands)
set(BURGERS_EXAMPLE_DIR ${CMAKE_INSTALL_FULL_DOCDIR}/examples)
foreach(language en pt)
  configure_file(man/burgers.${language}.1.in man/${language}/burgers.1 @ONLY)
endforeach()

# The changelog's newest entry is the version being built.
file(STRINGS changelog newest_entry LIMIT_COUNT 1)
if(NOT newest_entry MATCHES "^burgers \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: the newest entry, \"${newest_entry}\", "
    "is not version ${PROJECT_VERSION} of the project")
endif()
configure_file(changelog changelog COPYONLY)

# Compressed the way man and lintian expect: the best compression, and no
# name or time in the header, so that the same sources give the same bytes.
set(compressed)
foreach(file man/en/burgers.1 man/pt/burgers.1 changelog)
  set(file ${CMAKE_CURRENT_BINARY_DIR}/${file})
  add_custom_command(OUTPUT ${file}.gz COMMAND gzip -9nkf ${file} DEPENDS ${file})
  list(APPEND compressed ${file}.gz)
endforeach()
add_custom_target(compressed_documents ALL DEPENDS ${compressed})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/en/burgers.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/pt/burgers.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/pt/man1)
install(FILES copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# notepad falls back on sensible-editor.
set(CPACK_DEBIAN_PACKAGE_DEPENDS sensible-utils)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS gnuplot)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# CPack names this machine's architecture; a cross-build's package is for the
# processor it was built for.
if(CMAKE_CROSSCOMPILING)
  execute_process(COMMAND dpkg-architecture -t ${CMAKE_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET COMMAND_ERROR_IS_FATAL ANY)
endif()
