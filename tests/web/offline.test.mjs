// The page's service worker, in headless Chromium on a copy of the built
// page (TORVELIN_WEB_DIST) in a scratch folder: after one visit the page
// starts with no network and a second visit fetches none of its files; a
// first visit fetches only the program before its first picture (its bytes
// are make bench's figure), and the files fetched only when needed (the keeper's module, the zip library, the
// icons) after it, kept if they are the build's own, so that a CSV is
// charted offline after one visit; a new build published into the same folder runs whole on
// the next visit or the one after, never mixed with the old one, also when
// the folder was caught half-way through being published.
//   node --test tests/web/offline.test.mjs
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, readdir, rm, writeFile, appendFile, copyFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { canvasPicture, dropFile, launchBrowser, waitForFirstPicture, workerSettled } from './browser.mjs';
import { decodePng } from '../../web/tools/png.mjs';
import { MODULE_FILE, moduleFolderOf, pageSourcesOf, plainNameOf } from './republish.mjs';
import { publish } from '../../web/tools/publish.mjs';
import { serveFolder } from '../../web/tools/serve.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));

let scratch, browser;
before(async () => {
  scratch = await mkdtemp(join(tmpdir(), 'torvelin-offline-'));
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

// A copy of the built page in the scratch folder `name`, served.
async function servedCopy(name) {
  const folder = join(scratch, name);
  await cp(DIST, folder, { recursive: true });
  return { folder, server: await serveFolder(folder) };
}

// One visit in a new tab of `context`, up to the program's first picture;
// `offline` cuts the tab off the network before it asks for the page. Its
// uncaught errors (faults), and its console's errors and warnings.
async function visit(context, url, { offline = false } = {}) {
  const page = await context.newPage();
  const faults = [];
  const console = [];
  page.on('pageerror', (error) => faults.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') console.push(`${message.type()}: ${message.text()}`);
  });
  if (offline) await page.setOfflineMode(true);
  await page.goto(url);
  await waitForFirstPicture(page);
  return { page, faults, console };
}

// Asks for the worker's script again and waits until what it started has
// ended: a new build waiting, or an install that failed.
async function updateChecked(page) {
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    while (registration.installing !== null) await new Promise((wait) => setTimeout(wait, 50));
  });
}

// The hashed files among `addresses`, under their plain names; the
// addresses the worker's caches keep.
const hashedIn = (addresses) => addresses.map((address) => address.slice(address.lastIndexOf('/') + 1))
  .filter((name) => MODULE_FILE.test(name)).map(plainNameOf).sort();
const keptNames = (page) => page.evaluate(async () => {
  const names = await caches.keys();
  const kept = await Promise.all(names.map(async (name) => (await (await caches.open(name)).keys()).map((r) => r.url)));
  return kept.flat();
});

// What the worker keeps once the page is idle after its first picture.
const LATER = ['chart_numbers.js', 'fflate.LICENSE.txt', 'fflate.js', 'icon-192.png', 'icon-512.png', 'icon.svg',
  'spreadsheet.js', 'torvelin-keeper.js', 'torvelin-keeper.wasm'];
// The plain names of the files the worker keeps (a page address as index.html).
const keptPlainNames = async (page) => [...new Set((await keptNames(page)).map((address) => {
  const name = address.slice(address.lastIndexOf('/') + 1) || 'index.html';
  return MODULE_FILE.test(name) ? plainNameOf(name) : name;
}))].sort();

// Waits until the worker has kept the files of LATER too, which it does in
// the background after the first picture; the plain names it keeps.
async function laterKept(page) {
  let kept = [];
  for (const asked = Date.now(); Date.now() - asked < 20000; await new Promise((wait) => setTimeout(wait, 100))) {
    kept = await keptPlainNames(page);
    if (LATER.every((name) => kept.includes(name))) break;
  }
  return kept;
}

test('after one visit the page starts with no network, and a second visit fetches none of its files', { timeout: 90000 },
  async () => {
    const { server } = await servedCopy('offline');
    const context = await browser.createBrowserContext();
    try {
      const first = await visit(context, server.url);
      await workerSettled(first.page);
      await laterKept(first.page);
      await first.page.close();

      const before = server.bytesSent();
      const second = await visit(context, server.url);
      assert.equal(server.bytesSent() - before, 0, 'bytes of the page sent on the second visit');
      await second.page.close();

      await server.close();
      const offline = await visit(context, server.url, { offline: true });
      const shown = await canvasPicture(offline.page);
      const expected = decodePng(await readFile(join(SOURCE, 'docs/screens/language-nl.png')));
      assert.ok(Buffer.from(shown.rgb).equals(Buffer.from(expected.rgb)), 'the language screen offline');
      assert.deepEqual([...first.faults, ...second.faults, ...offline.faults], []);
    } finally {
      await context.close();
      await server.close();
    }
  });


