// The screens' text tables, one entry per language: the one rule by which a
// screen picks its language, and the compile-time check that a table's texts
// fit the room the screen gives them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace texttables {

inline constexpr std::int16_t LANGUAGES = 3;  // 1 Dutch, 2 English, 3 German

// The table index of language TAAL. The program only ever passes 1..3; a
// screen called with any other number shows the Dutch texts rather than read
// outside its tables.
constexpr std::size_t languageIndex(std::int16_t TAAL) {
    return TAAL >= 1 && TAAL <= LANGUAGES ? static_cast<std::size_t>(TAAL - 1) : 0;
}

// The entry of `table` (one per language) for language TAAL.
template <typename Table>
constexpr const auto& inLanguage(const Table& table, std::int16_t TAAL) {
    static_assert(sizeof(table) / sizeof(table[0]) == LANGUAGES, "one entry per language");
    return table[languageIndex(TAAL)];
}

// Whether every text in `texts`, a text or an array of them at any depth,
// has at most `capacity` characters.
template <typename Texts>
constexpr bool fitIn(const Texts& texts, std::size_t capacity) {
    if constexpr (std::is_convertible_v<const Texts&, std::string_view>) {
        return std::string_view(texts).size() <= capacity;
    } else {
        for (const auto& entry : texts)
            if (!fitIn(entry, capacity)) return false;
        return true;
    }
}

}  // namespace texttables
