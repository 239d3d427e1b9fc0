# embed_files(OUTPUT FOLDER FILES...): writes OUTPUT, a C++ source that adds
# FILES to the page's file store in FOLDER under their own names, their
# bytes built into the module. Made when CMake runs, again when a file
# changes.
function(embed_files output folder)
  set(source "// Made by cmake/embed_files.cmake from ${folder}'s files.\n#include \"file_store.h\"\n\nnamespace {\n")
  set(adds "")
  set(index 0)
  foreach(file ${ARGN})
    file(READ ${file} bytes HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
    string(REGEX REPLACE "(([^,]*,){24})" "\\1\n" bytes "${bytes}")
    get_filename_component(name ${file} NAME)
    string(APPEND source "const unsigned char file${index}[] = {\n${bytes}};\n")
    string(APPEND adds "    files.addFixedFile(\"${folder}/${name}\", file${index}, sizeof file${index});\n")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND source "\n[[maybe_unused]] const bool added = [] {\n"
         "    platform::files::FileStore& files = platform::files::pageFiles();\n"
         "    files.addFolder(\"${folder}\");\n${adds}    return true;\n}();\n\n}  // namespace\n")
  file(GENERATE OUTPUT ${output} CONTENT "${source}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
endfunction()
