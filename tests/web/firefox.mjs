// Firefox ESR for the page tests: puppeteer-core over WebDriver BiDi, with its
// profile and its home in the scratch folder the caller gives, so nothing is
// left behind.
import { constants } from 'node:fs';
import { access, mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

import { environmentIn } from './engine_home.mjs';

// Debian's firefox-esr, unless TORVELIN_FIREFOX names another.
const FIREFOX = process.env.TORVELIN_FIREFOX ?? '/usr/bin/firefox-esr';
const START_MS = 30000;

// Firefox ESR headless, its profile in `scratch`: { name, version, open(url, { width, height }), close() }.
export async function launchFirefox(scratch) {
  await access(FIREFOX, constants.X_OK).catch(() => {
    throw new Error(`no Firefox at ${FIREFOX} (install firefox-esr, or set TORVELIN_FIREFOX)`);
  });
  const profile = join(scratch, 'firefox-profile');
  await mkdir(profile, { recursive: true });
  const browser = await puppeteer.launch({ browser: 'firefox', protocol: 'webDriverBiDi', executablePath: FIREFOX,
    headless: true, userDataDir: profile, env: await environmentIn(join(scratch, 'firefox-home')),
    timeout: START_MS, protocolTimeout: START_MS,
    // The machine may have no network, and the page needs none.
    extraPrefsFirefox: { 'app.update.enabled': false, 'network.connectivity-service.enabled': false,
      'browser.safebrowsing.update.enabled': false } });
  return {
    name: 'Firefox',
    version: await browser.version(),
    open: async (url, size) => tabOf(await browser.newPage(), url, size),
    close: () => browser.close(),
  };
}

// A new tab on `url`, with the actions the engine tests use.
async function tabOf(page, url, { width = 1400, height = 1100 } = {}) {
  await page.setViewport({ width, height });
  await page.goto(url);
  return {
    evaluate: (fn, ...args) => page.evaluate(fn, ...args),
    waitFor: (fn, arg, timeout) => page.waitForFunction(fn, { timeout, polling: 50 }, arg),
    async press(key, { shift = false } = {}) {
      if (shift) await page.keyboard.down('Shift');
      await page.keyboard.press(key);
      if (shift) await page.keyboard.up('Shift');
    },
    pickFiles: async (selector, paths) => (await page.$(selector)).uploadFile(...paths),
    reload: () => page.reload(),
    close: () => page.close(),
  };
}
