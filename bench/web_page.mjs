// The browser build in headless Chromium against the floor of its kind: a
// minimal program built with Asyncify that puts one picture and waits for a
// key (bench/web_reference.c, REFERENCE). Both are served by web/tools/serve.mjs
// with the precompressed copies beside their files, visited alternately in
// fresh browser contexts (nothing cached), each twice: a first visit and a
// second one in the same context. Printed beside their goals, against the
// reference's, on both visits:
// - the first picture on screen: the first frame the compositor made (a
//   screencast of the tab) whose picture area shows the first screen,
//   whatever drew it, in visits of their own, as the screencast costs time;
// - the program ready: its own first picture put on the canvas;
// - on a slow line and CPU (1.6 Mbit/s, 150 ms round trip, CPU x4), the
//   first picture on screen on a first visit;
// and the bytes each visit brings over the wire before its program's first
// picture, and a key to the picture that answers it.
//   node bench/web_page.mjs DIST REFERENCE
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';

import { decodePng } from '../web/tools/png.mjs';
import { precompressFolder } from '../web/tools/publish.mjs';
import { serveFolder } from '../web/tools/serve.mjs';
import { launchBrowser, press, workerSettled } from '../tests/web/browser.mjs';

const RUNS = Number(process.env.RUNS ?? 15);
const SLOW_RUNS = Number(process.env.SLOW_RUNS ?? 5);
const KEYS = 41;
// A window in which the page shows its picture at one device pixel a picture
// pixel, where the page's first screen is in its place before the page's
// script has fitted it (in a larger one it is fitted then).
const VIEWPORT = { width: 900, height: 700, deviceScaleFactor: 1 };
// 1.6 Mbit/s both ways, 150 ms round trip, a CPU four times slower.
const SLOW = { latency: 150, downloadThroughput: 200000, uploadThroughput: 200000, cpu: 4 };

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];

