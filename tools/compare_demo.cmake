# Regenerates the demo's monthly records and its family into WORK and compares
# them byte for byte with the committed ones in EXPECTED; WORK is kept only
# when they differ.
# cmake -DGENERATOR=.. -DBUILDER=.. -DEXPECTED=.. -DWORK=.. -P compare_demo.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${GENERATOR} ${WORK}/monthly.csv RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "make-demo-monthly failed: ${result}")
endif()
execute_process(COMMAND ${BUILDER} ${WORK}/monthly.csv ${WORK}/family RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "torvelin-build failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/monthly.csv ${EXPECTED}/monthly.csv
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "monthly.csv regenerated in ${WORK} differs from ${EXPECTED}/monthly.csv")
endif()
foreach(option RANGE 1 7)
  set(name torvelin.vs${option})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/family/${name} ${EXPECTED}/${name}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name} regenerated in ${WORK}/family differs from ${EXPECTED}/${name}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
message(STATUS "the demo's monthly records and family regenerate byte for byte")
