# Runs the golden tool twice, the second time evaluating the states in the
# opposite order (so the state cache holds other states at every call), and
# requires the two tables to be identical byte for byte.
foreach(run forward reverse)
  set(args --write ${DIR}/golden_${run}.txt)
  if(run STREQUAL "reverse")
    list(APPEND args --reverse)
  endif()
  execute_process(COMMAND ${TOOL} ${args} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "golden_tool ${args} failed: ${rc}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
                ${DIR}/golden_forward.txt ${DIR}/golden_reverse.txt RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "golden_tool wrote different tables in forward and reverse order")
endif()
