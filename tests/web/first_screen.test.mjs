// The page's start in headless Chromium: the first screen that index.html
// holds is the program's own first picture, pixel for pixel, shown scaled as
// the canvas is until the program presents; keys pressed while it shows
// reach the program in order; the loading line counts the bytes as they
// arrive and stays until the program waits for a key.
//   node --test tests/web/first_screen.test.mjs
import assert from 'node:assert/strict';
import { readdir, readFile, stat } from 'node:fs/promises';
import { createServer, get as httpGet } from 'node:http';
import { after, before, test } from 'node:test';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { canvasPicture, openRunningPage, startBrowser, waitForFirstPicture } from './browser.mjs';
import { decodePng } from '../../web/tools/png.mjs';
import { serveFolder } from '../../web/tools/serve.mjs';
import { ENGLISH, expectPicture, pixel, reference, SCREEN_KEYS } from './pictures.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));
const ANSWER_MS = Number(process.env.TORVELIN_WEB_ANSWER_MS ?? 20000);

let session;
before(async () => { session = await startBrowser(DIST); });
after(async () => { await session?.close(); });

// The picture index.html holds for the first screen, decoded here.
async function builtFirstScreen() {
  const html = await readFile(join(DIST, 'index.html'), 'utf8');
  const [, base64] = html.match(/<img id="first-screen" src="data:image\/png;base64,([A-Za-z0-9+/=]+)"/);
  return decodePng(Buffer.from(base64, 'base64'));
}

// A new tab on the page, from the network (not the service worker's copy),
// whose module (torvelin.wasm) is held back until release() is called.
async function pageWithModuleHeld({ width = 1400, height = 1100 } = {}) {
  const page = await session.browser.newPage();
  await page.setViewport({ width, height });
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  page.on('request', async (request) => {
    if (/\/torvelin(\.[0-9a-f]{16})?\.wasm$/.test(new URL(request.url()).pathname)) await held;
    request.continue();
  });
  await page.goto(session.server.url, { waitUntil: 'domcontentloaded' });
  // The page's script has run once the loading line counts.
  await page.waitForFunction(() => /^Loading (torvelin\.js, )?torvelin\.wasm/.test(document.getElementById('loading').textContent),
    { timeout: ANSWER_MS });
  return { page, release };
}

const frames = (page) => page.evaluate(() => window.torvelinPage.frames);

test("the first screen in index.html is the program's first picture, pixel for pixel, a palette PNG of its 4 colours",
  async () => {
    const built = await builtFirstScreen();
    const html = await readFile(join(DIST, 'index.html'), 'utf8');
    const png = Buffer.from(html.match(/src="data:image\/png;base64,([^"]+)"/)[1], 'base64');
    assert.deepEqual([png[24], png[25]], [2, 3], 'two bits a pixel, a palette');
    const { page, faults } = await openRunningPage(session, {}, ANSWER_MS);
    try {
      assert.equal(await frames(page), 1);
      await expectPicture(await canvasPicture(page), built, 'first-screen');
      assert.equal(await page.$('#first-screen'), null, 'the first screen outlives the first picture');
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });

test('before the program runs, the stage shows the first screen where and as large as the canvas shows pictures',
  async () => {
    const built = await builtFirstScreen();
    const { page, release } = await pageWithModuleHeld();
    try {
      assert.equal(await frames(page), 0);
      // In a 1400 x 1100 window at ratio 1, the canvas is scaled by 2 (tested in page.test.mjs).
      const factor = 2;
      const box = await page.$eval('#first-screen', (image) => {
        const { x, y, width, height } = image.getBoundingClientRect();
        return { x, y, width, height };
      });
      assert.deepEqual([box.width, box.height], [640 * factor, 480 * factor]);
      const shown = decodePng(Buffer.from(await page.screenshot({ clip: box })));
      const scaled = { width: 640 * factor, height: 480 * factor, rgb: new Uint8Array(640 * 480 * 3 * factor * factor) };
      for (let y = 0; y < scaled.height; ++y)
        for (let x = 0; x < scaled.width; ++x)
          scaled.rgb.set(pixel(built, Math.floor(x / factor), Math.floor(y / factor)), 3 * (y * scaled.width + x));
      await expectPicture(shown, scaled, 'first-screen-shown-at-2');
      release();
      await waitForFirstPicture(page, ANSWER_MS);
      const canvasBox = await page.$eval('#screen', (canvas) => {
        const { x, y, width, height } = canvas.getBoundingClientRect();
        return { x, y, width, height };
      });
      assert.deepEqual(canvasBox, box, 'the picture moved when the program showed its own');
    } finally {
      await page.close();
    }
  });

test("before the first picture a first visit asks for at most six files from the page's folder, the wasm once from index.html itself, and its policy refuses none", async () => {
  const context = await session.browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      window.refused = [];
      document.addEventListener('securitypolicyviolation', (event) => window.refused.push(event.violatedDirective));
      const put = CanvasRenderingContext2D.prototype.putImageData;
      CanvasRenderingContext2D.prototype.putImageData = function putAndNote(...args) {
        put.apply(this, args);
        window.firstPut ??= performance.now();
      };
    });
    await page.goto(session.server.url);
    await waitForFirstPicture(page, ANSWER_MS);
    const asked = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((entry) => entry.startTime < window.firstPut && !entry.name.startsWith('data:')).map((entry) => entry.name));
    // The document itself, and what it asked for.
    assert.ok(1 + asked.length <= 6, `${1 + asked.length} requests: ${asked.join(', ')}`);
    assert.ok(asked.every((address) => address.startsWith(session.server.url)), asked.join(', '));
    assert.equal(asked.filter((address) => address.endsWith('.wasm')).length, 1, asked.join(', '));
    // The script at the end of index.html, which the policy names by its hash.
    assert.ok(await page.evaluate(async () => (await window.torvelinCompiled) instanceof WebAssembly.Module),
      'the wasm was not asked for and compiled by index.html');
    assert.deepEqual(await page.evaluate(() => window.refused), []);
  } finally {
    await context.close();
  }
});

