// UNTJAAR0: the shared data file F of the yearly records and its steps.
// A data file holds fixed 61-byte text records, one per year from 1941, with
// no header; the seven files torvelin.vs1 .. torvelin.vs7 hold the years that
// begin on 1 November .. 1 May (year-change options 1 .. 7). Names are looked
// up in the working directory without regard to case; files are opened for
// reading only and never written. Every step is checked at once: a failure
// ends the program with a run-time error (2 no such file, 100 read past the
// end; the other codes are listed in untjaar0.cpp).
// Glossary: JAAR "year", REC record, SREC record as text, FILENAAM "file
// name", SKOP "heading" (caption line), SFOR "format" (column ruler).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace UNTJAAR0 {

inline constexpr std::int16_t RECLEN = 61;

struct RECTYPE {
    std::array<char, RECLEN> DATA{};  // columns 1..61 at DATA[0..60]
};

// The open data file: its descriptor, the name it was assigned, the folder
// entry that name resolved to when it was first opened (empty until then) and
// the year-change option whose file it is.
struct DataFile {
    int descriptor = -1;
    std::array<char, 16> name{};
    std::array<char, 256> entry{};
    std::int16_t option = 0;
};

extern DataFile F;
extern RECTYPE REC;
extern std::array<char, RECLEN> SREC;  // REC as text: column i at SREC[i - 1]

inline constexpr std::string_view FILENAAM = "TORVELIN.VS";
inline constexpr std::string_view SKOP = "TVLs jjjj    Rwen  Drn1  Drn2  Drn3  Drn4    brk eik els den>";
inline constexpr std::string_view SFOR = "    .    1    .    2    .    3    .    4    .    5    .    6>";

// Start-up: assigns F "TORVELIN.VS3" (option 3) and opens it.
void openStartupFile();
// Opens the assigned file again; the next read returns record 0. The entry
// found at the first open is opened again; the name is looked up afresh only
// when that entry has gone.
void rewindFile();
// The year-change options 1..7; a screen draws no stamp for any other.
constexpr bool isYearChangeOption(std::int16_t option) { return option >= 1 && option <= 7; }
// Closes F, assigns it "torvelin.vs" + digit of `option` (1..7) and opens it.
void switchToOption(std::int16_t option);
// Reads the next record into REC.
void readRecord();
// Positions F at record `record` (counted from 0).
void seekRecord(std::int32_t record);
// Whole 61-byte records in F; a trailing partial record does not count.
std::int32_t recordCount();
// Shutdown: closes F.
void closeFile();
// The option whose file F holds (3 after start-up).
std::int16_t activeOption();

// Reads a fixed-width field as a signed whole number: leading blanks and tabs,
// one sign, an optional base mark ($, x, X, 0x, 0X hex; % binary; & octal),
// then digits up to the field's last column. Anything else gives 0 with
// `code` set to the 1-based position of the fault; `code` is 0 on success.
std::int32_t readNumber(std::string_view field, std::int16_t& code);

}  // namespace UNTJAAR0
