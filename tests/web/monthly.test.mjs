// A keeper's monthly records in the page, in headless Chromium: the demo's
// monthly CSV dropped on the page charts the demo family's pictures; a faulty
// CSV is refused in the words torvelin-build prints for it, an oversized one
// by the page, a damaged spreadsheet by its reader; the saved .zip holds byte
// for byte the family torvelin-build writes from the same CSV, also when the
// page was given the .xlsx or .ods LibreOffice saved from it. The native torvelin-build comes from the build
// folder (TORVELIN_BUILD, by default build/).
//   node --test tests/web/monthly.test.mjs
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { constants } from 'node:fs';
import { access, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { canvasPicture, downloadBy, dropFile, openRunningPage, press, pressEach, startBrowser, waitForFirstPicture } from './browser.mjs';
import { downs, expectPicture, expectPixels, reference, SCREEN_KEYS } from './pictures.mjs';
import { xlsxOfCsv, zipOf } from './sheets.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));
const BUILDER = join(resolve(process.env.TORVELIN_BUILD ?? join(SOURCE, 'build')), 'tools/torvelin-build');
const DEMO_MONTHLY = join(SOURCE, 'data/demo/monthly.csv');
// The demo's monthly CSV as LibreOffice saves it.
const FIXTURES = join(SOURCE, 'tests/web/fixtures');
const ANSWER_MS = Number(process.env.TORVELIN_WEB_ANSWER_MS ?? 20000);
// fflate as the page's build installs it (web/node_modules).
const { unzipSync } = createRequire(join(SOURCE, 'web/package.json'))('fflate');

const FAMILY_NAMES = [1, 2, 3, 4, 5, 6, 7].map((option) => `torvelin.vs${option}`);
// The module that builds the family, fetched when the page first charts a CSV.
const KEEPER_MODULE = ['torvelin-keeper.js', 'torvelin-keeper.wasm'];
const MONTHLY_LIMIT = 1 << 20;
const SPREADSHEET_LIMIT = 4 * MONTHLY_LIMIT;

// torvelin-build run in `folder` with `args`: its exit code and what it printed.
function runBuilder(folder, args) {
  return new Promise((done, failed) => {
    execFile(BUILDER, args, { cwd: folder }, (error, stdout, stderr) => {
      if (error && typeof error.code !== 'number') failed(error);
      else done({ code: error ? error.code : 0, stdout, stderr });
    });
  });
}

let session;
let scratch;
let demoText;
before(async () => {
  await access(BUILDER, constants.X_OK).catch(() => {
    throw new Error(`no torvelin-build at ${BUILDER}: build the tree first (make build), or set TORVELIN_BUILD`);
  });
  demoText = await readFile(DEMO_MONTHLY, 'latin1');
  scratch = await mkdtemp(join(tmpdir(), 'torvelin-monthly-'));
  session = await startBrowser(DIST);
});
after(async () => {
  await session?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

// Writes `text` (or the bytes of a Buffer) as `name` in the scratch folder; its path.
async function scratchFile(name, text) {
  await writeFile(join(scratch, name), text, 'latin1');
  return join(scratch, name);
}

const freshPage = (options) => openRunningPage(session, options, ANSWER_MS);

const statusOf = (page) => page.$eval('#status', (line) => line.textContent);
const findingsOf = (page) => page.$eval('#findings', (box) => box.textContent);
const framesOf = (page) => page.evaluate(() => window.torvelinPage.frames);

// Hands the file `name` holding `text` to the page as the visitor would: through the button's file
// chooser or dropped onto the page.
async function giveMonthly(page, way, name, text) {
  if (way === 'chosen') {
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: ANSWER_MS }), page.click('#chart')]);
    await chooser.accept([await scratchFile(name, text)]);
    return;
  }
  await dropFile(page, name, text);
}

// Gives the page `text` as `name` and waits until the program has started
// again on the family built from it.
async function chart(page, way, name, text) {
  const frames = await framesOf(page);
  await giveMonthly(page, way, name, text);
  await page.waitForFunction((n) => window.torvelinPage.frames > n, { timeout: ANSWER_MS }, frames);
  assert.match(await statusOf(page), new RegExp(`^Charting ${name.replace('.', '\\.')} \\(7 of 7 files, 0 errors, 0 warnings\\)`));
  assert.equal(await findingsOf(page), '');
}