// Keys pressed while the first screen shows, and the screen they lead to.
const EARLY_KEYS = [
  { keys: ['ArrowRight'], screen: 'language-en' },
  { keys: ENGLISH, screen: 'menu-en' },
  { keys: SCREEN_KEYS['7-precipitation-evaporation-de'], screen: '7-precipitation-evaporation-de' },
];

for (const { keys, screen } of EARLY_KEYS) {
  test(`${keys.length} keys pressed while the first screen shows reach the program in order: ${screen}`, async () => {
    const { page, release } = await pageWithModuleHeld();
    try {
      for (const key of keys) await page.keyboard.press(key);
      assert.equal(await frames(page), 0);
      release();
      // One picture for the first wait, and one after each key.
      await page.waitForFunction((n) => window.torvelinPage.frames >= n, { timeout: ANSWER_MS }, keys.length + 1);
      await expectPicture(await canvasPicture(page), await reference(screen), `early-keys-${screen}`);
      assert.equal(await frames(page), keys.length + 1);
    } finally {
      await page.close();
    }
  });
}

// A server of the built page that sends the module's wasm in two parts,
// the second once release() is called; every other file comes from
// web/tools/serve.mjs.
async function serverHoldingHalfTheModule() {
  const files = await serveFolder(DIST);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  const server = createServer(async (request, answer) => {
    const name = new URL(request.url, 'http://page').pathname.slice(1);
    if (/^torvelin\.[0-9a-f]{16}\.wasm$/.test(name)) {
      const body = await readFile(join(DIST, name));
      answer.writeHead(200, { 'Content-Type': 'application/wasm', 'Content-Length': body.length, 'Cache-Control': 'no-store' });
      answer.write(body.subarray(0, HALF));
      await held;
      answer.end(body.subarray(HALF));
      return;
    }
    // Plain copies only, so that the bytes counted are the files' own.
    const proxied = httpGet(`${files.url}${name}`, { headers: { 'Accept-Encoding': 'identity' } }, (reply) => {
      answer.writeHead(reply.statusCode, reply.headers);
      reply.pipe(answer);
    });
    proxied.on('error', () => answer.destroy());
  });
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    release,
    async close() {
      release();
      server.closeAllConnections();
      await new Promise((closed) => server.close(closed));
      await files.close();
    },
  };
}
const HALF = 1 << 16;

test('the loading line counts the bytes as they arrive, and stays until the program waits for a key', async () => {
  const names = await readdir(DIST);
  const wasm = (await stat(join(DIST, names.find((name) => /^torvelin\.[0-9a-f]{16}\.wasm$/.test(name))))).size;
  const server = await serverHoldingHalfTheModule();
  const page = await session.browser.newPage();
  try {
    await page.setBypassServiceWorker(true);
    // Every change of the loading line, with the pictures shown by then.
    await page.evaluateOnNewDocument(() => {
      window.loadingLines = [];
      new MutationObserver(() => {
        const line = document.getElementById('loading');
        if (!line) return;
        const seen = { text: line.textContent, hidden: line.hidden, frames: window.torvelinPage?.frames ?? 0 };
        const last = window.loadingLines.at(-1);
        if (!last || last.text !== seen.text || last.hidden !== seen.hidden) window.loadingLines.push(seen);
      }).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
    });
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    // The first part of the wasm is in.
    const partly = `Loading torvelin.wasm … ${Math.round(HALF / 1024)} kB`;
    await page.waitForFunction((text) => document.getElementById('loading').textContent === text,
      { timeout: ANSWER_MS }, partly);
    server.release();
    await waitForFirstPicture(page, ANSWER_MS);
    await page.waitForFunction(() => document.getElementById('loading').hidden, { timeout: ANSWER_MS });
    const lines = await page.evaluate(() => window.loadingLines);
    const shown = lines.filter((line) => !line.hidden);
    assert.equal(shown.at(-1).text, `Starting … ${Math.round(wasm / 1024)} kB loaded`);
    assert.ok(shown.every((line) => line.frames === 0), 'the line said it was loading after the first picture');
    const hidden = lines.find((line) => line.hidden);
    assert.equal(hidden.frames, 1, 'hidden before the program waited');
  } finally {
    await page.close();
    await server.close();
  }
});
