// What the page says of a visitor's own files, in headless Chromium on the
// built page (TORVELIN_WEB_DIST): the checker's report lines as
// torvelin-check prints them (TORVELIN_BUILD, by default build/), with a
// file's findings beyond 100 counted on one line; the page's own lists
// capped the same way; the pick's size limit, the checker's; and after a
// refused family, the status naming what stays shown, in the page's three
// languages.
//   node --test tests/web/findings.test.mjs
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { openRunningPage, startBrowser } from './browser.mjs';
import { familyFile } from './family.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));
const CHECKER = join(resolve(process.env.TORVELIN_BUILD ?? join(SOURCE, 'build')), 'tools/torvelin-check');
const ANSWER_MS = Number(process.env.TORVELIN_WEB_ANSWER_MS ?? 20000);
// The checker lists 100 findings of a file; a family file holds at most the
// 8059 records of 1941-9999, 61 bytes each.
const LISTED = 100;
const LARGEST_FILE = (9999 - 1941 + 1) * 61;

// A family the checker passes: seven files of the 58 years, alike.
const values = () => ({ precipitation: 700, drains: [300, 300, 300, 300] });
const goodFamily = () => Object.fromEntries([1, 2, 3, 4, 5, 6, 7].map((option) =>
  [`torvelin.vs${option}`, familyFile(option, 58, values)]));
// `text` with the five quality codes (columns 17, 23, 29, 35, 41) of each of
// its first `records` records made letters: five errors a record.
function badQualityCodes(text, records) {
  const bytes = text.split('');
  for (let k = 0; k < records; ++k) for (const column of [17, 23, 29, 35, 41]) bytes[61 * k + column - 1] = 'x';
  return bytes.join('');
}

let session;
before(async () => { session = await startBrowser(DIST); });
after(async () => { await session?.close(); });

// Drops `files` ([name, text]) onto the page as one pick and waits for the
// status line the page writes about them.
async function dropFiles(page, files) {
  await page.evaluate((picked) => {
    document.getElementById('status').textContent = '';
    const dropped = new DataTransfer();
    for (const [name, text] of picked) dropped.items.add(new File([text], name));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
  }, files);
  await page.waitForFunction(() => document.getElementById('status').textContent !== '', { timeout: ANSWER_MS });
  return page.evaluate(() => ({
    status: document.getElementById('status').textContent,
    findings: document.getElementById('findings').textContent.split('\n').filter((line) => line !== ''),
    frames: window.torvelinPage.frames,
  }));
}

