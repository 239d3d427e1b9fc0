# Renders the glyph data again from the installed font into WORK and compares
# them byte for byte with the committed file EXPECTED.
# cmake -DGENERATOR=.. -DEXPECTED=.. -DWORK=.. -P compare_glyph_data.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GENERATOR} ${WORK}/glyph_data.cpp RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make-glyph-data failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/glyph_data.cpp ${EXPECTED} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the glyph data rendered in ${WORK} differ from ${EXPECTED}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "the glyph data render byte for byte")
