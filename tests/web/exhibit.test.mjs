// The page for an exhibit in headless Chromium: the Full screen button shows
// the picture alone on the screen, 4:3, centred on black and sharp, with the
// pointer hidden, and keys still reach the program; ?kiosk&idle=SECONDS
// shows it alone in the window, and the program goes back to the language
// screen when no key comes for that long and after Stop.
//   node --test tests/web/exhibit.test.mjs
import assert from 'node:assert/strict';
import { mkdir, writeFile } from 'node:fs/promises';
import { after, before, describe, test } from 'node:test';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { canvasPicture, openRunningPage, press, pressEach, startBrowser } from './browser.mjs';
import { decodePng, encodePng } from '../../web/tools/png.mjs';
import { expectPicture, pixel, reference } from './pictures.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));
const ANSWER_MS = Number(process.env.TORVELIN_WEB_ANSWER_MS ?? 20000);
const YELLOW = [252, 252, 84];

let session;
before(async () => { session = await startBrowser(DIST); });
after(async () => { await session?.close(); });

// Where the picture lies on a screen of width x height device pixels,
// worked out by hand: 1920 x 1080 keeps the whole factor 2 (960 rows are
// 89 % of 1080), 1366 x 768 fills its height at 1.6, 1280 x 1024 its width
// at 2, 1280 x 720 its height at 1.5.
const PLACEMENTS = {
  '1920x1080': { x: 320, y: 60, width: 1280, height: 960 },
  '1366x768': { x: 171, y: 0, width: 1024, height: 768 },
  '1280x1024': { x: 0, y: 32, width: 1280, height: 960 },
  '1280x720': { x: 160, y: 0, width: 960, height: 720 },
};

// The screen pixel under the centre of picture pixel i of an axis.
const underCentre = (start, length, pictureLength, i) => start + Math.floor((i + 0.5) * length / pictureLength);

// The first fault of the screen against the picture placed there: a border
// pixel that is not black, or a picture pixel whose centre does not show its
// colour; null when there is none.
function placementFault(screen, picture, p) {
  for (let y = 0; y < screen.height; ++y)
    for (let x = 0; x < screen.width; ++x) {
      const inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
      if (!inside && pixel(screen, x, y).some((value) => value !== 0)) return `border pixel (${x},${y}) is ${pixel(screen, x, y)}`;
    }
  for (let py = 0; py < 480; ++py)
    for (let px = 0; px < 640; ++px) {
      const x = underCentre(p.x, p.width, 640, px), y = underCentre(p.y, p.height, 480, py);
      const shown = pixel(screen, x, y), own = pixel(picture, px, py);
      if (shown.some((value, i) => value !== own[i]))
        return `picture pixel (${px},${py}) at (${x},${y}) is ${shown} instead of ${own}`;
    }
  return null;
}

// The screen as the page shows it, in device pixels.
const screenshot = async (page) => decodePng(Buffer.from(await page.screenshot()));

// Fails with the first fault of the screen; the screenshot is kept in
// TORVELIN_WEB_FAILURES (when set) for a look.
async function expectPlaced(page, picture, name) {
  const screen = await screenshot(page);
  const key = `${screen.width}x${screen.height}`;
  assert.ok(PLACEMENTS[key], `no placement worked out for a screen of ${key}`);
  const fault = placementFault(screen, picture, PLACEMENTS[key]);
  if (fault && process.env.TORVELIN_WEB_FAILURES) {
    await mkdir(process.env.TORVELIN_WEB_FAILURES, { recursive: true });
    await writeFile(join(process.env.TORVELIN_WEB_FAILURES, `${name}-${key}.png`), encodePng(screen));
  }
  assert.equal(fault, null, `${name} on ${key}: ${fault}`);
}

// The page's own layout of the picture, run in the page: the stage's place
// and size, and those of each canvas shown.
const pictureLayout = () => JSON.stringify(['stage', 'screen', 'sharp'].map((id) => {
  const element = document.getElementById(id);
  return element.hidden ? 'hidden' : element.style.cssText;
}));

