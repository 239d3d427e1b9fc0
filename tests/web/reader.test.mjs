// The page for a screen reader, in headless Chromium: the highlight said as
// it moves, in the program's language, which the screen's texts carry as
// their lang; the texts in reading order with a run of marks said once; and
// each chart's numbers as a table, shown and saved as CSV on request, whose
// values this test sums itself from the demo's monthly records.
//   node --test tests/web/reader.test.mjs
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { after, before, describe, test } from 'node:test';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { downloadBy, openRunningPage, pressEach, startBrowser } from './browser.mjs';
import { downs, ENGLISH, rights } from './pictures.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));
const ANSWER_MS = Number(process.env.TORVELIN_WEB_ANSWER_MS ?? 20000);

let session;
let scratch;
before(async () => {
  session = await startBrowser(DIST);
  scratch = await mkdtemp(join(tmpdir(), 'torvelin-reader-'));
});
after(async () => {
  await session?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

const freshPage = (options) => openRunningPage(session, options, ANSWER_MS);
const keys = (page, names) => pressEach(page, names, ANSWER_MS);
const layer = (page) => page.$$eval('#screen-text p', (lines) => lines.map((line) => line.textContent.replace(/\s+/g, ' ')));

describe('the highlight', () => {
  test('each move is said as "item, n of N" in the language chosen, which the texts carry as lang', async () => {
    const { page } = await freshPage();
    try {
      const region = await page.$eval('#highlight', (node) => ({
        live: node.getAttribute('aria-live'), atomic: node.getAttribute('aria-atomic') }));
      assert.deepEqual(region, { live: 'polite', atomic: 'true' });
      const said = () => page.evaluate(() => ({ message: document.getElementById('highlight').textContent,
        lang: document.getElementById('screen-text').lang, highlightLang: document.getElementById('highlight').lang }));
      const steps = [
        { keys: [], message: 'Nederlands, 1 van 3', lang: 'nl' },
        { keys: ['ArrowRight'], message: 'English, 2 of 3', lang: 'en' },
        { keys: ['ArrowRight'], message: 'Deutsch, 3 von 3', lang: 'de' },
        { keys: ['Enter'], message: 'Schirmpräsentation der Jahressummen, 1 von 9', lang: 'de' },
        // The program's text ends in a blank, which is not said.
        { keys: ['ArrowDown'], message: 'Programm der Beobachtungen, Wendelrum 1941-1998, 2 von 9', lang: 'de' },
        { keys: ['ArrowUp', 'ArrowUp'], message: 'Abstellen, 9 von 9', lang: 'de' },
        { keys: ['ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'Enter'], message: '1Jan, 3 von 12', lang: 'de' },
        { keys: ['ArrowLeft'], message: '1Dez, 2 von 12', lang: 'de' },
      ];
      for (const step of steps) {
        await keys(page, step.keys);
        assert.deepEqual(await said(), { message: step.message, lang: step.lang, highlightLang: step.lang },
          `after ${step.keys.join(' ') || 'the start'}`);
      }
    } finally {
      await page.close();
    }
  });
});

describe('the screen texts', () => {
  test('read top to bottom and left to right, the title first', async () => {
    const { page } = await freshPage();
    try {
      await keys(page, [...ENGLISH, ...downs(4), 'Enter']);
      const lines = await layer(page);
      // The chart's texts at their places: the title at y = 0, the
      // precipitation's caption at 28, "(mm)" at 40, the cover of lysimeter 1
      // at 279, the drain's caption at 314, the bar's caption at 432, its
      // items at 450 and the hint at 468.
      const ordered = ['WENDELRUM: PRECIPITATION AND DRAIN', 'Precipitation', '(mm)', 'bare sand', 'Drain',
        'date year-change', '1nov 1dec 1jan 1feb 1mar 1apr 1may QUIT Ls-1 Ls-2 Ls-3 Ls-4',
        'navigation with arrow-key, confirmation with KEY'];
      assert.equal(lines[0], ordered[0]);
      const places = ordered.map((text) => lines.indexOf(text));
      assert.ok(places.every((place) => place >= 0), `missing: ${ordered.filter((_, i) => places[i] < 0)}\n${lines.join('\n')}`);
      assert.deepEqual(places, [...places].sort((a, b) => a - b), lines.join('\n'));
    } finally {
      await page.close();
    }
  });

  test('say a run of marks once, with the legend that tells what it stands for', async () => {
    const { page } = await freshPage();
    try {
      await keys(page, [...ENGLISH, ...downs(3), 'Enter']);
      const lines = await layer(page);
      assert.equal(lines[0], 'HIGHT AUSTRIAN PINES (LYS-4)');
      assert.deepEqual(lines.filter((line) => line === 'd' || line === '.'), [], 'marks read one by one');
      // Both series have a height in each of the 22 years 1943 .. 1964.
      assert.ok(lines.includes('d = pines outside lys-4 (22×)'), lines.join('\n'));
      assert.ok(lines.includes('. = pines inside lys-4 (22×)'), lines.join('\n'));
      assert.ok(lines.length < 30, `${lines.length} lines`);
    } finally {
      await page.close();
    }
  });
});

// The demo's yearly sums for the years that begin in month `first` (1
// January, 12 December, ...): the year Y runs from that month of Y (of Y - 1
// for November and December) for twelve months. { year: [P, D1..D4] }.
async function yearlySums(first) {
  const lines = (await readFile(join(SOURCE, 'data/demo/monthly.csv'), 'utf8')).trim().split('\n').slice(1);
  const sums = {};
  for (const line of lines) {
    const [year, month, ...values] = line.split(',').map(Number);
    const belongsTo = first > 6 && month >= first ? year + 1 : month >= first || first > 6 ? year : year - 1;
    sums[belongsTo] ??= [0, 0, 0, 0, 0];
    for (let i = 0; i < 5; ++i) sums[belongsTo][i] += values[i];
  }
  return sums;
}

const tableOf = (page) => page.$eval('#chart-numbers', (section) => ({
  shown: !section.hidden && section.getClientRects().length > 0,
  caption: section.querySelector('caption')?.textContent.replace(/\s+/g, ' '),
  lang: section.lang,
  head: Array.from(section.querySelectorAll('thead th'), (cell) => cell.textContent),
  rows: Array.from(section.querySelectorAll('tbody tr'), (row) => Array.from(row.cells, (cell) => cell.textContent)),
}));

describe("each chart's numbers", () => {
  test('chart 5: the open file\'s years with the precipitation and drains it draws, shown on request and saved as CSV',
    async () => {
      const { page } = await freshPage();
      try {
        await keys(page, [...ENGLISH, ...downs(4), 'Enter']);
        assert.equal((await tableOf(page)).shown, false, 'shown before it was asked for');
        await page.click('#numbers');
        const table = await tableOf(page);
        assert.equal(table.shown, true);
        assert.equal(table.caption, 'WENDELRUM: PRECIPITATION AND DRAIN');
        assert.equal(table.lang, 'en');
        assert.deepEqual(table.head, ['Year', 'Precipitation (mm)', 'Drain lysimeter 1 (mm)', 'Drain lysimeter 2 (mm)',
          'Drain lysimeter 3 (mm)', 'Drain lysimeter 4 (mm)']);
        assert.ok(table.rows.length >= 50, `${table.rows.length} rows`);
        // The start-up file's years begin on 1 January.
        const sums = await yearlySums(1);
        assert.deepEqual(sums[1950], [927, 746, 532, 606, 526]);
        for (const row of table.rows) assert.deepEqual(row.map(Number), [Number(row[0]), ...sums[row[0]]], `the row ${row}`);
        assert.equal(table.rows.find((row) => row[0] === '1950')[1], '927');
        assert.equal(await page.evaluate(() => document.activeElement?.closest('#chart-numbers') !== null), true,
          'the table does not have the focus');

        const name = await downloadBy(session, page, '#save-numbers', join(scratch, 'chart-5'));
        const saved = await readFile(join(scratch, 'chart-5', name), 'utf8');
        assert.match(name, /\.csv$/);
        // UTF-8 with a byte-order mark, as spreadsheets want it.
        assert.equal(saved[0], '\uFEFF');
        const csv = saved.slice(1).split('\r\n');
        assert.equal(csv[0], 'Year,Precipitation (mm),Drain lysimeter 1 (mm),Drain lysimeter 2 (mm),'
          + 'Drain lysimeter 3 (mm),Drain lysimeter 4 (mm)');
        assert.ok(csv.includes('1950,927,746,532,606,526'), csv.slice(0, 12).join('\n'));
        assert.equal(csv.filter((line) => /^\d{4},/.test(line)).length, table.rows.length);

        // Escape in the table gives the keys back to the picture; there the
        // file of 1 December (bar item 2) is opened, and the table follows it.
        await page.focus('#chart-numbers');
        await page.keyboard.press('Escape');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
        await keys(page, ['ArrowLeft', 'Enter']);
        const december = await yearlySums(12);
        const rows = (await tableOf(page)).rows;
        assert.deepEqual(rows.find((row) => row[0] === '1950').map(Number), [1950, ...december[1950]]);
      } finally {
        await page.close();
      }
    });

  test('the tree heights and the programme\'s periods in the program\'s language; no table on the menu', async () => {
    const { page } = await freshPage();
    try {
      await keys(page, ['ArrowRight', 'ArrowRight', 'Enter']);
      assert.equal(await page.$eval('#numbers', (button) => button.hidden), true, 'a table for the menu');
      await keys(page, [...downs(2), 'Enter']);
      await page.click('#numbers');
      const trees = await tableOf(page);
      assert.equal(trees.lang, 'de');
      assert.equal(trees.head[0], 'Jahr');
      // 1950 of the deciduous chart: 3.2, 3.4 and 1.4 m outside, 2.3, 2.7 and
      // 0.9 m inside, written as German writes decimals.
      assert.deepEqual(trees.rows.find((row) => row[0] === '1950'), ['1950', '3,2', '3,4', '1,4', '2,3', '2,7', '0,9']);
      assert.equal(trees.rows.length, 22);

      await page.focus('#screen');
      await keys(page, ['Enter', 'ArrowUp', 'Enter']);
      const programme = await tableOf(page);
      assert.equal(programme.shown, true, 'the table stays open from one chart to the next');
      assert.equal(programme.rows.length, 12);
      assert.deepEqual(programme.rows[0], ['Niederschlag und vier Abflusse', '1941', '1998', 'Eingebracht und bearb.']);
      assert.deepEqual(programme.rows[11], ['Verdunst.pfanne bei Lys-4', '1941', '1961', 'Nicht eingebracht']);
    } finally {
      await page.close();
    }
  });
});
