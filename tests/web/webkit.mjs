// WebKitGTK for the page tests: MiniBrowser driven by WebKitWebDriver over
// the W3C WebDriver protocol (HTTP and JSON, with node's fetch), on a
// virtual X server of its own. Everything the run writes (caches, settings)
// goes to the scratch folder the caller gives, so nothing is left behind.
import { spawn } from 'node:child_process';
import { constants } from 'node:fs';
import { access } from 'node:fs/promises';
import { createServer } from 'node:net';
import { join } from 'node:path';

import { environmentIn } from './engine_home.mjs';

// Where Debian's libwebkit2gtk-4.1-0 puts its test browser, unless
// TORVELIN_MINIBROWSER names another.
const MINIBROWSER = process.env.TORVELIN_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const DRIVER = 'WebKitWebDriver';
// Each call to the driver, and the browser's start, end within this.
const CALL_MS = 30000;
// The key of a web element's reference in WebDriver's JSON.
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
// WebDriver's code points for the keys the tests press.
const KEYS = { ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Enter: '\uE007',
  Tab: '\uE004', Shift: '\uE008' };

// A child process, stopped by stop(); `exited` resolves when it has ended.
// A command that cannot be started counts as ended at once. It is also
// stopped when the tests' process exits first (an uncaught failure, say).
function child(command, args, options) {
  const running = spawn(command, args, options);
  const orphaned = () => running.kill('SIGTERM');
  process.once('exit', orphaned);
  const exited = new Promise((done) => {
    running.once('exit', done);
    running.once('error', done);
  }).finally(() => process.off('exit', orphaned));
  return {
    process: running,
    exited,
    async stop() {
      if (running.exitCode === null && running.signalCode === null) running.kill('SIGTERM');
      await exited;
    },
  };
}

// A virtual X server on a display number it picks itself: { display, stop }.
async function startXvfb() {
  const server = child('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
  const display = await new Promise((done, failed) => {
    let text = '';
    const timer = setTimeout(() => failed(new Error('Xvfb named no display')), CALL_MS);
    server.process.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        done(`:${text.trim()}`);
      }
    });
    server.exited.then((end) => failed(new Error(`Xvfb ended (${end?.message ?? end}) before naming a display`)));
  });
  return { display, stop: server.stop };
}

// A port free on 127.0.0.1 at the moment of asking.
function freePort() {
  return new Promise((done, failed) => {
    const probe = createServer();
    probe.once('error', failed);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

// One call to the driver: the value of its answer, or an error naming the
// call and what the driver said.
async function call(base, method, path, body) {
  const response = await fetch(`${base}${path}`, {
    method,
    headers: { 'content-type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(CALL_MS),
  });
  const answer = await response.json().catch(() => ({}));
  if (!response.ok) {
    const { error, message } = answer.value ?? {};
    throw new Error(`WebDriver ${method} ${path}: ${error ?? response.status}: ${message ?? ''}`);
  }
  return answer.value;
}

// Waits until the driver answers on `base`, or fails when it ended or took too long.
async function driverReady(base, driver) {
  const deadline = Date.now() + CALL_MS;
  let ended = false;
  driver.exited.then(() => { ended = true; });
  while (!ended && Date.now() < deadline) {
    try {
      const status = await call(base, 'GET', '/status');
      if (status.ready !== false) return;
    } catch {
      // not listening yet
    }
    await new Promise((wait) => setTimeout(wait, 50));
  }
  throw new Error(ended ? `${DRIVER} ended at start-up` : `${DRIVER} did not answer within ${CALL_MS} ms`);
}

// MiniBrowser under WebKitWebDriver, its data in `scratch`:
// { name, version, open(url, { width, height }), close() }.
export async function launchWebKit(scratch) {
  await access(MINIBROWSER, constants.X_OK).catch(() => {
    throw new Error(`no MiniBrowser at ${MINIBROWSER} (install libwebkit2gtk-4.1-0, or set TORVELIN_MINIBROWSER)`);
  });
  const env = await environmentIn(join(scratch, 'webkit'));
  delete env.WAYLAND_DISPLAY;
  const xvfb = await startXvfb();
  let driver = null;
  try {
    const port = await freePort();
    driver = child(DRIVER, [`--port=${port}`, '--host=local'], { env: { ...env, DISPLAY: xvfb.display }, stdio: 'ignore' });
    const base = `http://127.0.0.1:${port}`;
    await driverReady(base, driver);
    const created = await call(base, 'POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] } } } });
    const session = `${base}/session/${created.sessionId}`;
    const running = { xvfb, driver };
    return {
      name: 'WebKit',
      version: `MiniBrowser ${created.capabilities.browserVersion}`,
      open: (url, size) => openTab(session, url, size),
      async close() {
        await call(session, 'DELETE', '').catch(() => {});
        await running.driver.stop();
        await running.xvfb.stop();
      },
    };
  } catch (error) {
    await driver?.stop();
    await xvfb.stop();
    throw error;
  }
}

// The session's one window on `url`, as a tab the engine tests drive.
async function openTab(session, url, { width = 1400, height = 1100 } = {}) {
  await call(session, 'POST', '/window/rect', { width, height });
  await call(session, 'POST', '/url', { url });
  const tab = {
    // Runs `fn(...args)` in the page (awaited when it returns a promise); its result.
    async evaluate(fn, ...args) {
      const script = `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${fn})(...Array.from(arguments).slice(0, -1)))
          .then((value) => done({ value }), (error) => done({ error: String(error) }));`;
      const result = await call(session, 'POST', '/execute/async', { script, args });
      if (result.error) throw new Error(`in the page: ${result.error}`);
      return result.value;
    },
    // Polls `fn(arg)` in the page until it is true; fails after `timeout` ms.
    async waitFor(fn, arg, timeout) {
      const deadline = Date.now() + timeout;
      while (!(await tab.evaluate(fn, arg))) {
        if (Date.now() > deadline) throw new Error(`waited ${timeout} ms in vain for ${fn}`);
        await new Promise((wait) => setTimeout(wait, 50));
      }
    },
    // Presses and releases `key` (a name of KEYS), Shift held when `shift`.
    press(key, { shift = false } = {}) {
      const down = shift ? [{ type: 'keyDown', value: KEYS.Shift }] : [];
      const up = shift ? [{ type: 'keyUp', value: KEYS.Shift }] : [];
      return call(session, 'POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions: [
        ...down, { type: 'keyDown', value: KEYS[key] }, { type: 'keyUp', value: KEYS[key] }, ...up] }] });
    },
    // Picks the files at `paths` in the file input of `selector`, as the file dialog would.
    async pickFiles(selector, paths) {
      const element = await call(session, 'POST', '/element', { using: 'css selector', value: selector });
      await call(session, 'POST', `/element/${element[ELEMENT]}/value`, { text: paths.join('\n') });
    },
    reload: () => call(session, 'POST', '/refresh', {}),
    // The one window stays for the session's next tab.
    close: () => call(session, 'POST', '/url', { url: 'about:blank' }),
  };
  return tab;
}