// Runs in the page before its own code: notes when each key arrives and
// when each picture has been put on the canvas (both on the page's clock,
// which starts at navigation).
function notePictures() {
  window.benchKeys = [];
  window.benchPictures = [];
  addEventListener('keydown', (event) => window.benchKeys.push(event.timeStamp), true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function putAndNote(...args) {
    put.apply(this, args);
    window.benchPictures.push(performance.now());
    // The bench counts the bytes sent at this moment (see visit).
    if (window.benchPictures.length === 1) window.benchFirstPicture?.();
  };
}

// Whether the screencast frame `frame` (a decoded PNG of the viewport) shows
// `picture` (x, y -> [r, g, b] of the 640 x 480 first screen) in `area` (CSS
// pixels): all but 1 % of a grid of its pixels' centres.
function shows(frame, area, picture) {
  let wrong = 0;
  let all = 0;
  for (let y = 4; y < 480; y += 8) {
    for (let x = 4; x < 640; x += 8) {
      const fx = Math.floor(area.x + ((x + 0.5) * area.width) / 640);
      const fy = Math.floor(area.y + ((y + 0.5) * area.height) / 480);
      const at = 3 * (fy * frame.width + fx);
      const [r, g, b] = picture(x, y);
      all += 1;
      if (fx >= frame.width || fy >= frame.height
        || frame.rgb[at] !== r || frame.rgb[at + 1] !== g || frame.rgb[at + 2] !== b) wrong += 1;
    }
  }
  return wrong <= all / 100;
}

// A visit in a new tab of `context`: the time its program put its first
// picture (ready) or, with `screen`, the time of the first frame on screen
// that shows `screen.picture`; and the body bytes the server sent from the
// start of the visit until its program's first picture. On a first visit
// with a service worker (`later`: the names it keeps once the page is idle),
// the tab stays open until the worker has kept all.
async function visit(context, server, { later = null, screen = null, slow = false } = {}) {
  const page = await context.newPage();
  await page.setViewport(VIEWPORT);
  await page.evaluateOnNewDocument(notePictures);
  // The bytes sent when the page puts its first picture, which it tells at
  // once: what the page fetches just after it (its service worker) is not
  // counted, however soon the bench sees the picture.
  let sentAtPicture = null;
  await page.exposeFunction('benchFirstPicture', () => {
    sentAtPicture ??= server.bytesSent();
  });
  const cdp = await page.createCDPSession();
  if (slow) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: SLOW.latency,
      downloadThroughput: SLOW.downloadThroughput, uploadThroughput: SLOW.uploadThroughput });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: SLOW.cpu });
  }
  const frames = [];
  if (screen) {
    cdp.on('Page.screencastFrame', (frame) => {
      frames.push({ time: frame.metadata.timestamp * 1000, data: frame.data });
      cdp.send('Page.screencastFrameAck', { sessionId: frame.sessionId }).catch(() => {});
    });
    await cdp.send('Page.startScreencast', { format: 'png', maxWidth: VIEWPORT.width, maxHeight: VIEWPORT.height,
      everyNthFrame: 1 });
  }
  const before = server.bytesSent();
  await page.goto(server.url);
  await page.waitForFunction(() => window.benchPictures.length > 0, { timeout: 60000 });
  const ready = await page.evaluate(() => window.benchPictures[0]);
  const bytes = (sentAtPicture ?? server.bytesSent()) - before;
  let onScreen = null;
  if (screen) {
    // The frames up to the one of the program's first picture.
    await page.evaluate(() => new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn))));
    await cdp.send('Page.stopScreencast');
    const origin = await page.evaluate(() => performance.timeOrigin);
    const area = await page.$eval(screen.selector, (canvas) => {
      const { x, y, width, height } = canvas.getBoundingClientRect();
      return { x, y, width, height };
    });
    const first = frames.find((frame) => shows(decodePng(Buffer.from(frame.data, 'base64')), area, screen.picture));
    if (!first) throw new Error(`no frame of ${server.url} showed its first screen`);
    onScreen = first.time - origin;
  }
  if (later) {
    await workerSettled(page);
    await page.waitForFunction(async (names) => {
      const kept = await Promise.all((await caches.keys()).map(async (name) =>
        (await (await caches.open(name)).keys()).map((request) => new URL(request.url).pathname.slice(1))));
      return names.every((name) => kept.flat().includes(name));
    }, { polling: 100, timeout: 20000 }, later);
  }
  await page.close();
  return { ready, onScreen, bytes };
}

const [dist, referenceFolder] = process.argv.slice(2);
if (!dist || !referenceFolder) {
  console.error('usage: node bench/web_page.mjs DIST REFERENCE');
  process.exit(2);
}
await precompressFolder(referenceFolder);
// The files the page's worker keeps once the page is idle, from the list
// publish.mjs wrote into sw.js.
const later = Object.keys(JSON.parse((await readFile(join(dist, 'sw.js'), 'utf8')).match(/^const BUILD = (.*);$/m)[1]).later);
const pageServer = await serveFolder(dist);
const referenceServer = await serveFolder(referenceFolder);
// What each shows first: the reference blue in a yellow frame 8 pixels wide
// (web_reference.c), the page the first screen its index.html holds.
const referenceScreen = { selector: '#screen',
  picture: (x, y) => (x < 8 || y < 8 || x >= 632 || y >= 472 ? [252, 252, 84] : [0, 0, 168]) };
