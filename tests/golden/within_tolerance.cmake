# Writes the golden table with this build's golden_tool (through the
# emulator of a cross build) and compares it with the committed one:
# identical result codes, every value within TOLERANCE relative. The
# comparison's table of differences is printed whether it passes or not.
execute_process(COMMAND ${EMULATOR} ${TOOL} --write ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "golden_tool --write ${OUT} failed: ${rc}")
endif()
execute_process(COMMAND ${EMULATOR} ${COMPARE} ${TABLE} ${OUT} ${TOLERANCE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE errors)
file(WRITE ${OUT}.comparison "${report}${errors}")
message("${report}${errors}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the golden table of this build is not within ${TOLERANCE} of ${TABLE}")
endif()
