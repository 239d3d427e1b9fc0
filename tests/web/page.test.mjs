// The browser build in headless Chromium: the page served from 127.0.0.1 as
// built (TORVELIN_WEB_DIST, by default dist/web), its screens compared pixel
// for pixel with the desktop program's reference pictures, a visit through
// every screen to Stop, the run-time error box, the visitor's own files and
// the page's handling of keys.
//   node --test tests/web/page.test.mjs
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { canvasPicture, openPage, openRunningPage, press, pressEach, startBrowser, waitForFirstPicture } from './browser.mjs';
import { familyFile, scratchFamily } from './family.mjs';
import { decodePng } from '../../web/tools/png.mjs';
import { downs, ENGLISH, expectPicture, expectPixels, pixel, rights, SCREEN_KEYS } from './pictures.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));
const SCREENS = join(SOURCE, 'docs/screens');
// A slow (sanitized) build gets more time for each answer.
const ANSWER_MS = Number(process.env.TORVELIN_WEB_ANSWER_MS ?? 20000);

const BLACK = [0, 0, 0], BLUE = [0, 0, 168], YELLOW = [252, 252, 84];

let session;
before(async () => { session = await startBrowser(DIST); });
after(async () => { await session?.close(); });

const freshPage = (options) => openRunningPage(session, options, ANSWER_MS);
const keys = (page, names) => pressEach(page, names, ANSWER_MS);

describe('screens', () => {
  for (const [name, script] of Object.entries(SCREEN_KEYS)) {
    test(`${name} shows as on the desktop, pixel for pixel`, async () => {
      const { page, requests, faults } = await freshPage();
      try {
        await keys(page, script);
        const expected = decodePng(await readFile(join(SCREENS, `${name}.png`)));
        await expectPicture(await canvasPicture(page), expected, name);
        assert.deepEqual(faults, []);
        const foreign = requests.filter((request) => !request.startsWith(`GET ${session.server.url}`));
        assert.deepEqual(foreign, [], 'the page asked for something other than its own files');
      } finally {
        await page.close();
      }
    });
  }
});

// The frame of menu item k: its right edge at x = 517, y = 112 + 16k.
const itemEdge = (item, colour) => [517, 112 + 16 * item, colour];
// Blue on every screen, Black on the menu.
const SCREEN_BACKGROUND = [10, 300];

