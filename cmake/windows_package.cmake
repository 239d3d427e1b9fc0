# What a Windows user downloads: dist/windows/torvelin.exe (stripped; the
# build folder keeps the one with debug information, for resolving the
# offsets of a run-time error report) and dist/torvelin-windows.zip with the
# program, the data keeper's torvelin-check.exe and torvelin-build.exe, the
# demo family and the monthly records it is built from (monthly.csv), the
# glyphs' font licence and a short README.txt, all in one folder torvelin/,
# so that the program starts on the demo data when opened there.
set(WINDOWS_DIST ${CMAKE_SOURCE_DIR}/dist)
set(WINDOWS_STAGE ${CMAKE_CURRENT_BINARY_DIR}/package/torvelin)
set(DEMO_FILES ${CMAKE_SOURCE_DIR}/data/demo/monthly.csv)
foreach(n RANGE 1 7)
  list(APPEND DEMO_FILES ${CMAKE_SOURCE_DIR}/data/demo/torvelin.vs${n})
endforeach()
find_program(MINGW_STRIP x86_64-w64-mingw32-strip REQUIRED)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package)

add_custom_target(windows-package
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WINDOWS_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WINDOWS_STAGE} ${WINDOWS_DIST}/windows
  COMMAND ${MINGW_STRIP} -o ${WINDOWS_DIST}/windows/torvelin.exe $<TARGET_FILE:torvelin>
  COMMAND ${MINGW_STRIP} -o ${WINDOWS_STAGE}/torvelin-check.exe $<TARGET_FILE:torvelin-check>
  COMMAND ${MINGW_STRIP} -o ${WINDOWS_STAGE}/torvelin-build.exe $<TARGET_FILE:torvelin-build>
  COMMAND ${CMAKE_COMMAND} -E copy ${WINDOWS_DIST}/windows/torvelin.exe ${DEMO_FILES} ${WINDOWS_STAGE}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt ${WINDOWS_STAGE}/README.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/platform/glyph_data.LICENSE ${WINDOWS_STAGE}/FONT-LICENSE.txt
  COMMAND ${CMAKE_COMMAND} -E rm -f ${WINDOWS_DIST}/torvelin-windows.zip
  COMMAND ${CMAKE_COMMAND} -E tar cf ${WINDOWS_DIST}/torvelin-windows.zip --format=zip torvelin
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/package
  DEPENDS torvelin torvelin-check torvelin-build ${DEMO_FILES} ${CMAKE_SOURCE_DIR}/packaging/windows/README.txt
          ${CMAKE_SOURCE_DIR}/platform/glyph_data.LICENSE
  COMMENT "Packing dist/windows/torvelin.exe and dist/torvelin-windows.zip"
  VERBATIM)