describe('full screen', () => {
  const SCREENS = [
    { width: 1920, height: 1080 },
    { width: 1366, height: 768 },
    { width: 1280, height: 1024 },
    // 1366 x 768 device pixels at devicePixelRatio 2.
    { width: 683, height: 384, ratio: 2 },
  ];
  for (const { width, height, ratio = 1 } of SCREENS) {
    test(`in a ${width} x ${height} window at ratio ${ratio} the button shows the picture alone, placed, sharp, without the pointer; keys still arrive`,
      async () => {
        const { page, faults } = await openRunningPage(session, { width, height, ratio }, ANSWER_MS);
        try {
          const layoutBefore = await page.evaluate(pictureLayout);
          await page.click('#full-screen');
          await page.waitForFunction(() => document.fullscreenElement?.id === 'stage', { timeout: ANSWER_MS });
          await expectPlaced(page, await reference('language-nl'), 'full-screen-language');
          assert.equal(await page.$eval('#screen', (canvas) => getComputedStyle(canvas).cursor), 'none');
          assert.equal(await page.evaluate(() => document.activeElement?.id), 'screen');

          await press(page, 'ArrowRight', ANSWER_MS);
          const english = await reference('language-en');
          await expectPicture(await canvasPicture(page), english, 'full-screen-english');
          await expectPlaced(page, english, 'full-screen-english');

          // Leaving full screen, the page lays the picture out as before.
          await page.evaluate(() => document.exitFullscreen());
          await page.waitForFunction(`document.fullscreenElement === null && (${pictureLayout})() === ${JSON.stringify(layoutBefore)}`,
            { timeout: ANSWER_MS });
          assert.deepEqual(faults, []);
        } finally {
          await page.close();
        }
      });
  }
});

describe('kiosk', () => {
  const IDLE_SECONDS = 2;
  const kioskPage = () => openRunningPage(session,
    { width: 1280, height: 720, url: new URL(`?kiosk&idle=${IDLE_SECONDS}`, session.server.url).href }, ANSWER_MS);
  const language = () => reference('language-nl');

  test('the picture alone fills the window, without the page around it or the Full screen button', async () => {
    const { page, faults } = await kioskPage();
    try {
      await expectPlaced(page, await language(), 'kiosk-language');
      const shown = await page.evaluate(() => ['bar', 'help', 'full-screen'].map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return box.width > 0 && box.height > 0;
      }));
      assert.deepEqual(shown, [false, false, false]);
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });

  // The picture the program shows next, once it has shown it.
  async function nextPicture(page, timeout) {
    const frames = await page.evaluate(() => window.torvelinPage.frames);
    await page.waitForFunction((before) => window.torvelinPage.frames > before, { timeout }, frames);
    return canvasPicture(page);
  }

  test('without a key for the idle time, the menu goes back to the language screen, and so does Stop', async () => {
    const { page, faults } = await kioskPage();
    try {
      await pressEach(page, ['Enter'], ANSWER_MS);
      assert.deepEqual(pixel(await canvasPicture(page), 517, 112 + 16), YELLOW, 'the menu on item 1');
      const sinceKey = Date.now();
      const back = await nextPicture(page, IDLE_SECONDS * 1000 + ANSWER_MS);
      assert.ok(Date.now() - sinceKey >= IDLE_SECONDS * 1000 - 100, 'back before the idle time had passed');
      await expectPicture(back, await language(), 'kiosk-idle-language');

      // Stop: the menu, up to its last item, chosen.
      await pressEach(page, ['Enter', 'ArrowUp', 'Enter'], ANSWER_MS);
      await expectPicture(await canvasPicture(page), await language(), 'kiosk-stop-language');
      assert.equal(await page.evaluate(() => window.torvelinPage.exitCode), null, 'the program ended on Stop');
      assert.deepEqual(faults, []);
    } finally {
      await page.close();
    }
  });

  test('a bad idle time is refused by the program with exit code 64', async () => {
    const page = await session.browser.newPage();
    try {
      await page.goto(new URL('?kiosk&idle=soon', session.server.url).href);
      await page.waitForFunction(() => window.torvelinPage.exitCode !== null, { timeout: ANSWER_MS });
      assert.equal(await page.evaluate(() => window.torvelinPage.exitCode), 64);
    } finally {
      await page.close();
    }
  });
});
