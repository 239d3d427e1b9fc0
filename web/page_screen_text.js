// The program's texts for screen readers: every text the program has drawn
// since that part of the screen was last cleared, in drawing order, in a
// visually hidden live region. The browser backend reports each text with
// its place, its colour and the colour under it: a text drawn again in the
// colour under it is the program erasing it, and is taken out; drawn again
// at its place in another colour (a highlight), it stays where it was.
// Sets window.torvelinScreenText(region), which makes the keeper of one run.
'use strict';

(() => {
  window.torvelinScreenText = (region) => {
    let texts = []; // { x, y, text }
    let shown = '';
    return {
      text(x, y, text, colour, under) {
        const known = texts.findIndex((entry) => entry.x === x && entry.y === y && entry.text === text);
        if (colour === under) {
          if (known >= 0) texts.splice(known, 1);
        } else if (known < 0 && text.trim() !== '') {
          texts.push({ x, y, text });
        }
      },
      cleared(x1, y1, x2, y2) {
        texts = texts.filter((entry) => entry.x < x1 || entry.x > x2 || entry.y < y1 || entry.y > y2);
      },
      // Puts the texts into the region once the screen is shown, so that a
      // screen reader hears each finished screen, not each text drawn.
      show() {
        const lines = texts.map((entry) => entry.text.trim()).join('\n');
        if (lines === shown) return;
        shown = lines;
        region.replaceChildren(...texts.map((entry) => {
          const line = document.createElement('p');
          line.textContent = entry.text.trim();
          return line;
        }));
      },
      forget() {
        texts = [];
        this.show();
      },
    };
  };
})();
