// The year tables of UNTJAAR4 and LAADARRAY, which fills them from the open
// data file: record k is the year 1941 + k, whatever its year column says.
#include <cstdint>
#include <string_view>

#include "untjaar0.h"
#include "untjaar4.h"

namespace UNTJAAR4 {

YearTable<double, 1941, 1998, 9> JAAR{};
YearTable<std::int16_t, 1941, 1998, 5> QUAL{};
YearTable<double, 1940, 1998, 5> CUML{};

namespace {
// The characters of SREC from column `column` (counted from 1) on.
std::string_view recordColumns(int column, int width) {
    return std::string_view(UNTJAAR0::SREC.data(), UNTJAAR0::SREC.size()).substr(column - 1, width);
}
}  // namespace

void LAADARRAY() {
    std::int16_t FC = 0;
    for (int JJ = 1940; JJ <= 1998; ++JJ)
        for (int c = 1; c <= 5; ++c) CUML(JJ, c) = 0.0;
    for (int JJ = 1941; JJ <= 1998; ++JJ)
        for (int c = 1; c <= 5; ++c) QUAL(JJ, c) = 0;

    for (std::int16_t JJ = 1941; JJ <= 1998; ++JJ) {
        UNTJAAR0::readRecord();
        UNTJAAR0::SREC = UNTJAAR0::REC.DATA;
        for (std::int16_t PP = 1; PP <= 5; ++PP) {
            const std::int32_t GG = UNTJAAR0::readNumber(recordColumns(6 * PP + 6, 5), FC);
            JAAR(JJ, PP) = GG;
            QUAL(JJ, PP) = static_cast<std::int16_t>(UNTJAAR0::readNumber(recordColumns(6 * PP + 11, 1), FC));
            CUML(JJ, PP) = JAAR(JJ, PP) + CUML(JJ - 1, PP);
        }
        for (std::int16_t PP = 6; PP <= 9; ++PP) {
            const std::int32_t GG = UNTJAAR0::readNumber(recordColumns(4 * PP + 21, 4), FC);
            JAAR(JJ, PP) = GG / 10.0;
        }
    }

    UNTJAAR0::rewindFile();
}

}  // namespace UNTJAAR4
