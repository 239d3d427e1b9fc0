// The browser build in headless Chromium, served from 127.0.0.1 with gzip:
// the first picture from navigation, a key to the picture that answers it,
// and the bytes one visit transfers; each beside its goal.
//   node bench/web_page.mjs DIST      (DIST: the built page, dist/web)
import { openPage, press, startBrowser, waitForFirstPicture } from '../tests/web/browser.mjs';

const RUNS = 9;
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

const [dist] = process.argv.slice(2);
if (!dist) {
  console.error('usage: node bench/web_page.mjs DIST');
  process.exit(2);
}
const session = await startBrowser(dist);
try {
  // Each visit in a fresh browser context: nothing cached.
  const firstPictures = [];
  let transferred = 0;
  for (let run = 0; run < RUNS; ++run) {
    const context = await session.browser.createBrowserContext();
    const before = session.server.bytesSent();
    const { page } = await openPage({ browser: context, server: session.server }, { beforeLoad: notePictures });
    await waitForFirstPicture(page);
    firstPictures.push(await page.evaluate(() => window.benchPictures[0]));
    transferred = session.server.bytesSent() - before;
    await context.close();
  }

  // The menu's highlight moving down, one key at a time.
  const { page } = await openPage(session, { beforeLoad: notePictures });
  await waitForFirstPicture(page);
  await press(page, 'Enter');
  for (let k = 0; k < KEYS; ++k) await press(page, 'ArrowDown');
  const { keys, pictures } = await page.evaluate(() => ({ keys: window.benchKeys, pictures: window.benchPictures }));
  const answers = keys.slice(1).map((key) => pictures.find((time) => time >= key) - key);

  // As the rows of bench/run-benchmarks: what, with its goal, and the figure.
  const row = (what, value) => console.log(`${what.padEnd(64)} ${value.padStart(14)}`);
  row(`page: first picture from navigation, median of ${RUNS} (goal <= 100 ms)`, `${median(firstPictures).toFixed(1)} ms`);
  row(`page: key to the next picture, median of ${KEYS} (goal <= 8 ms)`, `${median(answers).toFixed(1)} ms`);
  row('page: one visit\'s transfer, gzip (goal <= 150 KB)', `${(transferred / 1000).toFixed(1)} KB`);
} finally {
  await session.close();
}
