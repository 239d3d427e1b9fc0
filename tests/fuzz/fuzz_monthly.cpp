// Arbitrary bytes as a keeper's monthly CSV: read, summed into the seven
// families and formatted as records, all in memory. A refusal is a defined
// outcome; anything the sanitizers see is a fault, and so is a refusal whose
// message holds a control byte or grows with the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "family_writer.h"
#include "family_years.h"
#include "monthly_csv.h"

namespace {

// Messages quote at most a cut field or line, so they stay short.
constexpr std::size_t LONGEST_MESSAGE = 1000;

void checkMessage(std::string_view message) {
    if (message.size() > LONGEST_MESSAGE) std::abort();
    for (const char c : message) {
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const auto months = familytools::parseMonthlyCsv(text, "fuzz.csv");
        const familytools::Family family = familytools::familyYears(months);
        familytools::requireChartedYears(months);
        for (int option = 1; option <= familytools::OPTIONS; ++option) {
            for (const familytools::YearValues& year : family[option - 1]) {
                if (familytools::formatRecord(year, option).size() != familytools::RECORD_LENGTH) std::abort();
            }
        }
    } catch (const familytools::CsvError& error) {
        checkMessage(error.what());
    } catch (const familytools::CoverageError& error) {
        checkMessage(error.what());
    } catch (const familytools::WriteError& error) {
        checkMessage(error.what());
    }
    return 0;
}
