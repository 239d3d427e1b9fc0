// Arbitrary bytes as the start-up data file: opened, listed by the record
// steps, loaded into the year tables and read field by field. A run-time
// error (too few records) is a defined outcome; anything the sanitizers see
// is a fault.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "runerror.h"
#include "untjaar0.h"
#include "untjaar4.h"

namespace {

struct RunErrorThrown {};
[[noreturn]] void throwRunError(int) { throw RunErrorThrown{}; }

std::filesystem::path scratch;

void removeScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(ignored), ignored);
    std::filesystem::remove_all(scratch, ignored);
}

// A folder of its own under the temporary folder (TMPDIR, else /tmp) for the
// file under test, removed when the fuzzer exits.
void enterScratchFolder() {
    if (!scratch.empty()) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "torvelin-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    scratch = pattern;
    std::atexit(removeScratchFolder);
    std::filesystem::current_path(scratch);
    platform::setRunErrorHandler(throwRunError);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    enterScratchFolder();
    std::FILE* file = std::fopen("torvelin.vs3", "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::size_t width = 1; width <= 6 && width <= size; ++width) {
        std::int16_t code = 0;
        (void)UNTJAAR0::readNumber(bytes.substr(0, width), code);
        (void)UNTJAAR0::readNumber(bytes.substr(size - width), code);
    }

    try {
        UNTJAAR0::openStartupFile();
        const std::int32_t count = UNTJAAR0::recordCount();
        if (count > 0) {
            UNTJAAR0::seekRecord(count - 1);
            UNTJAAR0::readRecord();
            UNTJAAR0::rewindFile();
        }
        UNTJAAR4::LAADARRAY();
    } catch (const RunErrorThrown&) {
    }
    if (UNTJAAR0::F.descriptor >= 0) ::close(UNTJAAR0::F.descriptor);
    UNTJAAR0::F.descriptor = -1;
    return 0;
}
