// The program's texts for screen readers: every text the program has drawn
// since that part of the screen was last cleared, in drawing order, in a
// visually hidden live region. The browser backend reports each text with
// its place, its colour and the colour under it: a text drawn again in the
// colour under it is the program erasing it, and is taken out, and a text
// drawn next at its place takes its place in the order (a language
// switched keeps the screen's order); drawn again at its place in another
// colour (a highlight), a text stays where it was.
// The keeper of the texts shown in `region`.
export function screenTextOf(region) {
  // { x, y, text }; text is null where an erased text left its place.
  let texts = [];
  let shown = '';
  const at = (x, y, text) => texts.findIndex((entry) => entry.x === x && entry.y === y && entry.text === text);
  return {
    text(x, y, text, colour, under) {
      const known = at(x, y, text);
      if (colour === under) {
        if (known >= 0) texts[known].text = null;
        return;
      }
      if (known >= 0 || text.trim() === '') return;
      // A text drawn where one was erased takes its place in the order.
      const place = at(x, y, null);
      if (place >= 0) texts[place].text = text;
      else texts.push({ x, y, text });
    },
    cleared(x1, y1, x2, y2) {
      texts = texts.filter((entry) => entry.x < x1 || entry.x > x2 || entry.y < y1 || entry.y > y2);
    },
    // Puts the texts into the region once the screen is shown, so that a
    // screen reader hears each finished screen, not each text drawn.
    show() {
      const lines = texts.filter((entry) => entry.text !== null).map((entry) => entry.text.trim());
      if (lines.join('\n') === shown) return;
      shown = lines.join('\n');
      region.replaceChildren(...lines.map((text) => {
        const line = document.createElement('p');
        line.textContent = text;
        return line;
      }));
    },
    forget() {
      texts = [];
      this.show();
    },
  };
}
