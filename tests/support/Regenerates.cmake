# Runs GENERATOR (a Python script) on SOURCE into SCRATCH and fails unless
# the result equals COMMITTED byte for byte.
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${SOURCE} ${SCRATCH} RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
    message(FATAL_ERROR "${COMMITTED} is not what ${GENERATOR} makes of ${SOURCE}: run it again and commit")
endif()
