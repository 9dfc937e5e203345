# Windows settings of the build: wetgas.dll with its module-definition file,
# the GCC runtime linked in statically, the import libraries, and the tests
# that load the DLL through the Windows loader.

# wetgas.dll, not libwetgas.dll: the name every host's declarations use.
# The linker's import library for MinGW keeps the usual libwetgas.dll.a.
set_target_properties(wetgas PROPERTIES PREFIX "" OUTPUT_NAME wetgas)
set(WETGAS_DEF_FILE ${CMAKE_CURRENT_LIST_DIR}/wetgas.def)
target_sources(wetgas PRIVATE ${WETGAS_DEF_FILE})
set_property(TARGET wetgas APPEND PROPERTY LINK_DEPENDS ${WETGAS_DEF_FILE})

# The version resource, from the project version.
enable_language(RC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.rc.in ${CMAKE_BINARY_DIR}/wetgas_version.rc @ONLY)
target_sources(wetgas PRIVATE ${CMAKE_BINARY_DIR}/wetgas_version.rc)

if(MINGW)
  # One file to copy: libgcc, libstdc++ and winpthreads are linked in, so
  # the DLL imports from Windows system DLLs only. The .def file decides
  # the exports; nothing is exported automatically.
  target_link_options(wetgas PRIVATE -static -Wl,--exclude-all-symbols)
  # Executables built after this point (tests, examples) likewise run
  # without the MinGW runtime DLLs on the path.
  add_link_options(-static)

  # An import library with the name MSVC's linker expects, made from the
  # same .def file.
  if(WETGAS_DLLTOOL)
    add_custom_command(TARGET wetgas POST_BUILD
      COMMAND ${WETGAS_DLLTOOL} --input-def ${WETGAS_DEF_FILE} --dllname wetgas.dll
              --output-lib $<TARGET_FILE_DIR:wetgas>/wetgas.lib
      VERBATIM)
  endif()
endif()

if(WETGAS_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/tests/tests.cmake)
endif()
