// The page in Firefox ESR and in WebKitGTK, as in Chromium: screens pixel
// for pixel against the desktop's reference pictures (the canvas read back),
// a reload with the server gone (the service worker's copy), the demo family
// picked with "Open data files…" and its monthly records as spreadsheets with
// "Chart your monthly records", and Tab leaving the picture. Each engine
// runs with its profile in a scratch folder removed at the end.
//   node --test tests/web/engines.test.mjs
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { launchFirefox } from './firefox.mjs';
import { decodePng } from '../../web/tools/png.mjs';
import { expectPicture, reference, SCREEN_KEYS } from './pictures.mjs';
import { xlsx } from './sheets.mjs';
import { launchWebKit } from './webkit.mjs';
import { serveFolder } from '../../web/tools/serve.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));
const ANSWER_MS = Number(process.env.TORVELIN_WEB_ANSWER_MS ?? 20000);
// Each test of an engine ends within this, whatever the engine does.
const TEST_MS = 120000;
const DEMO_FAMILY = [1, 2, 3, 4, 5, 6, 7].map((option) => join(SOURCE, 'data/demo', `torvelin.vs${option}`));

// Screens reached one after the other in one tab, each by the keys of
// SCREEN_KEYS: every run's keys extend the keys of the screen before.
const SCREEN_RUNS = [
  ['language-nl', 'language-en', 'menu-en', '5-precipitation-drain-en'],
  ['7-precipitation-evaporation-de'],
];

// Files given to the page through its two file inputs, and the status that
// answers them; the spreadsheets are LibreOffice's of the demo's monthly CSV.
const FIXTURES = join(SOURCE, 'tests/web/fixtures');
const PICKS = [
  { what: 'the demo family picked with "Open data files…"', input: '#files', files: DEMO_FAMILY,
    status: /^Showing your files/ },
  ...['monthly.xlsx', 'monthly.ods'].map((name) => ({
    what: `${name} picked with "Chart your monthly records"`, input: '#monthly', files: [join(FIXTURES, name)],
    status: new RegExp(`^Charting ${name.replace('.', '\\.')} \\(7 of 7 files, 0 errors, 0 warnings\\)`) })),
];

const frames = (tab) => tab.evaluate(() => window.torvelinPage.frames);
const statusOf = (tab) => tab.evaluate(() => document.getElementById('status').textContent);

// Waits for the program's first picture; fails when it ended instead.
async function firstPicture(tab) {
  await tab.waitFor(() => window.torvelinPage.frames > 0 || window.torvelinPage.exitCode !== null, null, ANSWER_MS);
  assert.equal(await tab.evaluate(() => window.torvelinPage.exitCode), null, 'the program ended at start-up');
}

// Presses each of `keys` and waits for the picture that answers it.
async function pressEach(tab, keys) {
  for (const key of keys) {
    const before = await frames(tab);
    await tab.press(key);
    await tab.waitFor((count) => window.torvelinPage.frames > count || window.torvelinPage.exitCode !== null
      || document.getElementById('error-box').open, before, ANSWER_MS);
  }
}

async function canvasPicture(tab) {
  const url = await tab.evaluate(() => document.getElementById('screen').toDataURL('image/png'));
  return decodePng(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}

// The service worker has kept the build: active, nothing being installed.
const workerSettled = (tab) => tab.waitFor(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return registration?.active?.state === 'activated' && registration.installing === null;
}, null, ANSWER_MS);