describe('the page', () => {
  test('is titled, black, scales the canvas by a whole factor with square pixels and has the keyboard', async () => {
    for (const { width, height, factor } of [{ width: 1400, height: 1100, factor: 2 }, { width: 900, height: 700, factor: 1 },
      { width: 2000, height: 1700, factor: 3 }]) {
      const { page } = await freshPage({ width, height });
      try {
        assert.equal(await page.title(), 'Wendelrum data presentation');
        const look = await page.$eval('#screen', (canvas) => ({
          width: canvas.getBoundingClientRect().width,
          height: canvas.getBoundingClientRect().height,
          rendering: getComputedStyle(canvas).imageRendering,
          background: getComputedStyle(document.body).backgroundColor,
          focused: document.activeElement === canvas,
        }));
        assert.deepEqual(look, { width: 640 * factor, height: 480 * factor, rendering: 'pixelated',
          background: 'rgb(0, 0, 0)', focused: true }, `in a ${width} x ${height} window`);
        // What the window shows: every pixel of the picture as a square of
        // factor x factor equal screen pixels.
        const box = await page.$eval('#screen', (canvas) => {
          const { x, y } = canvas.getBoundingClientRect();
          return { x, y };
        });
        const shown = decodePng(Buffer.from(await page.screenshot({
          clip: { x: box.x, y: box.y, width: 640 * factor, height: 480 * factor } })));
        const reference = decodePng(await readFile(join(SCREENS, 'language-nl.png')));
        const scaled = { width: 640 * factor, height: 480 * factor, rgb: new Uint8Array(640 * 480 * 3 * factor * factor) };
        for (let y = 0; y < scaled.height; ++y)
          for (let x = 0; x < scaled.width; ++x)
            scaled.rgb.set(pixel(reference, Math.floor(x / factor), Math.floor(y / factor)), 3 * (y * scaled.width + x));
        await expectPicture(shown, scaled, `language-nl-shown-at-${factor}`);
      } finally {
        await page.close();
      }
    }
  });

  test('a visit through every screen of the menu ends with Stop and shows exit code 0', async () => {
    const { page, faults } = await freshPage();
    try {
      await keys(page, ['Enter']);
      expectPixels(await canvasPicture(page), [itemEdge(1, YELLOW), [...SCREEN_BACKGROUND, BLACK]], 'the menu');
      // The listing and the yearly charts leave through their bar's STOP
      // item, five steps right of the item framed on entry; the fixed
      // charts on any key.
      const leave = [...rights(5), 'Enter'];
      const ways = [leave, ['Enter'], ['Enter'], ['Enter'], leave, leave, leave, leave];
      for (let item = 1; item <= 8; ++item) {
        if (item > 1) await keys(page, ['ArrowDown']);
        await keys(page, ['Enter']);
        expectPixels(await canvasPicture(page), [[...SCREEN_BACKGROUND, BLUE]], `screen ${item}`);
        await keys(page, ways[item - 1]);
        expectPixels(await canvasPicture(page), [itemEdge(item, YELLOW), [...SCREEN_BACKGROUND, BLACK]],
          `the menu after screen ${item}`);
      }
      await keys(page, ['ArrowDown']);
      expectPixels(await canvasPicture(page), [itemEdge(9, YELLOW), itemEdge(8, BLUE)], 'the menu on Stop');
      await keys(page, ['Enter']);
      assert.equal(await page.evaluate(() => window.torvelinPage.exitCode), 0);
      assert.equal(await page.$eval('#screen', (canvas) => canvas.hidden), true);
      assert.match(await page.$eval('#ended', (line) => line.textContent), /ended with exit code 0\b/);
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });

  const sameYears = (precipitation, drain) => () => ({ precipitation, drains: [drain, drain, drain, drain] });
  const shortFamily = Object.fromEntries([1, 2, 3, 4, 5, 6, 7].map((option) =>
    [`torvelin.vs${option}`, familyFile(option, 10, sameYears(700, 300))]));
  const ERROR_CASES = [
    { name: 'no data files: the start-up file is missing', files: {}, keys: [], code: 2 },
    { name: 'files of 10 records: the first chart reads past the end', files: shortFamily,
      keys: ['Enter', ...downs(4), 'Enter'], code: 100 },
  ];
  for (const c of ERROR_CASES) {
    test(`a run-time error shows the report in the page's box titled Error, then the end with its code: ${c.name}`,
      async () => {
        const { page, faults } = await freshPage();
        const alerts = [];
        page.on('dialog', (dialog) => { alerts.push(dialog.message()); dialog.dismiss(); });
        try {
          const frames = await page.evaluate(() => window.torvelinPage.frames);
          await page.evaluate((files) => window.torvelinPage.runUnchecked(
            Object.entries(files).map(([name, bytes]) => ({ name, bytes }))), c.files);
          if (c.keys.length > 0) await page.waitForFunction((n) => window.torvelinPage.frames > n, {}, frames);
          await keys(page, c.keys);
          await page.waitForSelector('#error-box[open]', { timeout: ANSWER_MS });
          const box = await page.$eval('#error-box', (dialog) => ({
            title: dialog.querySelector('h2').textContent,
            lines: dialog.querySelector('pre').textContent.split('\n'),
          }));
          assert.equal(box.title, 'Error');
          assert.match(box.lines[0], new RegExp(`^Runtime error ${c.code} at \\$[0-9A-F]{8}$`));
          for (const line of box.lines.slice(1)) assert.match(line, /^ {2}\$[0-9A-F]{8}$/);
          assert.equal(await page.$eval('#screen', (canvas) => canvas.hidden), true, 'the screen outlives the error');
          assert.equal(await page.evaluate(() => window.torvelinPage.exitCode), null, 'ended before the box was dismissed');

          await page.keyboard.press('Enter');
          await page.waitForFunction(() => window.torvelinPage.exitCode !== null, { timeout: ANSWER_MS });
          assert.equal(await page.evaluate(() => window.torvelinPage.exitCode), c.code);
          assert.match(await page.$eval('#ended', (line) => line.textContent), new RegExp(`exit code ${c.code}\\b`));
          assert.deepEqual(alerts, []);
          assert.deepEqual(faults, []);

          // A reload starts the program again on the demo family.
          await page.reload();
          await waitForFirstPicture(page, ANSWER_MS);
          await expectPicture(await canvasPicture(page), decodePng(await readFile(join(SCREENS, 'language-nl.png'))),
            'language-nl-after-reload');
        } finally {
          await page.close();
        }
      });
  }

  // round(n / d) for n >= 0, d > 0, an exact half to the even neighbour.
  const roundHalfEven = (n, d) => {
    const q = Math.floor(n / d), twiceRest = 2 * (n % d);
    return twiceRest > d || (twiceRest === d && q % 2 === 1) ? q + 1 : q;
  };
  // An amount of A mm in the precipitation chart lies at 410 - 0.35 A,
  // looked at in column 400; a thin line is one row, a thick one three.
  const amountRow = (mm) => roundHalfEven(41000 - 35 * mm, 100);
  const thinLineAt = (y) => [[400, y - 1, BLUE], [400, y, YELLOW], [400, y + 1, BLUE]];
  const thickLineAt = (y) => [[400, y - 2, BLUE], [400, y - 1, YELLOW], [400, y, YELLOW], [400, y + 1, YELLOW],
    [400, y + 2, BLUE]];
  // Option k's years all hold the precipitation 600 + 25k and the drain 250 + 25k.
  const optionValues = (option) => ({ precipitation: 600 + 25 * option, drains: Array(4).fill(250 + 25 * option) });
  const NAMES = ['torvelin.vs1', 'TORVELIN.VS2', 'Torvelin.Vs3', 'torvelin.VS4', 'TORVELIN.vs5', 'torvelin.vs6',
    'torvelin.vs7'];

  // Chart 5 of the family of optionValues: the start-up file's (option 3)
  // precipitation thin and drain 1 thick.
  async function expectChartOfOwnFamily(page) {
    await keys(page, ['Enter', ...downs(4), 'Enter']);
    const { precipitation, drains } = optionValues(3);
    expectPixels(await canvasPicture(page), [...thinLineAt(amountRow(precipitation)),
      ...thickLineAt(amountRow(drains[0]))], 'chart 5 of the visitor\'s family');
  }

  test("the visitor's own family through the file input: a good one is charted, a short file is refused, a stranger alone opens nothing",
    async () => {
    const good = await scratchFamily(Object.fromEntries(NAMES.map((name, k) =>
      [name, familyFile(k + 1, 58, optionValues)])));
    const bad = await scratchFamily(Object.fromEntries(NAMES.map((name, k) =>
      [name, familyFile(k + 1, k === 3 ? 10 : 58, optionValues)])));
    const stranger = await scratchFamily({ 'notes.txt': 'not data\n' });
    const { page, requests, faults } = await freshPage();
    try {
      const loaded = requests.length;
      const input = await page.$('#files');

      // Nothing to open: a file that is none of the seven is left out.
      await input.uploadFile(stranger.paths[0]);
      await page.waitForFunction(() => document.getElementById('findings').textContent !== '', { timeout: ANSWER_MS });
      assert.equal(await page.$eval('#findings', (box) => box.textContent),
        'notes.txt: left out, not one of torvelin.vs1 .. torvelin.vs7');
      assert.match(await page.$eval('#status', (line) => line.textContent), /^None of your files/);

      // Refused: the checker's finding is shown and the demo family runs on.
      await page.$eval('#findings', (box) => { box.textContent = ''; });
      await input.uploadFile(...bad.paths);
      await page.waitForFunction(() => document.getElementById('findings').textContent !== '', { timeout: ANSWER_MS });
      assert.match(await page.$eval('#status', (line) => line.textContent), /not opened/);
      assert.match(await page.$eval('#findings', (box) => box.textContent),
        /^torvelin\.VS4:-:-: error: 10 records, the listing needs 24 and the charts 58/m);
      await keys(page, ['ArrowRight']);
      await expectPicture(await canvasPicture(page), decodePng(await readFile(join(SCREENS, 'language-en.png'))),
        'demo-after-refusal');

      // Accepted: the program starts again on it; chart 5 shows the
      // start-up file's (option 3) precipitation thin and drain 1 thick.
      const frames = await page.evaluate(() => window.torvelinPage.frames);
      await input.uploadFile(...good.paths);
      await page.waitForFunction((n) => window.torvelinPage.frames > n, { timeout: ANSWER_MS }, frames);
      assert.match(await page.$eval('#status', (line) => line.textContent), /^Showing your files/);
      await expectChartOfOwnFamily(page);
      // Nothing sent anywhere: the only requests are for the page's own
      // files fetched when first needed, the keeper's module (the checker)
      // and the script of the charts' numbers, each once.
      const opened = requests.slice(loaded);
      const pageFile = (request) => request.startsWith(`GET ${session.server.url}`)
        && /\/(torvelin-keeper\.[0-9a-f]{16}\.(js|wasm)|chart_numbers\.[0-9a-f]{16}\.js)$/.test(request);
      assert.deepEqual(opened.filter((request) => !pageFile(request)), [], 'opening files made requests');
      assert.equal(new Set(opened).size, opened.length, opened.join('\n'));
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
      await good.remove();
      await bad.remove();
      await stranger.remove();
    }
  });

  test('a family dropped onto the page opens the same way', async () => {
    const { page, faults } = await freshPage();
    try {
      const frames = await page.evaluate(() => window.torvelinPage.frames);
      const family = Object.fromEntries(NAMES.map((name, k) => [name, familyFile(k + 1, 58, optionValues)]));
      await page.evaluate((files) => {
        const dropped = new DataTransfer();
        for (const [name, text] of Object.entries(files)) dropped.items.add(new File([text], name));
        document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
      }, family);
      await page.waitForFunction((n) => window.torvelinPage.frames > n, { timeout: ANSWER_MS }, frames);
      assert.match(await page.$eval('#status', (line) => line.textContent), /^Showing your files \(7 of 7 files, 0 errors/);
      await expectChartOfOwnFamily(page);
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });

  test("the program's keys do not scroll the page; the browser's own keys stay the browser's", async () => {
    // A page taller than the window, so that it could scroll.
    const { page } = await freshPage({ width: 900, height: 400 });
    try {
      await page.evaluate(() => { document.body.style.paddingBottom = '2000px'; });
      assert.ok(await page.evaluate(() => document.documentElement.scrollHeight > innerHeight), 'the page cannot scroll');
      for (const key of ['ArrowDown', 'PageDown', 'Space', 'End', 'ArrowUp', 'ArrowDown']) {
        await press(page, key);
        assert.equal(await page.evaluate(() => scrollY), 0, `${key} scrolled the page`);
      }
      const prevented = await page.evaluate(() => [
        { key: 'ArrowDown' }, { key: 'F5' }, { key: 'w', ctrlKey: true }, { key: 'r', ctrlKey: true }, { key: 'a' },
      ].map((init) => {
        const event = new KeyboardEvent('keydown', { ...init, cancelable: true, bubbles: true });
        document.getElementById('screen').dispatchEvent(event);
        return [init.ctrlKey ? `Ctrl+${init.key}` : init.key, event.defaultPrevented];
      }));
      assert.deepEqual(prevented, [['ArrowDown', true], ['F5', false], ['Ctrl+w', false], ['Ctrl+r', false], ['a', true]]);
    } finally {
      await page.close();
    }
  });

  test('a key pressed while the program draws is dropped, as on the desktop', async () => {
    const { page } = await freshPage();
    try {
      // Made before the program's next wait begins, handed to the page
      // after it: the page must take it for a key pressed during drawing.
      await page.evaluate(() => {
        window.earlyKey = new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true, cancelable: true });
      });
      await keys(page, ['ArrowRight']);
      await page.evaluate(() => document.getElementById('screen').dispatchEvent(window.earlyKey));
      await keys(page, ['ArrowLeft']);
      await expectPicture(await canvasPicture(page), decodePng(await readFile(join(SCREENS, 'language-nl.png'))),
        'language-nl-after-early-key');
    } finally {
      await page.close();
    }
  });

  test('says plainly that WebAssembly is missing where it is', async () => {
    const { page } = await openPage(session, { beforeLoad: () => { delete globalThis.WebAssembly; } });
    try {
      const shown = await page.evaluate(() => ({
        message: !document.getElementById('no-wasm').hidden,
        text: document.getElementById('no-wasm').textContent,
        canvas: !document.getElementById('screen').hidden,
      }));
      assert.equal(shown.message, true);
      assert.equal(shown.canvas, false);
      assert.match(shown.text, /cannot run WebAssembly/);
    } finally {
      await page.close();
    }
  });
});