// torvelin-check's report lines on `files` ({ name: text }), its summary left out.
async function checkerLines(files) {
  const folder = await mkdtemp(join(tmpdir(), 'torvelin-findings-'));
  try {
    for (const [name, text] of Object.entries(files)) await writeFile(join(folder, name), text, 'latin1');
    const stdout = await new Promise((done, failed) => {
      execFile(CHECKER, [folder], (error, out) => {
        if (error?.code === 'ENOENT') failed(new Error(`no torvelin-check at ${CHECKER}: make build, or set TORVELIN_BUILD`));
        else done(out);
      });
    });
    return stdout.split('\n').filter((line) => line !== '' && !line.startsWith('torvelin-check: '));
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}

test('a file with 150 errors: the page lists what torvelin-check lists, 100 and a line for the 50 not listed',
  { timeout: 60000 }, async () => {
    const family = { ...goodFamily(), 'torvelin.vs2': badQualityCodes(goodFamily()['torvelin.vs2'], 30) };
    const { page } = await openRunningPage(session, {}, ANSWER_MS);
    try {
      const said = await dropFiles(page, Object.entries(family));
      assert.match(said.status, /not opened \(7 of 7 files, 150 errors, 0 warnings\)/);
      assert.deepEqual(said.findings, await checkerLines(family));
      assert.equal(said.findings.filter((line) => line.startsWith('torvelin.vs2:1:')).length, 5);
      assert.equal(said.findings.length, LISTED + 1);
      assert.equal(said.findings.at(-1), 'torvelin.vs2:-:-: ... and 50 more (50 errors, 0 warnings), not listed');
    } finally {
      await page.close();
    }
  });

test("10 000 files in one pick: the page's own lists name 100 and count the rest", { timeout: 90000 }, async () => {
  const many = 10000;
  const last = `... and ${many - LISTED} more, not listed`;
  const cases = [
    { what: 'strangers', files: Array.from({ length: many }, (_, k) => [`note${k}.txt`, 'x']),
      status: /^None of your files is one of torvelin\.vs1/,
      first: 'note0.txt: left out, not one of torvelin.vs1 .. torvelin.vs7', last },
    { what: 'one slot', files: Array.from({ length: many + 1 }, () => ['torvelin.vs1', 'x']),
      status: /^Your files were not opened; the data shown stay\.$/,
      first: 'torvelin.vs1: a second file for the same slot as torvelin.vs1', last },
  ];
  const { page } = await openRunningPage(session, {}, ANSWER_MS);
  try {
    for (const c of cases) {
      const said = await dropFiles(page, c.files);
      assert.match(said.status, c.status, c.what);
      assert.equal(said.findings.length, LISTED + 1, c.what);
      assert.equal(said.findings[0], c.first, c.what);
      assert.equal(said.findings.at(-1), c.last, c.what);
    }
  } finally {
    await page.close();
  }
});

test("the pick refuses a file larger than the checker reads, unread, and hands one of that size to the checker",
  { timeout: 60000 }, async () => {
    const { page } = await openRunningPage(session, {}, ANSWER_MS);
    try {
      const withFourth = (text) => Object.entries({ ...goodFamily(), 'torvelin.vs4': text });
      const over = await dropFiles(page, withFourth(' '.repeat(LARGEST_FILE + 1)));
      assert.equal(over.status, 'Your files were not opened; the data shown stay.');
      assert.deepEqual(over.findings,
        [`torvelin.vs4: larger than ${LARGEST_FILE} bytes, not a data file of the family`]);

      const at = await dropFiles(page, withFourth(' '.repeat(LARGEST_FILE)));
      assert.match(at.status, /not opened \(7 of 7 files, \d+ errors/);
      assert.match(at.findings[0], /^torvelin\.vs4:1:/, 'the checker read the file');
    } finally {
      await page.close();
    }
  });

for (const { lang, demoStays, yoursStay } of [
  { lang: 'en', demoStays: 'the demo data stay.', yoursStay: 'your files shown before stay.' },
  { lang: 'nl', demoStays: 'de demogegevens blijven.', yoursStay: 'uw eerder getoonde bestanden blijven.' },
  { lang: 'de', demoStays: 'die Demodaten bleiben.', yoursStay: 'Ihre zuvor gezeigten Dateien bleiben.' },
]) {
  test(`in ${lang}, a refused family names what stays shown: the demo data, or the visitor's files before`,
    { timeout: 60000 }, async () => {
      const own = await startBrowser(DIST, { args: [`--lang=${lang}`, `--accept-lang=${lang}`] });
      const refused = Object.entries({ ...goodFamily(), 'torvelin.vs3': familyFile(3, 10, values) });
      try {
        const { page } = await openRunningPage(own, {}, ANSWER_MS);
        const first = await dropFiles(page, refused);
        assert.ok(first.status.endsWith(demoStays), first.status);

        await dropFiles(page, Object.entries(goodFamily()));
        await page.waitForFunction((n) => window.torvelinPage.frames > n, { timeout: ANSWER_MS }, first.frames);
        const shown = await page.evaluate(() => window.torvelinPage.frames);

        const again = await dropFiles(page, refused);
        assert.ok(again.status.endsWith(yoursStay), again.status);
        assert.equal(again.frames, shown, 'the program was started again');
      } finally {
        await own.close();
      }
    });
}