test("a first visit fetches only the program before its first picture, then keeps the keeper's module, the zip library and the icons; a CSV is charted offline after it, with nothing on the console",
  { timeout: 90000 }, async () => {
    const { server } = await servedCopy('keeper');
    const context = await browser.createBrowserContext();
    const monthly = await readFile(join(SOURCE, 'data/demo/monthly.csv'), 'latin1');
    try {
      const first = await visit(context, server.url);
      const fetchedByPage = await first.page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name));
      assert.deepEqual(hashedIn(fetchedByPage), ['torvelin.js', 'torvelin.wasm'], 'what the page fetched');
      await workerSettled(first.page);
      const kept = await laterKept(first.page);
      for (const name of LATER) assert.ok(kept.includes(name), `${name} is not kept: ${kept.join(', ')}`);
      await first.page.close();

      await server.close();
      const offline = await visit(context, server.url, { offline: true });
      const frames = await offline.page.evaluate(() => window.torvelinPage.frames);
      await dropFile(offline.page, 'monthly.csv', monthly);
      await offline.page.waitForFunction((n) => window.torvelinPage.frames > n, { timeout: 20000 }, frames);
      assert.match(await offline.page.$eval('#status', (line) => line.textContent),
        /^Charting monthly\.csv \(7 of 7 files, 0 errors/);
      assert.deepEqual([...first.faults, ...offline.faults], []);
      assert.deepEqual([...first.console, ...offline.console], []);
    } finally {
      await context.close();
      await server.close();
    }
  });

test("a file fetched when needed that is not the build's is refused, and not kept", { timeout: 90000 }, async () => {
  const { folder, server } = await servedCopy('foreign');
  // The keeper's script under its name, with other content (no copies beside it).
  const keeperScript = (await readdir(folder)).find((name) => MODULE_FILE.test(name) && plainNameOf(name) === 'torvelin-keeper.js');
  await rm(join(folder, `${keeperScript}.gz`), { force: true });
  await rm(join(folder, `${keeperScript}.br`), { force: true });
  await appendFile(join(folder, keeperScript), '\n// another build\n');
  const context = await browser.createBrowserContext();
  try {
    const first = await visit(context, server.url);
    await workerSettled(first.page);
    await first.page.close();

    const second = await visit(context, server.url);
    await dropFile(second.page, 'monthly.csv', await readFile(join(SOURCE, 'data/demo/monthly.csv'), 'latin1'));
    await second.page.waitForFunction(() => /could not be built/.test(document.getElementById('status').textContent),
      { timeout: 20000 });
    assert.ok(!hashedIn(await keptNames(second.page)).includes('torvelin-keeper.js'), 'the foreign script was kept');
    await second.page.close();
  } finally {
    await context.close();
    await server.close();
  }
});

// Build B: build A (the built page) with a mark in each of index.html and
// page.js and a changed module script, published into `folder`.
async function publishBuildB(folder) {
  const sources = join(scratch, 'sources-b');
  const module = await moduleFolderOf(DIST, join(sources, 'module'));
  await appendFile(join(module, 'torvelin.js'), '\n// build B\n');
  const files = [];
  for (const source of await pageSourcesOf(DIST, join(sources, 'picture'))) {
    let content = await readFile(source);
    const name = source.slice(source.lastIndexOf('/') + 1);
    if (name === 'index.html') content = content.toString().replace('<title>', '<meta name="build" content="B">\n<title>');
    // The page's script: its modules, and a mark.
    if (name === 'page.js') content = `import ${JSON.stringify(source)};\nwindow.pageOfBuild = 'B';\n`;
    await writeFile(join(sources, name), content);
    files.push(join(sources, name));
  }
  await publish(folder, module, files);
  return folder;
}

// Which build each part of the visited page came from: index.html, page.js
// and the module script.
async function buildsOf(page) {
  return page.evaluate(() => ({
    index: document.querySelector('meta[name="build"]') ? 'B' : 'A',
    page: window.pageOfBuild ?? 'A',
    module: performance.getEntriesByType('resource').some((entry) => entry.name.endsWith(window.moduleOfB)) ? 'B' : 'A',
  }));
}

test('a new build published into the same folder runs whole on the next visit or the one after, never mixed',
  { timeout: 180000 }, async () => {
    const { folder, server } = await servedCopy('new-build');
    const buildB = await publishBuildB(join(scratch, 'b'));
    const moduleOfB = (await readdir(buildB)).find((name) => MODULE_FILE.test(name) && plainNameOf(name) === 'torvelin.js');
    const context = await browser.createBrowserContext();
    // Copies files of build B over build A, as a deploy with cp does.
    const copyOfB = async (names) => {
      for (const name of names) await copyFile(join(buildB, name), join(folder, name));
    };
    const visits = [];
    const look = async () => {
      const { page, faults } = await visit(context, server.url);
      await page.evaluate((name) => { window.moduleOfB = name; }, moduleOfB);
      const builds = await buildsOf(page);
      visits.push(builds);
      const whole = new Set(Object.values(builds));
      assert.equal(whole.size, 1, `visit ${visits.length} mixes the builds: ${JSON.stringify(builds)}`);
      assert.deepEqual(faults, [], `visit ${visits.length}`);
      await updateChecked(page);
      await page.close();
      return [...whole][0];
    };
    try {
      const first = await visit(context, server.url);
      await workerSettled(first.page);
      await first.page.close();

      // Caught half-way: the new worker, index.html and module script are
      // there, the page script is not yet. The worker keeps build A.
      const everyFileOfB = (await readdir(buildB)).filter((name) => !/^page\./.test(name));
      await copyOfB(everyFileOfB);
      assert.equal(await look(), 'A', 'the half-published build');
      assert.equal(await look(), 'A', 'the half-published build, once more');

      // Published whole.
      await copyOfB((await readdir(buildB)).filter((name) => /^page\./.test(name)));
      const next = await look();
      const after = await look();
      assert.equal(after, 'B', `the visits after publishing ran ${next}, ${after}`);
      assert.equal(await look(), 'B');
    } finally {
      await context.close();
      await server.close();
    }
  });
