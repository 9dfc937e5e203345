# Packages made by CPack from the install rules of cmake/install.cmake:
#   Linux:   a Debian package (library, header, CMake and pkg-config files,
#            the wetgas command, the Python package, the docs) and a .tar.gz
#            of the same tree;
#   Windows: a zip of the DLL, its import libraries, the header, the VBA
#            module, the C# binding and the docs.
# `cpack` in the build tree (or `cmake --build <tree> --target package`)
# writes them to <tree>/packages.
set(CPACK_PACKAGE_NAME wetgas)
set(CPACK_PACKAGE_VENDOR "wetgas developers")
set(CPACK_PACKAGE_CONTACT "wetgas developers <wetgas@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_STRIP_FILES ON)
# Nothing but what the install rules name: no build tree, no sources.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME win64)
  set(CPACK_PACKAGE_FILE_NAME wetgas-${PROJECT_VERSION}-win64)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION science)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
      "${PROJECT_DESCRIPTION}\n Thermodynamic and transport properties of humid air (dry air and water\n vapour as a real-gas mixture, Hyland and Wexler 1983) from a pair of\n inputs (temperatures, humidities, enthalpy, entropy, volume) in SI or IP\n units: the shared and static C library with its header, CMake and\n pkg-config files, the wetgas command and the Python package.")
  # The run-time dependencies of the library and the command, from their
  # ELF files; the Python package needs numpy.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3, python3-numpy")
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
  set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
endif()

include(CPack)