const firstScreen = decodePng(Buffer.from((await readFile(join(dist, 'index.html'), 'utf8'))
  .match(/<img id="first-screen" src="data:image\/png;base64,([^"]+)"/)[1], 'base64'));
const pageScreen = { selector: '#screen',
  picture: (x, y) => Array.from(firstScreen.rgb.subarray(3 * (y * 640 + x), 3 * (y * 640 + x) + 3)) };
const browser = await launchBrowser();
try {
  // A first and a second visit in a fresh context.
  const visits = async (server, options = {}) => {
    const context = await browser.createBrowserContext();
    try {
      return [await visit(context, server, { ...options, later: server === pageServer ? later : null }),
        await visit(context, server, options)];
    } finally {
      await context.close();
    }
  };
  const runs = [];
  for (let run = 0; run < RUNS; ++run) {
    runs.push({
      reference: await visits(referenceServer),
      page: await visits(pageServer),
      referenceShown: await visits(referenceServer, { screen: referenceScreen }),
      pageShown: await visits(pageServer, { screen: pageScreen }),
    });
  }
  const slowRuns = [];
  for (let run = 0; run < SLOW_RUNS; ++run) {
    const once = async (server, screen) => {
      const context = await browser.createBrowserContext();
      try {
        return await visit(context, server, { screen, slow: true });
      } finally {
        await context.close();
      }
    };
    slowRuns.push({ reference: await once(referenceServer, referenceScreen), page: await once(pageServer, pageScreen) });
  }

  // The menu's highlight moving down, one key at a time.
  const context = await browser.createBrowserContext();
  const tab = await context.newPage();
  await tab.evaluateOnNewDocument(notePictures);
  await tab.goto(pageServer.url);
  await tab.waitForFunction(() => window.benchPictures.length > 0);
  await press(tab, 'Enter');
  for (let k = 0; k < KEYS; ++k) await press(tab, 'ArrowDown');
  const { keys, pictures } = await tab.evaluate(() => ({ keys: window.benchKeys, pictures: window.benchPictures }));
  const answers = keys.slice(1).map((key) => pictures.find((time) => time >= key) - key);
  await context.close();

  const of = (who, n, what) => runs.map((run) => run[who][n][what]);
  const ratios = (page, reference, n, what) => runs.map((run) => run[page][n][what] / run[reference][n][what]);
  const ms = (value) => `${value.toFixed(1)} ms`;
  const kb = (bytes) => `${(bytes / 1000).toFixed(1)} KB`;
  // As the rows of bench/run-benchmarks: what, with its goal, and the figure.
  const row = (what, value) => console.log(`${what.padEnd(72)} ${value.padStart(14)}`);
  const VISITS = ['first visit', 'second visit'];
  for (const [n, name] of VISITS.entries()) {
    row(`page: first picture on screen, ${name}, median of ${RUNS}`, ms(median(of('pageShown', n, 'onScreen'))));
    row(`reference: first picture on screen, ${name}, median of ${RUNS}`, ms(median(of('referenceShown', n, 'onScreen'))));
    row(`page / reference, first picture on screen, ${name} (goal ${n === 0 ? '<= 1.1' : 'none'})`,
      median(ratios('pageShown', 'referenceShown', n, 'onScreen')).toFixed(3));
    row(`page: program ready (its first picture), ${name}, median of ${RUNS}`, ms(median(of('page', n, 'ready'))));
    row(`reference: program ready, ${name}, median of ${RUNS}`, ms(median(of('reference', n, 'ready'))));
    row(`page / reference, program ready, ${name} (goal <= 1.5)`, median(ratios('page', 'reference', n, 'ready')).toFixed(3));
  }
  const slow = (who) => slowRuns.map((run) => run[who].onScreen);
  row(`slow line and CPU: page, first picture on screen, median of ${SLOW_RUNS}`, ms(median(slow('page'))));
  row(`slow line and CPU: reference, first picture on screen, median of ${SLOW_RUNS}`, ms(median(slow('reference'))));
  row('slow line and CPU: page / reference, first picture on screen (goal <= 0.6)',
    median(slowRuns.map((run) => run.page.onScreen / run.reference.onScreen)).toFixed(3));
  row('page: first visit on the wire before its first picture (goal <= 85 KB)', kb(median(of('page', 0, 'bytes'))));
  row('reference: first visit on the wire before its first picture', kb(median(of('reference', 0, 'bytes'))));
  row('page: second visit on the wire (goal 0 bytes)', `${Math.max(...of('page', 1, 'bytes'))} bytes`);
  row(`page: key to the next picture, median of ${KEYS} (goal <= 8 ms)`, `${median(answers).toFixed(1)} ms`);
} finally {
  await browser.close();
  await pageServer.close();
  await referenceServer.close();
}
