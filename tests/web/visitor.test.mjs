// The page as every visitor meets it, in headless Chromium: the picture's
// fit at phone and desktop sizes and devicePixelRatios, the touch pad, the
// keyboard left to the browser where it is the browser's, the help in the
// browser's language, the failures of a half-served page, the visitor's own
// files, the saved picture and the screen's texts for screen readers.
//   node --test tests/web/visitor.test.mjs
import assert from 'node:assert/strict';
import { cp, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { after, before, describe, test } from 'node:test';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { canvasPicture, openPage, openRunningPage, pressEach, startBrowser, tap, waitForFirstPicture } from './browser.mjs';
import { familyFile, scratchFamily } from './family.mjs';
import { decodePng } from '../../web/tools/png.mjs';
import { downs, ENGLISH, expectPicture, firstDifference, pixel, reference, SCREEN_KEYS } from './pictures.mjs';
import { serveFolder } from '../../web/tools/serve.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));
const ANSWER_MS = Number(process.env.TORVELIN_WEB_ANSWER_MS ?? 20000);
// The module's files in a built folder, plain or with a content hash.
const MODULE_FILE = /^torvelin(\.[0-9a-f]+)?\.(js|wasm|data)$/;

let session;
before(async () => { session = await startBrowser(DIST); });
after(async () => { await session?.close(); });

const freshPage = (options) => openRunningPage(session, options, ANSWER_MS);
const keys = (page, names) => pressEach(page, names, ANSWER_MS);

// The pad's button for each key the reference pictures were taken with.
const PAD = { ArrowLeft: '#pad [data-key="ArrowLeft"]', ArrowUp: '#pad [data-key="ArrowUp"]',
  ArrowDown: '#pad [data-key="ArrowDown"]', ArrowRight: '#pad [data-key="ArrowRight"]', Enter: '#pad [data-key="Enter"]' };
async function taps(page, names) {
  for (const name of names) await tap(page, PAD[name], ANSWER_MS);
}

const PHONE = { width: 390, height: 844, touch: true };

const frames = (page) => page.evaluate(() => window.torvelinPage.frames);
const text = (page, selector) => page.$eval(selector, (node) => node.textContent);
const shown = (page, selector) => page.$eval(selector, (node) => !node.hidden && node.getClientRects().length > 0);

describe('fit', () => {
  // Where the picture is and what room the page leaves it, in CSS pixels.
  const lookAt = (page) => page.evaluate(() => {
    const main = document.querySelector('main');
    const box = document.getElementById('screen').getBoundingClientRect();
    const sharp = document.getElementById('sharp');
    return { box: box.toJSON(), ratio: devicePixelRatio, width: document.documentElement.clientWidth,
      height: innerHeight, others: main.getBoundingClientRect().height - box.height,
      beside: getComputedStyle(main).display === 'grid',
      scroll: { width: document.scrollingElement.scrollWidth, height: document.scrollingElement.scrollHeight },
      sharp: sharp.hidden ? null : sharp.getBoundingClientRect().toJSON(),
      pad: getComputedStyle(document.getElementById('pad')).display };
  });

  // The picture in a room of width x height device pixels: the largest 4:3
  // area, or a whole factor where that gives at least 85 % of it.
  function expectedWidth(width, height) {
    const filled = 4 * Math.floor(Math.min(width / 4, height / 3));
    const factor = Math.min(Math.floor(width / 640), Math.floor(height / 480));
    return factor >= 1 && 640 * factor >= 0.85 * filled ? 640 * factor : filled;
  }

  const WINDOWS = [{ width: 390, height: 844, touch: true }, { width: 844, height: 390, touch: true },
    { width: 360, height: 640, touch: true }, { width: 1366, height: 657, touch: false },
    { width: 1400, height: 1100, touch: false }];
  for (const window of WINDOWS) {
    for (const ratio of [1, 1.25, 1.5, 2, 3]) {
      test(`${window.width} x ${window.height}${window.touch ? ' touch' : ''} at devicePixelRatio ${ratio}:`
        + ' the whole picture fills its room, whole device pixels where they fill 85 %, sharp otherwise', async () => {
        const { page } = await freshPage({ ...window, ratio });
        try {
          const look = await lookAt(page);
          assert.equal(look.ratio, ratio);
          const { box } = look;
          assert.ok(box.left >= 0 && box.top >= 0 && box.right <= look.width && box.bottom <= look.height,
            `the picture ${JSON.stringify(box)} is not all inside the window`);
          // The pad and the page's lines are in the window too.
          assert.ok(look.scroll.width <= look.width && look.scroll.height <= look.height,
            `the page scrolls: ${JSON.stringify(look.scroll)}`);
          if (window.touch) assert.equal(look.pad, 'flex', 'no pad on a touch screen');
          // The layout places boxes in 1/64 CSS pixels.
          const SLACK = ratio / 64;
          const across = box.width * ratio, down = box.height * ratio;
          assert.ok(Math.abs(across * 3 - down * 4) < 4 * SLACK * 640, `not 4:3: ${across} x ${down}`);
          // The room: the window less the page's lines below the picture, or
          // beside it on a phone held sideways.
          const room = look.beside
            ? { width: Infinity, height: (look.height - 16) * ratio }
            : { width: (look.width - 8) * ratio, height: (look.height - look.others) * ratio };
          const expected = look.beside ? Math.min(across, expectedWidth(1e6, Math.floor(room.height)))
            : expectedWidth(Math.floor(room.width), Math.floor(room.height));
          assert.ok(Math.abs(across - expected) <= 4 + SLACK, `${across} device pixels across, not ${expected}`);
          if (look.beside) {
            const filled = 4 * Math.floor(room.height / 3);
            assert.ok(across >= 0.85 * filled, `${across} device pixels across beside the lines, where ${filled} fit`);
          }

          const shot = decodePng(Buffer.from(await page.screenshot({ captureBeyondViewport: false })));
          const left = Math.round(box.left * ratio), top = Math.round(box.top * ratio);
          assert.ok(Math.abs(box.left * ratio - left) < SLACK && Math.abs(box.top * ratio - top) < SLACK,
            `the picture starts between device pixels, at ${box.left * ratio}, ${box.top * ratio}`);
          const expectedPicture = await reference('language-nl');
          const width = Math.round(across), height = Math.round(down);
          const k = width / 640;
          if (Number.isInteger(k) || width < 640) {
            assert.equal(look.sharp, null, 'the sharp canvas shown at a whole factor');
            if (width < 640) return;
            // Each picture pixel a k x k square of its colour.
            const seen = { width, height, rgb: new Uint8Array(width * height * 3) };
            const scaled = { ...seen, rgb: new Uint8Array(seen.rgb.length) };
            for (let y = 0; y < height; ++y) {
              for (let x = 0; x < width; ++x) {
                seen.rgb.set(pixel(shot, left + x, top + y), 3 * (y * width + x));
                scaled.rgb.set(pixel(expectedPicture, Math.floor(x / k), Math.floor(y / k)), 3 * (y * width + x));
              }
            }
            await expectPicture(seen, scaled, `language-nl-${window.width}x${window.height}-at-${ratio}`);
            return;
          }
          // Sharp: the device pixel at the centre of each picture pixel is
          // that pixel's own colour, however its edges blend.
          for (const side of ['left', 'top', 'width', 'height']) {
            assert.ok(Math.abs(look.sharp[side] - box[side]) < SLACK, `the sharp canvas's ${side} is not the picture's`);
          }
          const centres = { width: 640, height: 480, rgb: new Uint8Array(640 * 480 * 3) };
          for (let y = 0; y < 480; ++y) {
            for (let x = 0; x < 640; ++x) {
              const at = pixel(shot, left + Math.floor((x + 0.5) * k), top + Math.floor((y + 0.5) * height / 480));
              centres.rgb.set(at, 3 * (y * 640 + x));
            }
          }
          await expectPicture(centres, expectedPicture, `language-nl-sharp-${window.width}x${window.height}-at-${ratio}`);
        } finally {
          await page.close();
        }
      });
    }
  }

  const widthOf = async (options) => {
    const { page } = await freshPage(options);
    try {
      const { box } = await lookAt(page);
      return { width: box.width, height: box.height, device: box.width * options.ratio };
    } finally {
      await page.close();
    }
  };

  test('a phone: upright the picture is at least 88 % of its width, sideways at least 260 CSS pixels high', async () => {
    assert.ok((await widthOf({ ...PHONE, ratio: 3 })).width >= 0.88 * 390);
    assert.ok((await widthOf({ width: 844, height: 390, touch: true, ratio: 3 })).height >= 260);
  });

  test('zooming in from 110 to 200 % keeps at least 90 % of the device pixels at 100 %', async () => {
    // A window of 1400 x 1100 device pixels, zoomed: fewer CSS pixels at a higher ratio.
    const at100 = (await widthOf({ width: 1400, height: 1100, ratio: 1 })).device;
    assert.equal(at100, 1280, 'whole device pixels at ratio 1');
    for (const zoom of [1.1, 1.25, 1.5, 1.75, 2]) {
      const { device } = await widthOf({ width: Math.round(1400 / zoom), height: Math.round(1100 / zoom), ratio: zoom });
      assert.ok(device >= 0.9 * at100, `${device} device pixels across at ${zoom * 100} %`);
    }
  });

  test('follows a rotation and a change of devicePixelRatio as a page opened at the new size shows it', async () => {
    const { page } = await freshPage({ ...PHONE, ratio: 2 });
    try {
      for (const viewport of [{ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
        { width: 1366, height: 1100, deviceScaleFactor: 2 }, { width: 1100, height: 900, deviceScaleFactor: 1.25 }]) {
        const fresh = await widthOf({ width: viewport.width, height: viewport.height, ratio: viewport.deviceScaleFactor,
          touch: viewport.hasTouch ?? false });
        await page.setViewport(viewport);
        await page.waitForFunction((width) => Math.abs(document.getElementById('screen').getBoundingClientRect().width
          - width) < 0.1, { timeout: ANSWER_MS }, fresh.width);
      }
    } finally {
      await page.close();
    }
  });
});

describe('the pad', () => {
  for (const [name, script] of Object.entries(SCREEN_KEYS)) {
    test(`taps on the pad show ${name} as the keys do`, async () => {
      const { page, faults } = await freshPage({ ...PHONE, ratio: 3 });
      try {
        await taps(page, script);
        await expectPicture(await canvasPicture(page), await reference(name), `${name}-by-pad`);
        assert.deepEqual(faults, []);
      } finally {
        await page.close();
      }
    });
  }

  test('taps lead through every screen of the menu to Stop; a tap on the picture does nothing', async () => {
    const { page } = await freshPage({ ...PHONE, ratio: 3 });
    try {
      const before = await canvasPicture(page);
      const count = await frames(page);
      await page.tap('#screen');
      await new Promise((resolve) => { setTimeout(resolve, 500); });
      assert.equal(await frames(page), count, 'a tap on the picture reached the program');
      assert.equal(firstDifference(await canvasPicture(page), before), null);

      await taps(page, ENGLISH);
      // As the keyboard's visit: the listing and yearly charts left by their
      // bar's STOP item, five steps right; the fixed charts by any key.
      const leave = ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowRight', 'Enter'];
      const ways = [leave, ['Enter'], ['Enter'], ['Enter'], leave, leave, leave, leave];
      for (let item = 1; item <= 8; ++item) {
        if (item > 1) await taps(page, ['ArrowDown']);
        await taps(page, ['Enter', ...ways[item - 1]]);
      }
      await taps(page, ['ArrowDown', 'Enter']);
      assert.equal(await page.evaluate(() => window.torvelinPage.exitCode), 0);
    } finally {
      await page.close();
    }
  });

  test('has named buttons in the order of the page, shown on a narrow screen, not on a wide one with a mouse', async () => {
    const { page } = await freshPage({ width: 600, height: 800 });
    try {
      const names = await page.$$eval('#pad button', (buttons) => buttons.map((button) => button.getAttribute('aria-label')));
      assert.deepEqual(names, ['Left', 'Up', 'Down', 'Right', 'OK (choose)']);
      assert.equal(await shown(page, '#pad'), true);
      await page.setViewport({ width: 1366, height: 900 });
      assert.equal(await shown(page, '#pad'), false);
    } finally {
      await page.close();
    }
  });

  test('a tap made while the program draws is dropped, as a key is', async () => {
    const { page } = await freshPage({ ...PHONE, ratio: 2 });
    try {
      // A click whose time stamp lies before the program's next wait.
      await page.evaluate(() => { window.earlyTap = new MouseEvent('click', { bubbles: true }); });
      await taps(page, ['ArrowRight']);
      await page.$eval(PAD.ArrowRight, (button) => button.dispatchEvent(window.earlyTap));
      await taps(page, ['ArrowLeft']);
      await expectPicture(await canvasPicture(page), await reference('language-nl'), 'language-nl-after-early-tap');
    } finally {
      await page.close();
    }
  });
});

describe('the keyboard', () => {
  test('Tab leaves the picture for "Open data files…" and Shift+Tab comes back; neither reaches the program', async () => {
    const { page } = await freshPage({ width: 1366, height: 657 });
    try {
      const focused = () => page.evaluate(() => document.activeElement.id);
      const ring = () => page.$eval('#stage', (stage) => getComputedStyle(stage).outlineStyle);
      assert.equal(await focused(), 'screen');
      assert.equal(await ring(), 'solid', 'the picture shows no focus ring');
      const count = await frames(page);
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'open');
      assert.equal(await ring(), 'none');
      await page.keyboard.down('Shift');
      await page.keyboard.press('Tab');
      await page.keyboard.up('Shift');
      assert.equal(await focused(), 'screen');
      assert.equal(await frames(page), count);
      await keys(page, ['ArrowRight']);
      await expectPicture(await canvasPicture(page), await reference('language-en'), 'language-en-after-tabs');
    } finally {
      await page.close();
    }
  });

  test("F6, Alt with a letter or an arrow stay the browser's; an AltGr character reaches the program", async () => {
    const { page } = await freshPage();
    try {
      const prevented = await page.evaluate(() => [
        { key: 'F6' }, { key: 'd', altKey: true }, { key: 'f', altKey: true }, { key: 'ArrowLeft', altKey: true },
        { key: 'Tab', shiftKey: true }, { key: 'c', ctrlKey: true }, { key: 'q', ctrlKey: true, altKey: true },
      ].map((init) => {
        const event = new KeyboardEvent('keydown', { ...init, cancelable: true, bubbles: true });
        document.getElementById('screen').dispatchEvent(event);
        return event.defaultPrevented;
      }));
      assert.deepEqual(prevented, [false, false, false, false, false, false, false]);
      assert.equal(await page.evaluate(() => window.torvelinPage.frames), 1, 'a browser key reached the program');
      // AltGr+Q on a German keyboard under Windows: "@" with Ctrl and Alt.
      // Any key but an arrow chooses on the language screen: Dutch.
      const count = await frames(page);
      const altGr = await page.evaluate(() => {
        const event = new KeyboardEvent('keydown', { key: '@', ctrlKey: true, altKey: true, cancelable: true, bubbles: true });
        document.getElementById('screen').dispatchEvent(event);
        return event.defaultPrevented;
      });
      assert.equal(altGr, true);
      await page.waitForFunction((n) => window.torvelinPage.frames > n, { timeout: ANSWER_MS }, count);
      const byEnter = await freshPage();
      try {
        await keys(byEnter.page, ['Enter']);
        await expectPicture(await canvasPicture(page), await canvasPicture(byEnter.page), 'menu-nl-by-altgr');
      } finally {
        await byEnter.page.close();
      }
    } finally {
      await page.close();
    }
  });

  test('a cancelled file dialog gives the keyboard back to the program', async () => {
    const { page } = await freshPage();
    try {
      const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#open')]);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'open');
      await chooser.cancel();
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
      await keys(page, ['ArrowRight']);
      await expectPicture(await canvasPicture(page), await reference('language-en'), 'language-en-after-cancel');
    } finally {
      await page.close();
    }
  });
});

describe('help', () => {
  const HELP = [
    { lang: 'de', help: /^← ↑ ↓ → \(oder die Tasten darunter\) bewegen die Markierung, jede andere Taste \(oder OK\) wählt/,
      note: /Demofamilie ist simuliert/, open: 'Datendateien öffnen…', fullScreen: 'Vollbild' },
    { lang: 'nl', help: /^← ↑ ↓ → \(of de knoppen\) verplaatsen de markering, elke andere toets \(of OK\) kiest/,
      note: /demofamilie is gesimuleerd/, open: 'Gegevensbestanden openen…', fullScreen: 'Volledig scherm' },
    { lang: 'fr', expected: 'en', help: /^← ↑ ↓ → \(or the pad\) move the highlight, any other key \(or OK\) chooses/,
      note: /demo family is simulated/, open: 'Open data files…', fullScreen: 'Full screen' },
  ];
  for (const c of HELP) {
    test(`under --lang=${c.lang} the page speaks ${c.expected ?? c.lang}; the program's screen stays as it is`, async () => {
      // Headless Chromium takes the languages it reports to the page from
      // --accept-lang; --lang sets its own.
      const own = await startBrowser(DIST, { args: [`--lang=${c.lang}`, `--accept-lang=${c.lang}`] });
      try {
        const { page } = await openPage(own);
        await waitForFirstPicture(page, ANSWER_MS);
        assert.equal(await page.evaluate(() => document.documentElement.lang), c.expected ?? c.lang);
        assert.match(await text(page, '#help'), c.help);
        assert.match(await text(page, '#help'), c.note);
        assert.equal(await text(page, '#open'), c.open);
        assert.equal(await text(page, '#full-screen'), c.fullScreen);
        await expectPicture(await canvasPicture(page), await reference('language-nl'), `language-nl-under-${c.lang}`);
      } finally {
        await own.close();
      }
    });
  }
});

describe('failures', () => {
  // A copy of the built page in a scratch folder, with `change` made to the
  // module file of `kind` (and its precompressed copies removed).
  async function brokenCopy(kind, change) {
    const folder = await mkdtemp(join(tmpdir(), 'torvelin-web-'));
    try {
      await cp(DIST, folder, { recursive: true });
      const names = await readdir(folder);
      const name = names.find((file) => MODULE_FILE.exec(file)?.[2] === kind);
      assert.ok(name, `no torvelin.${kind} in ${DIST}`);
      for (const copy of names.filter((file) => file.startsWith(`${name}.`))) await rm(join(folder, copy));
      await change(join(folder, name));
      return folder;
    } catch (error) {
      await rm(folder, { recursive: true, force: true });
      throw error;
    }
  }
  const CASES = [
    { kind: 'wasm', what: 'missing', change: (file) => rm(file), message: 'torvelin.wasm could not be loaded: 404' },
    { kind: 'js', what: 'missing', change: (file) => rm(file), message: 'torvelin.js could not be loaded: 404' },
    { kind: 'wasm', what: 'broken', change: (file) => writeFile(file, 'not a module'),
      message: /^torvelin\.wasm is damaged: / },
  ];
  for (const c of CASES) {
    test(`a page served with torvelin.${c.kind} ${c.what} names it and does not start the program`, async () => {
      const folder = await brokenCopy(c.kind, c.change);
      let server;
      try {
        server = await serveFolder(folder);
      const { page } = await openPage(session, { url: server.url });
        try {
          await page.waitForFunction(() => document.getElementById('failure').textContent !== '', { timeout: ANSWER_MS });
          const failure = await text(page, '#failure');
          if (typeof c.message === 'string') assert.equal(failure, c.message);
          else assert.match(failure, c.message);
          assert.equal(await shown(page, '#failure'), true);
          assert.equal(await shown(page, '#loading'), false, 'still loading');
          assert.deepEqual(await page.evaluate(() => {
            const { frames: shown, exitCode, running } = window.torvelinPage;
            return { shown, exitCode, running };
          }), { shown: 0, exitCode: null, running: false });
          assert.equal(await shown(page, '#screen'), false);
        } finally {
          await page.close();
        }
      } finally {
        await server?.close();
        await rm(folder, { recursive: true, force: true });
      }
    });
  }

  test('a start that fails is shown in the page', async () => {
    const { page } = await openPage(session, { beforeLoad: () => {
      WebAssembly.instantiate = () => Promise.reject(new RangeError('out of memory'));
    } });
    try {
      await page.waitForFunction(() => document.getElementById('failure').textContent !== '', { timeout: ANSWER_MS });
      assert.equal(await text(page, '#failure'), 'torvelin could not be started: out of memory');
      assert.equal(await frames(page), 0);
      assert.equal(await shown(page, '#loading'), false);
    } finally {
      await page.close();
    }
  });

  test('a loading line names the files while they arrive', async () => {
    const page = await session.browser.newPage();
    try {
      // From the network, as on a first visit, not from the service worker's copy.
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      let release;
      const held = new Promise((resolve) => { release = resolve; });
      page.on('request', async (request) => {
        if (/torvelin(\.[0-9a-f]+)?\.wasm$/.test(new URL(request.url()).pathname)) await held;
        request.continue();
      });
      await page.goto(session.server.url, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(() => /torvelin\.wasm/.test(document.getElementById('loading').textContent));
      assert.match(await text(page, '#loading'), /^Loading (torvelin\.js, )?torvelin\.wasm … 0 kB$/);
      assert.equal(await frames(page), 0);
      release();
      await waitForFirstPicture(page, ANSWER_MS);
      assert.equal(await shown(page, '#loading'), false);
    } finally {
      await page.close();
    }
  });
});

describe("the visitor's own files", () => {
  const optionValues = (option) => ({ precipitation: 600 + 25 * option, drains: Array(4).fill(250 + 25 * option) });
  const family = (records = () => 58) => Object.fromEntries([1, 2, 3, 4, 5, 6, 7].map((option) =>
    [`torvelin.vs${option}`, familyFile(option, records(option), optionValues)]));
  const CHART_5 = SCREEN_KEYS['5-precipitation-drain-en'];

  // Opens `files` ({ name: text }) through the file input, from one folder
  // or, for two names in different case, from two.
  async function choose(page, folders) {
    const scratch = await Promise.all(folders.map((files) => scratchFamily(files)));
    try {
      await (await page.$('#files')).uploadFile(...scratch.flatMap((folder) => folder.paths));
      await page.waitForFunction(() => document.getElementById('status').textContent !== ''
        && !/drop your/.test(document.getElementById('status').textContent), { timeout: ANSWER_MS });
    } finally {
      await Promise.all(scratch.map((folder) => folder.remove()));
    }
  }

  test('two files for one slot, in any letter case, refuse the pick, both named', async () => {
    const { page } = await freshPage();
    try {
      const count = await frames(page);
      await choose(page, [family(), { 'TORVELIN.VS3': familyFile(3, 10, optionValues) }]);
      assert.match(await text(page, '#status'), /not opened/);
      assert.equal(await text(page, '#findings'), 'TORVELIN.VS3: a second file for the same slot as torvelin.vs3');
      assert.equal(await frames(page), count, 'the program was started again');
      await keys(page, ['ArrowRight']);
      await expectPicture(await canvasPicture(page), await reference('language-en'), 'demo-after-two-for-one');
    } finally {
      await page.close();
    }
  });

  test('a README.md among the seven is left out with a note; Start again and Demo data work', async () => {
    const { page, faults } = await freshPage();
    try {
      assert.equal(await shown(page, '#again'), false);
      const count = await frames(page);
      await choose(page, [{ ...family(), 'README.md': '# the demo family\n' }]);
      await page.waitForFunction((n) => window.torvelinPage.frames > n, { timeout: ANSWER_MS }, count);
      assert.match(await text(page, '#status'), /^Showing your files \(7 of 7 files, 0 errors/);
      assert.match(await text(page, '#findings'), /^README\.md: left out, not one of torvelin\.vs1 \.\. torvelin\.vs7$/m);
      assert.equal(await shown(page, '#demo-note'), false, 'the demo note on the visitor\'s family');
      await keys(page, CHART_5);
      const ownChart = await canvasPicture(page);
      assert.notEqual(firstDifference(ownChart, await reference('5-precipitation-drain-en')), null);

      // Start again: the program from the start, on the same family.
      assert.equal(await shown(page, '#again'), true);
      let before = await frames(page);
      await page.click('#again');
      await page.waitForFunction((n) => window.torvelinPage.frames > n, { timeout: ANSWER_MS }, before);
      await expectPicture(await canvasPicture(page), await reference('language-nl'), 'language-nl-after-start-again');
      await keys(page, CHART_5);
      await expectPicture(await canvasPicture(page), ownChart, 'own-chart-5-after-start-again');

      // Demo data: the demo family again, from the start.
      before = await frames(page);
      await page.click('#demo');
      await page.waitForFunction((n) => window.torvelinPage.frames > n, { timeout: ANSWER_MS }, before);
      assert.equal(await shown(page, '#demo'), false);
      assert.equal(await shown(page, '#findings'), false);
      await keys(page, CHART_5);
      await expectPicture(await canvasPicture(page), await reference('5-precipitation-drain-en'), 'demo-chart-5');
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });

  test('after Stop, Start again runs the program once more', async () => {
    const { page } = await freshPage();
    try {
      await keys(page, ['Enter', ...downs(8), 'Enter']);
      assert.equal(await page.evaluate(() => window.torvelinPage.exitCode), 0);
      assert.equal(await shown(page, '#again'), true);
      assert.equal(await shown(page, '#demo'), true);
      await page.click('#again');
      await page.waitForFunction(() => window.torvelinPage.running && window.torvelinPage.frames > 0
        && !document.getElementById('screen').hidden, { timeout: ANSWER_MS });
      await expectPicture(await canvasPicture(page), await reference('language-nl'), 'language-nl-after-stop');
      assert.equal(await shown(page, '#again'), false);
    } finally {
      await page.close();
    }
  });

  test('a long list of findings scrolls in its own height and does not move the picture', async () => {
    const { page } = await freshPage({ width: 1366, height: 657 });
    try {
      const box = () => page.$eval('#screen', (canvas) => JSON.stringify(canvas.getBoundingClientRect()));
      const before = await box();
      const crlf = Object.fromEntries(Object.entries(family()).map(([name, records]) => [name, records.replace(/\n/g, '\r\n')]));
      await choose(page, [crlf]);
      assert.match(await text(page, '#status'), /not opened/);
      const list = await page.$eval('#findings', (findings) => ({
        lines: findings.textContent.split('\n').length,
        scrolls: findings.scrollHeight > findings.clientHeight,
        overflow: getComputedStyle(findings).overflowY,
      }));
      assert.ok(list.lines >= 7, `${list.lines} findings`);
      assert.equal(list.scrolls, true);
      assert.equal(list.overflow, 'auto');
      assert.equal(await box(), before);
    } finally {
      await page.close();
    }
  });
});

describe('the saved picture', () => {
  test('is the canvas as PNG, 640 x 480, pixel for pixel', async () => {
    const { page } = await freshPage();
    const folder = await mkdtemp(join(tmpdir(), 'torvelin-web-'));
    try {
      await keys(page, ENGLISH);
      const cdp = await page.createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, eventsEnabled: true });
      const done = new Promise((resolve) => {
        cdp.on('Browser.downloadProgress', (event) => { if (event.state === 'completed') resolve(); });
      });
      await page.click('#save');
      await done;
      assert.deepEqual(await readdir(folder), ['torvelin-screen.png']);
      const saved = decodePng(await readFile(join(folder, 'torvelin-screen.png')));
      await expectPicture(saved, await canvasPicture(page), 'saved-against-canvas');
      await expectPicture(saved, await reference('menu-en'), 'saved-menu-en');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    } finally {
      await page.close();
      await rm(folder, { recursive: true, force: true });
    }
  });
});

describe("the program's texts for screen readers", () => {
  // The texts of the screens as their reference pictures show them.
  const TITLE = 'WENDELRUM: ROW WATERBALANCES';
  const SUBTITLE = 'Wendelrum 1941-1961';
  const HINT = 'navigation with arrow-key, confirmation with KEY';
  const MENU = ['Screenlisting of the observations', 'Observational programs, Wendelrum 1941-1998',
    'Hight of the decidual trees on/near lysimeter-3', 'Hight of the Austian Pines on/near lysimeter-4',
    'Precipitation and drain', 'Percentage "Useful Precipitation" (=drain)', 'Precipitation and evaporation',
    'Cumul. presentation preciptation and evaporation', 'Quit'];
  const DUTCH = ['WENDELRUM: RUWE WATERBALANSEN', 'Al vanaf 1942 werden op het QWD per jaar ruwe sommen van',
    'navigeren met pijltoetsen, bevestigen met KEY'];
  const layer = (page) => page.$$eval('#screen-text p', (lines) => lines.map((line) => line.textContent.replace(/\s+/g, ' ')));

  test('hold the menu on the menu and the listing on the listing, nothing of the screen before', async () => {
    const { page } = await freshPage();
    try {
      const region = await page.$eval('#screen-text', (node) => ({
        live: node.getAttribute('aria-live'), width: node.getBoundingClientRect().width }));
      assert.deepEqual(region, { live: 'polite', width: 1 });
      await keys(page, ENGLISH);
      assert.deepEqual(await layer(page), [TITLE, SUBTITLE, ...MENU, HINT]);

      // The listing after +17yr shows the start-up file's years 1958 ..
      // 1981, each record's fields as the file holds them.
      await keys(page, SCREEN_KEYS['1-listing-en'].slice(ENGLISH.length));
      const records = (await readFile(join(SOURCE, 'data/demo/torvelin.vs3'), 'latin1')).split('\n')
        .filter((line) => /^TVL3 (195[89]|19[67]\d|198[01]) /.test(line)).map((line) => line.trim().replace(/\s+/g, ' '));
      assert.equal(records.length, 24);
      const listing = await layer(page);
      assert.deepEqual(listing.filter((line) => /^TVL3 \d{4} /.test(line)), records);
      assert.ok(listing.includes(HINT) && listing.includes('date year-change'), listing.join('\n'));
      assert.deepEqual(listing.filter((line) => MENU.includes(line) || line === TITLE), [], 'the menu on the listing');
    } finally {
      await page.close();
    }
  });

  test('lose the texts the program erases, and are empty after the end', async () => {
    const { page } = await freshPage();
    try {
      // The language screen erases the Dutch texts by drawing them again
      // in the colour under them, and draws the English ones in their place.
      const dutch = await layer(page);
      for (const line of DUTCH) assert.ok(dutch.includes(line), `${line} is missing`);
      await keys(page, ['ArrowRight']);
      const english = await layer(page);
      assert.deepEqual(english.filter((line) => DUTCH.includes(line)), []);
      assert.equal(english.length, dutch.length);
      // Each English text in the place of its Dutch one.
      assert.deepEqual(DUTCH.map((line) => english[dutch.indexOf(line)]),
        [TITLE, 'Since the beginning of the observations, QWD kept annual', HINT]);
      await keys(page, ['ArrowLeft']);
      assert.deepEqual(await layer(page), dutch);
      await keys(page, ['Enter', ...downs(8), 'Enter']);
      assert.equal(await page.evaluate(() => window.torvelinPage.exitCode), 0);
      assert.deepEqual(await layer(page), []);
    } finally {
      await page.close();
    }
  });
});