for (const launch of [launchFirefox, launchWebKit]) {
  describe(launch.name.replace('launch', ''), { timeout: 5 * TEST_MS }, () => {
    let scratch, engine, server;
    before(async () => {
      scratch = await mkdtemp(join(tmpdir(), 'torvelin-engines-'));
      engine = await launch(scratch);
      server = await serveFolder(DIST);
    }, { timeout: TEST_MS });
    after(async () => {
      await engine?.close();
      await server?.close();
      if (scratch) await rm(scratch, { recursive: true, force: true });
    }, { timeout: TEST_MS });

    // A tab on the served page once the program shows its first picture.
    async function runningTab(url = server.url) {
      const tab = await engine.open(url);
      await firstPicture(tab);
      return tab;
    }

    for (const run of SCREEN_RUNS) {
      test(`${run.join(', ')} show as on the desktop, pixel for pixel`, { timeout: TEST_MS }, async () => {
        const tab = await runningTab();
        try {
          let pressed = [];
          for (const name of run) {
            const keys = SCREEN_KEYS[name];
            assert.deepEqual(keys.slice(0, pressed.length), pressed, `${name}'s keys extend those before`);
            await pressEach(tab, keys.slice(pressed.length));
            pressed = keys;
            await expectPicture(await canvasPicture(tab), await reference(name), `${engine.name}-${name}`);
          }
        } finally {
          await tab.close();
        }
      });
    }

    test('Tab leaves the picture for "Open data files…", Shift+Tab comes back, and neither reaches the program',
      { timeout: TEST_MS }, async () => {
        const tab = await runningTab();
        try {
          const focused = () => tab.evaluate(() => document.activeElement.id);
          assert.equal(await focused(), 'screen');
          const count = await frames(tab);
          await tab.press('Tab');
          assert.equal(await focused(), 'open');
          await tab.press('Tab', { shift: true });
          assert.equal(await focused(), 'screen');
          await pressEach(tab, ['ArrowRight']);
          assert.equal(await frames(tab), count + 1, 'a picture answered Tab or Shift+Tab');
          await expectPicture(await canvasPicture(tab), await reference('language-en'), `${engine.name}-after-tabs`);
        } finally {
          await tab.close();
        }
      });

    for (const pick of PICKS) {
      test(`${pick.what} is charted as the demo`, { timeout: TEST_MS }, async () => {
        const tab = await runningTab();
        try {
          await pressEach(tab, ['ArrowRight']);
          const count = await frames(tab);
          await tab.pickFiles(pick.input, pick.files);
          await tab.waitFor((before) => window.torvelinPage.frames > before, count, ANSWER_MS);
          assert.match(await statusOf(tab), pick.status);
          await expectPicture(await canvasPicture(tab), await reference('language-nl'), `${engine.name}-picked-start`);
          await pressEach(tab, SCREEN_KEYS['5-precipitation-drain-en']);
          await expectPicture(await canvasPicture(tab), await reference('5-precipitation-drain-en'),
            `${engine.name}-picked-chart`);
        } finally {
          await tab.close();
        }
      });
    }

    test("a .xlsx whose sheet is not XML is refused for that by the engine's own XML parser", { timeout: TEST_MS },
      async () => {
        const file = join(scratch, 'broken.xlsx');
        await writeFile(file, xlsx({ rows: '<row><c>' }));
        const tab = await runningTab();
        try {
          const count = await frames(tab);
          await tab.pickFiles('#monthly', [file]);
          await tab.waitFor(() => document.getElementById('findings').textContent !== '', null, ANSWER_MS);
          assert.match(await tab.evaluate(() => document.getElementById('findings').textContent),
            /^broken\.xlsx: not a spreadsheet that can be read \(xl\/worksheets\/sheet1\.xml\)/);
          assert.match(await statusOf(tab), /^broken\.xlsx was not charted/);
          assert.equal(await frames(tab), count, 'the program was started again');
        } finally {
          await tab.close();
        }
      });

    test('after one visit a reload with the server gone draws the page and takes keys', { timeout: TEST_MS },
      async () => {
        // A server of this test's own: its address is an origin no other test's worker holds.
        const own = await serveFolder(DIST);
        const tab = await runningTab(own.url);
        try {
          await workerSettled(tab);
          await own.close();
          await tab.reload();
          await firstPicture(tab);
          await expectPicture(await canvasPicture(tab), await reference('language-nl'), `${engine.name}-offline`);
          await pressEach(tab, ['ArrowRight']);
          await expectPicture(await canvasPicture(tab), await reference('language-en'), `${engine.name}-offline-key`);
        } finally {
          await tab.close();
          await own.close();
        }
      });
  });
}
