// Headless Chromium on the served page: starting the browser, opening the
// page, typing a key and waiting for the program's next picture, and reading
// the canvas back as RGB pixels.
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

import { decodePng } from '../../web/tools/png.mjs';
import { serveFolder } from '../../web/tools/serve.mjs';

// Chromium from TORVELIN_CHROMIUM, otherwise the first of its usual names on PATH.
function chromiumPath() {
  if (process.env.TORVELIN_CHROMIUM) return process.env.TORVELIN_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found on PATH (set TORVELIN_CHROMIUM)');
}

// The browser and the server of `folder`. Chromium's own connections to the
// outside (updates, sync, field trials) are off: the machine may have no
// network, and the page needs none. `args` are further Chromium switches
// (such as --lang=de).
export async function startBrowser(folder, { args: extra = [] } = {}) {
  const server = await serveFolder(folder);
  const browser = await launchBrowser(extra);
  return {
    server,
    browser,
    async close() {
      await browser.close();
      await server.close();
    },
  };
}

// A new tab on the page (at `url`, by default the session's server) in a
// window of width x height CSS pixels at devicePixelRatio `ratio`, a phone's
// touch screen when `touch`. `requests` collects the address of every
// request the page makes to a server; `faults` its uncaught errors and the sanitizers'
// reports on its console.
export async function openPage(session, { width = 1400, height = 1100, ratio = 1, touch = false, beforeLoad,
  url = session.server.url } = {}) {
  const page = await session.browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: touch, hasTouch: touch });
  const requests = [];
  const faults = [];
  // data: addresses (the first screen in index.html) are not requests.
  page.on('request', (request) => {
    if (!request.url().startsWith('data:')) requests.push(`${request.method()} ${request.url()}`);
  });
  page.on('pageerror', (error) => faults.push(error.message));
  page.on('console', (message) => {
    if (/Sanitizer|runtime error:|Aborted/.test(message.text())) faults.push(message.text());
  });
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(url);
  return { page, requests, faults };
}

// Headless Chromium alone, for a page served by another server.
export function launchBrowser(extra = []) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', ...extra];
  // Chromium refuses to run as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
}

// Waits for the program's first picture, or for its end before one.
export function waitForFirstPicture(page, timeout = 20000) {
  return page.waitForFunction(() => window.torvelinPage.frames > 0 || window.torvelinPage.exitCode !== null,
    { timeout });
}

// A new tab as openPage makes it, once the program has shown its first
// picture and is running.
export async function openRunningPage(session, options, timeout = 20000) {
  const opened = await openPage(session, options);
  await waitForFirstPicture(opened.page, timeout);
  const ended = await opened.page.evaluate(() => window.torvelinPage.exitCode);
  if (ended !== null) throw new Error(`the program ended at start-up (exit ${ended}): ${opened.faults.join('\n')}`);
  return opened;
}

// Waits until the service worker of the tab's page has kept its build: it
// is active and nothing is being installed.
export function workerSettled(page, timeout = 20000) {
  return page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return registration?.active?.state === 'activated' && registration.installing === null;
  }, { polling: 50, timeout });
}

// Drops a file `name` holding `contents` (text, or bytes in a Buffer) onto
// the page, as a visitor drops one.
export function dropFile(page, name, contents) {
  return page.evaluate((fileName, fileContents) => {
    const dropped = new DataTransfer();
    dropped.items.add(new File([typeof fileContents === 'string' ? fileContents : new Uint8Array(fileContents)], fileName));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
  }, name, typeof contents === 'string' ? contents : Array.from(contents));
}

// Presses `key` (a puppeteer key name) once the program waits, and waits for
// the picture that answers it or for the program's end.
export function press(page, key, timeout = 20000) {
  return answered(page, () => page.keyboard.press(key), timeout);
}

// Presses each key of `names` in turn, as press does.
export async function pressEach(page, names, timeout = 20000) {
  for (const name of names) await press(page, name, timeout);
}

// Taps the element of `selector` on the touch screen, and waits as press does.
export function tap(page, selector, timeout = 20000) {
  return answered(page, () => page.tap(selector), timeout);
}

// Does `act` and waits for the program's next picture, its end or its error box.
async function answered(page, act, timeout) {
  const frames = await page.evaluate(() => window.torvelinPage.frames);
  await act();
  await page.waitForFunction(
    (before) => window.torvelinPage.frames > before || window.torvelinPage.exitCode !== null
      || document.getElementById('error-box').open,
    { timeout }, frames);
}

// What the canvas shows: { width, height, rgb }.
export async function canvasPicture(page) {
  const url = await page.$eval('#screen', (canvas) => canvas.toDataURL('image/png'));
  return decodePng(Buffer.from(url.slice(url.indexOf(',') + 1), 'base64'));
}

// Clicks `selector` on the session's tab `page` and waits for the download
// it starts, kept in `folder`: the download's file name.
export async function downloadBy(session, page, selector, folder) {
  const browserSession = await session.browser.target().createCDPSession();
  try {
    await browserSession.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder,
      eventsEnabled: true });
    const saved = new Promise((done, failed) => {
      let name = null;
      browserSession.on('Browser.downloadWillBegin', (event) => { name = event.suggestedFilename; });
      browserSession.on('Browser.downloadProgress', (event) => {
        if (event.state === 'completed') done(name);
        if (event.state === 'canceled') failed(new Error('the download was canceled'));
      });
    });
    await page.click(selector);
    return await saved;
  } finally {
    await browserSession.detach();
  }
}
