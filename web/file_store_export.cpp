// The visitor's files for the module: the page hands each one over into the
// store's folder /user before it runs the program on them, and names the
// folder the program starts in.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "file_store.h"

namespace {
constexpr const char* VISITOR_FOLDER = "/user";
}

// Room for the visitor's file `name` of `size` bytes in /user, which the
// page fills; null when the name is not a plain one, is there already, or
// there is no memory for it.
extern "C" EMSCRIPTEN_KEEPALIVE unsigned char* torvelin_visitor_file(const char* name, std::size_t size) {
    if (std::string_view(name).find('/') != std::string_view::npos) return nullptr;
    platform::files::FileStore& files = platform::files::pageFiles();
    files.addFolder(VISITOR_FOLDER);  // made with the first file; EEXIST after it
    return files.addFile(std::string(VISITOR_FOLDER) + "/" + name, size);
}

// Makes `folder` the current one: 0, or the error as a negative errno.
extern "C" EMSCRIPTEN_KEEPALIVE int torvelin_enter_folder(const char* folder) {
    return platform::files::pageFiles().changeFolder(folder);
}
