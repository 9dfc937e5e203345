# Install rules: the public header, the shared and static libraries, the
# CMake package (find_package(wetgas) -> wetgas::wetgas, wetgas::wetgas_static),
# the pkg-config file, the wetgas command, the Python package, the docs; then
# the packages CPack makes of them (cmake/packaging.cmake).
#
# Layout under the prefix (GNUInstallDirs):
#   include/wetgas.h, include/wetgas.hpp (the C++ interface, header only)
#   <libdir>/libwetgas.so.<version>, .so.<major>, .so; <libdir>/libwetgas_static.a
#   <libdir>/cmake/wetgas/          wetgasConfig.cmake and the exported targets
#   <libdir>/pkgconfig/wetgas.pc
#   bin/wetgas                      the command (when it is built)
#   lib/python3/dist-packages/wetgas   the Python package, with its own copy of
#                                   the shared library (Debian's directory for
#                                   packages of every Python 3 version)
#   share/doc/wetgas/               README, CHANGELOG and the docs
# On Windows: bin/wetgas.dll, lib/libwetgas.dll.a and lib/wetgas.lib (import
# libraries for MinGW and MSVC), include/wetgas.h, vba/wetgas.bas and
# vba/wetgas-examples.xlsm, dotnet/Wetgas.cs (the C# binding), docs/.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(WETGAS_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/wetgas CACHE STRING
    "Directory (relative to the prefix) of the installed CMake package")
if(WIN32)
  set(WETGAS_INSTALL_DOCDIR docs)
else()
  set(WETGAS_INSTALL_DOCDIR ${CMAKE_INSTALL_DOCDIR})
endif()

install(FILES ${PROJECT_SOURCE_DIR}/include/wetgas.h ${PROJECT_SOURCE_DIR}/include/wetgas.hpp
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)

install(TARGETS wetgas EXPORT wetgasTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime
          NAMELINK_COMPONENT development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
install(TARGETS wetgas_static EXPORT wetgasTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)

install(EXPORT wetgasTargets NAMESPACE wetgas::
        DESTINATION ${WETGAS_INSTALL_CMAKEDIR} COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/wetgasConfig.cmake.in
  ${PROJECT_BINARY_DIR}/wetgasConfig.cmake
  INSTALL_DESTINATION ${WETGAS_INSTALL_CMAKEDIR})
# 0.x releases may change the interface from one minor version to the next.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(_wetgas_compat SameMinorVersion)
else()
  set(_wetgas_compat SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/wetgasConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY ${_wetgas_compat})
install(FILES ${PROJECT_BINARY_DIR}/wetgasConfig.cmake ${PROJECT_BINARY_DIR}/wetgasConfigVersion.cmake
        DESTINATION ${WETGAS_INSTALL_CMAKEDIR} COMPONENT development)

# pkg-config: paths relative to the file's own directory, so that the
# installed tree may be moved (cmake --install --prefix, dpkg -x).
if(IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}")
  message(FATAL_ERROR "the pkg-config file needs a CMAKE_INSTALL_LIBDIR relative to the prefix")
endif()
file(RELATIVE_PATH _wetgas_pc_to_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" _wetgas_pc_to_prefix "${_wetgas_pc_to_prefix}")
set(WETGAS_PC_PREFIX "\${pcfiledir}/${_wetgas_pc_to_prefix}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/wetgas.pc.in ${PROJECT_BINARY_DIR}/wetgas.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/wetgas.pc
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

if(TARGET wetgas_cli)
  install(TARGETS wetgas_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
endif()

# Windows: the MSVC import library made from the .def file, and the VBA module.
if(WIN32)
  if(WETGAS_DLLTOOL)
    install(FILES $<TARGET_FILE_DIR:wetgas>/wetgas.lib
            DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development)
  endif()
  install(FILES ${PROJECT_SOURCE_DIR}/windows/wetgas.bas DESTINATION vba COMPONENT runtime)
  # The C# binding, one file that a .NET project adds (docs/dotnet.md).
  install(FILES ${PROJECT_SOURCE_DIR}/dotnet/Wetgas.cs DESTINATION dotnet COMPONENT development)
  # The example workbook with the module in it, written by Python alone.
  find_package(Python3 COMPONENTS Interpreter REQUIRED)
  set(_wetgas_xlsm ${PROJECT_BINARY_DIR}/wetgas-examples.xlsm)
  add_custom_command(OUTPUT ${_wetgas_xlsm}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/windows/gen_xlsm.py ${_wetgas_xlsm}
            ${PROJECT_SOURCE_DIR}/windows/wetgas.bas
    DEPENDS ${PROJECT_SOURCE_DIR}/windows/gen_xlsm.py ${PROJECT_SOURCE_DIR}/windows/gen_workbook.py
            ${PROJECT_SOURCE_DIR}/windows/wetgas.bas
    COMMENT "Writing wetgas-examples.xlsm" VERBATIM)
  add_custom_target(wetgas_xlsm ALL DEPENDS ${_wetgas_xlsm})
  install(FILES ${_wetgas_xlsm} DESTINATION vba COMPONENT runtime)
endif()

file(GLOB _wetgas_docs ${PROJECT_SOURCE_DIR}/docs/*.md)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${_wetgas_docs}
        DESTINATION ${WETGAS_INSTALL_DOCDIR} COMPONENT runtime)

include(${CMAKE_CURRENT_LIST_DIR}/packaging.cmake)
