# GoogleTest for a cross build (the Windows DLL, 64-bit ARM Linux): built
# here from the sources Debian ships in /usr/src/googletest (package
# googletest), for the target, and find_package(GTest) pointed at the
# targets made here. The test programs run under the toolchain's emulator
# (Wine, qemu-user), so their test cases are discovered when CTest runs, not
# at build time.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

set(WETGAS_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
if(NOT EXISTS ${WETGAS_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "no GoogleTest sources in ${WETGAS_GOOGLETEST_SOURCE} (Debian package googletest); "
                      "set WETGAS_GOOGLETEST_SOURCE or WETGAS_TESTS=OFF")
endif()
if(NOT TARGET gtest)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${WETGAS_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest)
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/gtest-config.cmake
       "# GoogleTest comes from the source tree of this build.\n")
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/gtest-config-version.cmake
       "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n")
endif()
