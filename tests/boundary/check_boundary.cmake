# Builds the interface probe, which must compile, and each private-header
# probe (target:header), which must fail to compile because the header is not
# found. Then looks for application files that reach into platform/ by path.
# cmake -DBUILD=.. -DPROBES=.. -DSOURCES=.. -P check_boundary.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target boundary_probe_interface
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the interface headers do not compile as program code:\n${output}")
endif()

foreach(probe ${PROBES})
  string(REPLACE ":" ";" parts ${probe})
  list(GET parts 0 target)
  list(GET parts 1 header)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target ${target}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(result EQUAL 0)
    message(FATAL_ERROR "program code can include the private header ${header}")
  endif()
  string(REPLACE "." "\\." escaped ${header})
  # GCC: "fatal error: canvas.h: No such file or directory"; Clang: "'canvas.h' file not found".
  if(NOT output MATCHES "${escaped}: No such file or directory" AND NOT output MATCHES "'${escaped}' file not found")
    message(FATAL_ERROR "the probe for ${header} failed for another reason:\n${output}")
  endif()
endforeach()

# A relative path would get past the include path: the program names none.
file(GLOB_RECURSE program_files ${SOURCES}/*.cpp ${SOURCES}/*.h)
list(FILTER program_files EXCLUDE REGEX "^${SOURCES}/(platform|harness|tests|tools|bench|build[^/]*)/")
foreach(file ${program_files})
  file(STRINGS ${file} reaching REGEX "#include \"[^\"]*platform/")
  if(reaching)
    message(FATAL_ERROR "${file} includes a platform file by path: ${reaching}")
  endif()
endforeach()
message(STATUS "program code sees only platform/include")
