# Writes the reference page afresh and compares it with the committed one.
execute_process(COMMAND ${GENERATOR} ${FRESH} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "gen_reference failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${FRESH} RESULT_VARIABLE differs)
if(differs)
  execute_process(COMMAND diff -u ${COMMITTED} ${FRESH})
  message(FATAL_ERROR "docs/reference.md is out of date: the library's tables changed. "
                      "Run `cmake --build <build tree> --target reference_docs` and commit it.")
endif()
