// The builder's run from monthly records to written files (see family_build.h).
#include "family_build.h"

#include <exception>

#include "bounded_read.h"
#include "family_writer.h"
#include "family_years.h"
#include "message_text.h"
#include "monthly_csv.h"

namespace familytools {

int buildFamily(const std::filesystem::path& input, const std::string& source, const std::filesystem::path& folder,
                bool force, std::ostream& out, std::ostream& err) {
    const std::string shownSource = escapedName(source);
    const BoundedRead read = input == "-" ? readStandardInputBounded(MAX_MONTHLY_BYTES)
                                          : readFileBounded(input, MAX_MONTHLY_BYTES, false);
    if (read.status == ReadStatus::tooLarge) {
        err << "torvelin-build: " << shownSource << " is larger than " << MAX_MONTHLY_BYTES
            << " bytes, far more than monthly records need: name the CSV file of the monthly records; nothing written\n";
        return 1;
    }
    if (read.status != ReadStatus::ok) {
        err << "torvelin-build: cannot read " << shownSource << ": " << unreadableReason(read) << "; nothing written\n";
        return 1;
    }
    try {
        const std::vector<MonthValues> months = parseMonthlyCsv(read.bytes, shownSource);
        const Family family = familyYears(months);
        requireChartedYears(months);
        writeFamily(folder, family, force);
        for (int option = 1; option <= OPTIONS; ++option) {
            const auto& years = family[option - 1];
            out << "wrote " << escapedName((folder / familyFileName(option)).string()) << ": " << years.size()
                << " years " << years.front().year << "-" << years.back().year << "\n";
        }
    } catch (const CoverageError& error) {
        err << "torvelin-build: " << shownSource << ": " << error.what() << "; nothing written\n";
        return 1;
    } catch (const MixedFamilyError& error) {
        err << "torvelin-build: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        err << "torvelin-build: " << error.what() << "; nothing written\n";
        return 1;
    }
    return 0;
}

}  // namespace familytools
