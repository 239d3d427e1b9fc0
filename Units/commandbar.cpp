#include "commandbar.h"

#include "graph.h"
#include "highlight.h"
#include "untgraphics.h"

namespace commandbar {

namespace {
constexpr std::int16_t TOP = YCOMM - 4, BOTTOM = YCOMM + 12;
constexpr std::int16_t ITEM_WIDTH = 8 * ITEM_CHARACTERS;  // at text size 2
}  // namespace

void draw(std::int16_t left, std::int16_t right, std::string_view items, std::int16_t highlighted,
          std::string_view caption, std::int16_t captionX, std::string_view hint, std::int16_t hintX) {
    bgi::SetLineStyle(0, 0, 1);
    UNTGRAPHICS::GRETIKET(left, TOP, right, BOTTOM, bgi::Red, bgi::Red);
    UNTGRAPHICS::GRKLEUR(bgi::Yellow);
    bgi::OutTextXY(left, YCOMM, items);
    bgi::OutTextXY(captionX, YCOMM - 18, caption);
    bgi::OutTextXY(hintX, YCOMM + 18, hint);
    drawItemFrame(left, highlighted);
}

void drawItemFrame(std::int16_t left, std::int16_t k) {
    bgi::Rectangle(static_cast<std::int16_t>(ITEM_WIDTH * (k - 1) + left), TOP,
                   static_cast<std::int16_t>(ITEM_WIDTH * k + left - 1), BOTTOM);
}

void tellItem(std::string_view items, std::int16_t k, std::int16_t count, std::int16_t TAAL) {
    std::string_view item = items.substr(static_cast<std::size_t>(ITEM_CHARACTERS * (k - 1)), ITEM_CHARACTERS);
    const std::size_t first = item.find_first_not_of(' ');
    item = first == std::string_view::npos ? std::string_view() : item.substr(first, item.find_last_not_of(' ') - first + 1);
    platform::highlightShown(item, k, count, TAAL);
}

void moveItemFrame(std::int16_t left, std::int16_t from, std::int16_t to) {
    bgi::SetLineStyle(0, 0, 1);
    UNTGRAPHICS::GRKLEUR(bgi::Red);
    drawItemFrame(left, from);
    UNTGRAPHICS::GRKLEUR(bgi::Yellow);
    drawItemFrame(left, to);
}

}  // namespace commandbar
