// The README's picture of the page in headless Chromium: the built page
// (make web) on its main menu in English, in a window that fits it once.
//   node tools/web_screenshot.mjs DIST OUT.png
import { openPage, press, startBrowser, waitForFirstPicture } from '../tests/web/browser.mjs';

const [dist, out] = process.argv.slice(2);
if (!dist || !out) {
  console.error('usage: node tools/web_screenshot.mjs DIST OUT.png');
  process.exit(2);
}
const session = await startBrowser(dist);
try {
  const { page } = await openPage(session, { width: 800, height: 600 });
  await waitForFirstPicture(page);
  for (const key of ['ArrowRight', 'Enter']) await press(page, key);
  await page.screenshot({ path: out });
} finally {
  await session.close();
}
