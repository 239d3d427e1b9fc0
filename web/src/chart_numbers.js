// A chart's numbers as its text alternative: a table in the program's
// language, shown when the visitor asks (the button) and saved as CSV. The
// numbers are the module's own (torvelin_chart_numbers): the values the
// chart on screen was drawn from, read after each picture.
import { download } from './download.js';
import { heading } from './program_language.js';

// The cells of the module's answer: its first line the chart's menu item,
// its second the columns' names, then one line of cells per row.
function parse(answer) {
  const [item, names, ...rows] = answer.replace(/\n$/, '').split('\n');
  return { item: Number(item), names: names.split('\t'), rows: rows.map((row) => row.split('\t')) };
}

const DECIMAL = /^-?\d+\.\d+$/;

// A CSV field, quoted where it holds a comma, a quote or a line break.
const field = (text) => (/[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text);

// The table in `section` (its caption, head and body), opened by `button`
// and saved by `saveButton`; `back()` gives the keyboard back to the picture,
// `setShown(element, shown)` shows or hides a line of the page.
export function chartNumbersOf({ button, section, saveButton, back, setShown }) {
  const table = section.querySelector('table');
  let answer = '';
  let shown = null; // { item, names, rows, code, title }
  // Asked for by the visitor: shown on every chart until asked away.
  let wanted = false;

  function render() {
    const { names, rows, code, title } = shown;
    const decimalComma = code !== 'en';
    const cell = (tag, text) => {
      const node = document.createElement(tag);
      node.textContent = decimalComma && DECIMAL.test(text) ? text.replace('.', ',') : text;
      return node;
    };
    const caption = document.createElement('caption');
    caption.id = 'chart-numbers-title';
    caption.textContent = title;
    const head = document.createElement('thead');
    head.append(document.createElement('tr'));
    head.rows[0].append(...names.map((name) => {
      const th = cell('th', heading(code, name));
      th.scope = 'col';
      return th;
    }));
    const body = document.createElement('tbody');
    for (const row of rows) {
      const line = document.createElement('tr');
      line.append(...row.map((text, i) => {
        // The first cell names the row (its year or series).
        if (i > 0) return cell('td', text);
        const th = cell('th', text);
        th.scope = 'row';
        return th;
      }));
      body.append(line);
    }
    table.replaceChildren(caption, head, body);
    section.lang = code;
  }

  function showSection() {
    section.hidden = !(wanted && shown);
    button.setAttribute('aria-expanded', String(wanted));
  }

  button.addEventListener('click', () => {
    wanted = !wanted;
    showSection();
    if (wanted) section.focus();
    else back();
  });
  // Escape in the table gives the keyboard back to the picture.
  section.addEventListener('keydown', (event) => {
    if (event.key === 'Escape') back();
  });

  // The CSV: the headings, then the rows with a decimal point, as
  // spreadsheets in every language read it; a byte-order mark so that they
  // take it as UTF-8.
  saveButton.addEventListener('click', () => {
    const { item, names, rows, code } = shown;
    const lines = [names.map((name) => heading(code, name)), ...rows].map((cells) => cells.map(field).join(','));
    download(new Blob([`\uFEFF${lines.join('\r\n')}\r\n`], { type: 'text/csv' }), `torvelin-chart-${item}.csv`);
  });

  return {
    // The module's answer after a picture, in the program's language `code`,
    // under the screen's title; an empty answer (no chart) hides it all.
    update(next, code, title) {
      setShown(button, next !== '');
      if (next === '') {
        answer = '';
        shown = null;
      } else if (next !== answer || shown.code !== code || shown.title !== title) {
        answer = next;
        shown = { ...parse(next), code, title };
        render();
      }
      showSection();
    },
  };
}