describe('monthly records', () => {
  test("the demo's monthly CSV, dropped on the page, charts the demo family's pictures", async () => {
    const { page, faults, requests } = await freshPage();
    try {
      const loaded = requests.length;
      for (const [screen, keys] of Object.entries(SCREEN_KEYS)) {
        await chart(page, 'dropped', 'monthly.csv', demoText);
        await pressEach(page, keys, ANSWER_MS);
        await expectPicture(await canvasPicture(page), await reference(screen), `${screen}-of-monthly-csv`);
      }
      // Charting fetched the keeper's module and, with the first chart, the
      // charts' numbers, once each, from the page's own folder, and nothing else.
      assert.deepEqual(requests.slice(loaded).map((request) => request.replace(/\.[0-9a-f]{16}\./, '.')).sort(),
        ['chart_numbers.js', ...KEEPER_MODULE].map((name) => `GET ${session.server.url}${name}`), 'what charting asked for');
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });

  // Every month 60 mm of precipitation and 25 mm of each drain, November 1940
  // to April 1999: every year of every option 720 and 300 mm. Chart 5 draws
  // an amount of A mm at row 410 - 0.35 A in column 400 (158 and 305 here),
  // the precipitation thin (one row), drain 1 thick (three rows).
  // Some hosts send .wasm as application/octet-stream, which the browser
  // will not compile while it arrives: both modules are then compiled from
  // their bytes.
  test('a host that sends .wasm as application/octet-stream runs the program and charts a CSV', async () => {
    const page = await session.browser.newPage();
    const faults = [];
    const types = new Set();
    page.on('pageerror', (error) => faults.push(error.message));
    try {
      await page.setBypassServiceWorker(true);
      await page.setRequestInterception(true);
      page.on('request', async (request) => {
        const name = new URL(request.url()).pathname.slice(1);
        if (!name.endsWith('.wasm')) return request.continue();
        types.add(name.replace(/\.[0-9a-f]{16}\./, '.'));
        return request.respond({ status: 200, contentType: 'application/octet-stream', body: await readFile(join(DIST, name)) });
      });
      await page.goto(session.server.url);
      await waitForFirstPicture(page, ANSWER_MS);
      await chart(page, 'dropped', 'monthly.csv', demoText);
      await pressEach(page, SCREEN_KEYS['5-precipitation-drain-en'], ANSWER_MS);
      await expectPicture(await canvasPicture(page), await reference('5-precipitation-drain-en'), 'chart-5-from-octet-stream');
      assert.deepEqual([...types].sort(), ['torvelin-keeper.wasm', 'torvelin.wasm'], 'the modules the host sent so');
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });

  test("a CSV of the keeper's own is charted: chart 5 shows its yearly sums", async () => {
    const months = Array.from({ length: 2 + 12 * 58 + 4 }, (_, k) =>
      `${1940 + Math.floor((10 + k) / 12)},${(10 + k) % 12 + 1},60,25,25,25,25,0,0,0,0,0,0,0,0,0`);
    const text = `${demoText.slice(0, demoText.indexOf('\n') + 1)}${months.join('\n')}\n`;
    const BLUE = [0, 0, 168], YELLOW = [252, 252, 84];
    const expected = [[157, BLUE], [158, YELLOW], [159, BLUE], [303, BLUE], [304, YELLOW], [305, YELLOW],
      [306, YELLOW], [307, BLUE]].map(([y, colour]) => [400, y, colour]);
    const { page, faults } = await freshPage();
    try {
      await chart(page, 'dropped', 'even.csv', text);
      await pressEach(page, ['Enter', ...downs(4), 'Enter'], ANSWER_MS);
      expectPixels(await canvasPicture(page), expected, 'chart 5 of even.csv');
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });

  test('a faulty or oversized CSV is refused, the builder\'s faults in its own words, and the demo family stays', async () => {
    const lines = demoText.split('\n');
    assert.match(lines[4], /^1941,2,/, 'line 5 of the demo CSV is no longer February 1941');
    const header = `${lines[0]}\n`;
    const cases = [
      // Line 5 (February 1941) left out: line 5 is then March.
      { name: 'gap.csv', text: lines.filter((_, k) => k !== 4).join('\n'), builder: true,
        findings: /^torvelin-build: gap\.csv:5: 1941-03 follows 1941-01; expected 1941-02: add the missing months, the months follow each other without a gap; nothing written$/ },
      // A header and line ends up to the page's limit: read, and found empty by the builder.
      { name: 'blank at the limit.csv', text: header.padEnd(MONTHLY_LIMIT, '\n'), builder: true,
        findings: /^torvelin-build: .*; nothing written$/ },
      { name: 'over.csv', text: header.padEnd(MONTHLY_LIMIT + 1, '\n'), builder: false,
        findings: new RegExp(`^over\\.csv: larger than ${MONTHLY_LIMIT} bytes`) },
      // The same gap in a spreadsheet: its rows are the lines the builder names.
      { name: 'gap.xlsx', text: Buffer.from(xlsxOfCsv(lines.filter((_, k) => k !== 4).join('\n'))), builder: false,
        findings: /^torvelin-build: gap\.xlsx:5: 1941-03 follows 1941-01; expected 1941-02: add the missing months, the months follow each other without a gap; nothing written$/ },
      { name: 'plain.xlsx', text: header, builder: false,
        findings: /^plain\.xlsx: not a spreadsheet that can be read \(invalid zip data\); save it again/ },
      { name: 'letter.ods', text: Buffer.from(zipOf({ 'content.xml': '<letter/>' })), builder: false,
        findings: /^letter\.ods: no sheet found; save the monthly records from the spreadsheet as \.xlsx, \.ods or CSV$/ },
      { name: 'over.ods', text: Buffer.alloc(SPREADSHEET_LIMIT + 1), builder: false,
        findings: new RegExp(`^over\\.ods: larger than ${SPREADSHEET_LIMIT} bytes`) },
      // November 1940 to December 1950: too few years for the charts, which
      // the builder refuses as torvelin-check would.
      { name: 'short.csv', text: `${lines.slice(0, 1 + 2 + 120).join('\n')}\n`, builder: true,
        findings: /^torvelin-build: short\.csv: the monthly record ends with 1950-12, but the charts need every year 1941-1998 .*; nothing written$/ },
    ];
    const { page, faults } = await freshPage();
    try {
      const frames = await framesOf(page);
      for (const c of cases) {
        await page.$eval('#findings', (box) => { box.textContent = ''; });
        await giveMonthly(page, 'chosen', c.name, c.text);
        await page.waitForFunction(() => document.getElementById('findings').textContent !== '', { timeout: ANSWER_MS });
        const findings = await findingsOf(page);
        assert.match(findings, c.findings, c.name);
        assert.match(await statusOf(page), new RegExp(`^${c.name.replace('.', '\\.')} was (built but )?not charted`));
        if (c.builder) {
          const tool = await runBuilder(scratch, [c.name, join(scratch, 'unwritten')]);
          assert.equal(tool.code, 1);
          assert.equal(findings, tool.stderr.trimEnd(), `${c.name}: the page's words are not torvelin-build's`);
        }
        assert.equal(await page.$eval('#save-family', (button) => button.hidden), true, `${c.name}: a family to save`);
      }
      assert.equal(await framesOf(page), frames, 'the program was started again');
      await press(page, 'ArrowRight', ANSWER_MS);
      await expectPicture(await canvasPicture(page), await reference('language-en'), 'language-en-after-refusals');
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });

  test('the saved .zip holds the family torvelin-build writes from the same CSV, byte for byte, also from its spreadsheet',
    async () => {
    // The demo's CSV as committed, as a spreadsheet on Windows saves it (a
    // byte-order mark, CR LF line ends and an empty last line), and
    // LibreOffice's .xlsx and .ods of it, chosen and dropped.
    const cases = [
      { name: 'monthly.csv', text: demoText },
      { name: 'spreadsheet.csv', text: `\xEF\xBB\xBF${demoText.replace(/\n/g, '\r\n')}\r\n` },
      { name: 'monthly.xlsx', text: await readFile(join(FIXTURES, 'monthly.xlsx')), csv: demoText },
      { name: 'monthly.ods', text: await readFile(join(FIXTURES, 'monthly.ods')), csv: demoText, way: 'dropped' },
    ];
    const { page, faults, requests } = await freshPage();
    try {
      const loaded = requests.length;
      assert.equal(await page.$eval('#save-family', (button) => button.hidden), true, 'a family to save before any was built');
      for (const c of cases) {
        const native = await runBuilder(scratch, [await scratchFile(`${c.name}.csv`, c.csv ?? c.text),
          join(scratch, `native-${c.name}`)]);
        assert.equal(native.code, 0, native.stderr);
        await chart(page, c.way ?? 'chosen', c.name, c.text);
        assert.equal(await page.$eval('#save-family', (button) => button.hidden), false, `${c.name}: nothing to save`);

        const downloads = join(scratch, `downloads-${c.name}`);
        const name = await downloadBy(session, page, '#save-family', downloads);
        assert.equal(name, 'torvelin-family.zip');
        const entries = unzipSync(new Uint8Array(await readFile(join(downloads, name))));
        assert.deepEqual(Object.keys(entries).sort(), FAMILY_NAMES, c.name);
        for (const file of FAMILY_NAMES) {
          const expected = await readFile(join(scratch, `native-${c.name}`, file));
          assert.ok(Buffer.from(entries[file]).equals(expected), `${c.name}: ${file} differs from torvelin-build's`);
        }
      }

      // Saving and the spreadsheets fetched the zip library and the
      // spreadsheet reader, once each, from the page's own folder, and
      // nothing else but what charting fetches (the keeper's module, the
      // charts' numbers).
      const charting = [...KEEPER_MODULE, 'chart_numbers.js'].map((name) => name.replace('.', '\\.[0-9a-f]{16}\\.'));
      const fetched = requests.slice(loaded).filter((request) => !new RegExp(`/(${charting.join('|')})$`).test(request))
        .sort();
      assert.equal(fetched.length, 2, fetched.join('\n'));
      for (const request of fetched) assert.ok(request.startsWith(`GET ${session.server.url}`), request);
      assert.match(fetched[0], /\/fflate\.[0-9a-f]{16}\.js$/);
      assert.match(fetched[1], /\/spreadsheet\.[0-9a-f]{16}\.js$/);

      // Once the program runs on other files, there is nothing to save.
      const frames = await framesOf(page);
      await (await page.$('#files')).uploadFile(...FAMILY_NAMES.map((file) => join(SOURCE, 'data/demo', file)));
      await page.waitForFunction((n) => window.torvelinPage.frames > n, { timeout: ANSWER_MS }, frames);
      assert.equal(await page.$eval('#save-family', (button) => button.hidden), true);
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });
});
