// The builder's run from monthly text to written files (see family_build.h).
#include "family_build.h"

#include <exception>

#include "family_writer.h"
#include "family_years.h"
#include "monthly_csv.h"

namespace familytools {

std::string monthlyTooLarge(const std::string& source) {
    return "torvelin-build: " + source + " is larger than " + std::to_string(MAX_MONTHLY_BYTES) +
           " bytes, far more than monthly records need; nothing written";
}

int buildFamily(std::string_view text, const std::string& source, const std::filesystem::path& folder, bool force,
                std::ostream& out, std::ostream& err) {
    if (text.size() > MAX_MONTHLY_BYTES) {
        err << monthlyTooLarge(source) << "\n";
        return 1;
    }
    try {
        const Family family = familyYears(parseMonthlyCsv(text, source));
        writeFamily(folder, family, force);
        for (int option = 1; option <= OPTIONS; ++option) {
            const auto& years = family[option - 1];
            out << "wrote " << (folder / familyFileName(option)).string() << ": " << years.size() << " years "
                << years.front().year << "-" << years.back().year << "\n";
        }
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
