// The browser build in headless Chromium against the floor of its kind: a
// minimal program built with Asyncify that puts one picture and waits for a
// key (bench/web_reference.c, REFERENCE). Both are served by web/tools/serve.mjs
// with the precompressed copies beside their files, visited alternately in
// fresh browser contexts (nothing cached), each twice: a first visit and a
// second one in the same context. Printed beside their goals: the first
// picture against the reference's on both visits, the bytes each visit
// brings over the wire, and a key to the picture that answers it.
//   node bench/web_page.mjs DIST REFERENCE
import { precompressFolder } from '../web/tools/publish.mjs';
import { serveFolder } from '../web/tools/serve.mjs';
import { launchBrowser, press, workerSettled } from '../tests/web/browser.mjs';

const RUNS = 15;
const KEYS = 41;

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
  };
}

// A visit in a new tab of `context`: the time of its first picture, and the
// body bytes the server sent from the start of the visit until that picture
// (on a first visit with a service worker, until the worker has kept the
// build).
async function visit(context, server, { worker = false } = {}) {
  const page = await context.newPage();
  await page.evaluateOnNewDocument(notePictures);
  const before = server.bytesSent();
  await page.goto(server.url);
  await page.waitForFunction(() => window.benchPictures.length > 0, { timeout: 20000 });
  const firstPicture = await page.evaluate(() => window.benchPictures[0]);
  if (worker) await workerSettled(page);
  const bytes = server.bytesSent() - before;
  await page.close();
  return { firstPicture, bytes };
}

const [dist, referenceFolder] = process.argv.slice(2);
if (!dist || !referenceFolder) {
  console.error('usage: node bench/web_page.mjs DIST REFERENCE');
  process.exit(2);
}
await precompressFolder(referenceFolder);
const pageServer = await serveFolder(dist);
const referenceServer = await serveFolder(referenceFolder);
const browser = await launchBrowser();
try {
  const runs = [];
  for (let run = 0; run < RUNS; ++run) {
    const referenceContext = await browser.createBrowserContext();
    const reference = [await visit(referenceContext, referenceServer), await visit(referenceContext, referenceServer)];
    await referenceContext.close();
    const pageContext = await browser.createBrowserContext();
    const page = [await visit(pageContext, pageServer, { worker: true }), await visit(pageContext, pageServer)];
    await pageContext.close();
    runs.push({ reference, page });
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
  const ratios = (n) => runs.map((run) => run.page[n].firstPicture / run.reference[n].firstPicture);
  const kb = (bytes) => `${(bytes / 1000).toFixed(1)} KB`;
  // As the rows of bench/run-benchmarks: what, with its goal, and the figure.
  const row = (what, value) => console.log(`${what.padEnd(64)} ${value.padStart(14)}`);
  row(`page: first picture, first visit, median of ${RUNS}`, `${median(of('page', 0, 'firstPicture')).toFixed(1)} ms`);
  row(`reference: first picture, first visit, median of ${RUNS}`, `${median(of('reference', 0, 'firstPicture')).toFixed(1)} ms`);
  row(`page / reference, first visit, median of ${RUNS} pairs (goal <= 1.35)`, median(ratios(0)).toFixed(3));
  row('page: first visit on the wire (goal <= 85 KB)', kb(median(of('page', 0, 'bytes'))));
  row('reference: first visit on the wire', kb(median(of('reference', 0, 'bytes'))));
  row(`page: first picture, second visit, median of ${RUNS}`, `${median(of('page', 1, 'firstPicture')).toFixed(1)} ms`);
  row(`reference: first picture, second visit, median of ${RUNS}`, `${median(of('reference', 1, 'firstPicture')).toFixed(1)} ms`);
  row(`page / reference, second visit, median of ${RUNS} pairs (goal <= 1.1)`, median(ratios(1)).toFixed(3));
  row('page: second visit on the wire (goal 0 bytes)', `${Math.max(...of('page', 1, 'bytes'))} bytes`);
  row(`page: key to the next picture, median of ${KEYS} (goal <= 8 ms)`, `${median(answers).toFixed(1)} ms`);
} finally {
  await browser.close();
  await pageServer.close();
  await referenceServer.close();
}
