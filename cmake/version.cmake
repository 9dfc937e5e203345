# The version of the library is set in include/wetgas.h and nowhere else:
# WETGAS_VERSION_MAJOR, _MINOR and _PATCH are read from it here, before
# project(), and CMake reconfigures when the header changes.
set(_wetgas_header ${CMAKE_CURRENT_LIST_DIR}/../include/wetgas.h)
file(STRINGS ${_wetgas_header} _wetgas_version_lines
     REGEX "^#define WETGAS_VERSION_(MAJOR|MINOR|PATCH) +[0-9]+ *$")
foreach(_part MAJOR MINOR PATCH)
  set(_wetgas_${_part} "")
  foreach(_line IN LISTS _wetgas_version_lines)
    if(_line MATCHES "^#define WETGAS_VERSION_${_part} +([0-9]+)")
      set(_wetgas_${_part} ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(_wetgas_${_part} STREQUAL "")
    message(FATAL_ERROR "include/wetgas.h defines no WETGAS_VERSION_${_part}")
  endif()
endforeach()
set(WETGAS_VERSION ${_wetgas_MAJOR}.${_wetgas_MINOR}.${_wetgas_PATCH})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_wetgas_header})
