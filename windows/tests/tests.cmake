# Tests of wetgas.dll itself, as Windows programs use it. Under a cross
# build they run through the emulator (Wine) that the toolchain names.

if(NOT TARGET GTest::gtest)
  find_package(GTest REQUIRED)
endif()

# The DLL loaded with LoadLibrary and called through GetProcAddress; built
# next to wetgas.dll so that the loader finds it there.
add_executable(wetgas_dll_test ${CMAKE_CURRENT_LIST_DIR}/dll_test.cpp)
target_include_directories(wetgas_dll_test PRIVATE ${PROJECT_SOURCE_DIR}/include
                                                   ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(wetgas_dll_test PRIVATE wetgas_options GTest::gtest GTest::gtest_main version)
target_compile_definitions(wetgas_dll_test PRIVATE
  WETGAS_EXPECTED_VERSION="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0"
  WETGAS_VBA_MODULE="${PROJECT_SOURCE_DIR}/windows/wetgas.bas")
add_dependencies(wetgas_dll_test wetgas)
add_test(NAME windows_dll COMMAND wetgas_dll_test)
set_tests_properties(windows_dll PROPERTIES LABELS windows)

# Loading, use from host threads and unloading, several times over.
add_executable(wetgas_unload_test ${CMAKE_CURRENT_LIST_DIR}/unload_test.cpp)
target_include_directories(wetgas_unload_test PRIVATE ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(wetgas_unload_test PRIVATE wetgas_options)
add_dependencies(wetgas_unload_test wetgas)
add_test(NAME windows_dll_unload COMMAND wetgas_unload_test)
set_tests_properties(windows_dll_unload PROPERTIES LABELS windows TIMEOUT 60)

# The table of calls compared with the Linux build; linked through the
# import library that dlltool makes from the .def file, as an MSVC program
# would link.
add_executable(wetgas_agreement ${CMAKE_CURRENT_LIST_DIR}/agreement.c)
target_include_directories(wetgas_agreement PRIVATE ${PROJECT_SOURCE_DIR}/include)
target_link_libraries(wetgas_agreement PRIVATE wetgas_options)
if(MINGW AND WETGAS_DLLTOOL)
  target_link_libraries(wetgas_agreement PRIVATE $<TARGET_FILE_DIR:wetgas>/wetgas.lib)
  add_dependencies(wetgas_agreement wetgas)
else()
  target_link_libraries(wetgas_agreement PRIVATE wetgas)
endif()
add_test(NAME windows_agreement_runs
         COMMAND wetgas_agreement eval ${PROJECT_SOURCE_DIR}/tests/data/agreement_cases.txt)
set_tests_properties(windows_agreement_runs PROPERTIES LABELS windows)

# Exports and imports as the PE headers state them.
if(CMAKE_OBJDUMP)
  add_test(NAME windows_dll_headers
           COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DDLL=$<TARGET_FILE:wetgas>
                   -DDEF=${WETGAS_DEF_FILE} -P ${CMAKE_CURRENT_LIST_DIR}/check_dll.cmake)
  set_tests_properties(windows_dll_headers PROPERTIES LABELS windows)
endif()

# The example program, linked through the linker's import library
# (libwetgas.dll.a): it must load wetgas.dll and get through its calls.
if(WETGAS_EXAMPLES)
  add_test(NAME windows_example COMMAND wetgas_example)
  set_tests_properties(windows_example PROPERTIES LABELS windows
                       PASS_REGULAR_EXPRESSION "^TDB .*\nRHO ")
endif()
