// The program's texts for screen readers: every text the program has drawn
// since that part of the screen was last cleared, in a visually hidden live
// region, read top to bottom and left to right as on the screen, so that
// the title comes first. The browser backend reports each text with its
// place, its colour and the colour under it: a text drawn again in the
// colour under it is the program erasing it, and is taken out; drawn again
// at its place in another colour (a highlight), it stays as it was.
// A run of marks (one character drawn at many places, as a chart's tree
// heights are) is said once, at the legend line that tells what the mark
// stands for ("d = pines outside lys-4 (22×)"), or at its first mark where
// the screen has no such line; the numbers are in the chart's table.
// The region's lang is the program's language (setLanguage).
const RUN = 3; // marks drawn this often are a run

// The keeper of the texts shown in `region`.
export function screenTextOf(region) {
  // { x, y, text }
  let texts = [];
  let shown = [];
  const at = (x, y, text) => texts.findIndex((entry) => entry.x === x && entry.y === y && entry.text === text);

  // The lines to read: the texts in reading order with each run of marks
  // folded into one line.
  function lines() {
    const ordered = texts.slice().sort((a, b) => a.y - b.y || a.x - b.x).map((entry) => entry.text.trim());
    const counts = new Map();
    for (const text of ordered) if (text.length === 1) counts.set(text, (counts.get(text) ?? 0) + 1);
    const runs = new Map([...counts].filter(([, count]) => count >= RUN));
    const legendOf = (line) => [...runs.keys()].find((mark) => line.length > 1 && line.startsWith(mark)
      && line.slice(1).trimStart().startsWith('='));
    const said = new Set();
    const result = [];
    for (const text of ordered) {
      if (runs.has(text)) {
        // A mark without a legend line is said at its first place.
        if (!said.has(text) && !ordered.some((line) => legendOf(line) === text)) {
          said.add(text);
          result.push(`${text} (${runs.get(text)}×)`);
        }
        continue;
      }
      const mark = legendOf(text);
      result.push(mark === undefined ? text : `${text} (${runs.get(mark)}×)`);
    }
    return result;
  }

  return {
    text(x, y, text, colour, under) {
      const known = at(x, y, text);
      if (colour === under) {
        if (known >= 0) texts.splice(known, 1);
        return;
      }
      if (known < 0 && text.trim() !== '') texts.push({ x, y, text });
    },
    cleared(x1, y1, x2, y2) {
      texts = texts.filter((entry) => entry.x < x1 || entry.x > x2 || entry.y < y1 || entry.y > y2);
    },
    // Puts the texts into the region once the screen is shown, so that a
    // screen reader hears each finished screen, not each text drawn. Lines
    // that stay as they were are left alone, so that a highlight moved over
    // the same texts is not read again with all of them.
    show() {
      const next = lines();
      const nodes = region.children;
      next.forEach((text, i) => {
        if (shown[i] === text) return;
        if (i < nodes.length) {
          nodes[i].textContent = text;
        } else {
          const line = document.createElement('p');
          line.textContent = text;
          region.append(line);
        }
      });
      while (nodes.length > next.length) nodes[nodes.length - 1].remove();
      shown = next;
    },
    // The screen's first line, its title.
    title: () => shown[0] ?? '',
    setLanguage(code) {
      region.lang = code;
    },
    forget() {
      texts = [];
      this.show();
    },
  };
}
