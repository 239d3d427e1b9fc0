// The README's pictures of the page in headless Chromium: the built page
// (make web) on its main menu in English, reached as a visitor would, with
// the keys in a desktop window that fits the picture once, or with taps on
// the pad on a phone (390 x 844 CSS pixels at devicePixelRatio 3, touch).
//   node tools/web_screenshot.mjs DIST OUT.png [desktop|phone]
import { openPage, press, startBrowser, tap, waitForFirstPicture } from '../tests/web/browser.mjs';

const [dist, out, kind = 'desktop'] = process.argv.slice(2);
if (!dist || !out || !['desktop', 'phone'].includes(kind)) {
  console.error('usage: node tools/web_screenshot.mjs DIST OUT.png [desktop|phone]');
  process.exit(2);
}
const session = await startBrowser(dist);
try {
  if (kind === 'phone') {
    const { page } = await openPage(session, { width: 390, height: 844, ratio: 3, touch: true });
    await waitForFirstPicture(page);
    for (const key of ['ArrowRight', 'Enter']) await tap(page, `#pad [data-key="${key}"]`);
    // The page down to its last line; the window below it is empty.
    const bottom = await page.$eval('main', (main) => Math.ceil(main.getBoundingClientRect().bottom) + 8);
    await page.screenshot({ path: out, clip: { x: 0, y: 0, width: 390, height: Math.min(844, bottom) } });
  } else {
    const { page } = await openPage(session, { width: 800, height: 640 });
    await waitForFirstPicture(page);
    for (const key of ['ArrowRight', 'Enter']) await press(page, key);
    await page.screenshot({ path: out });
  }
} finally {
  await session.close();
}
