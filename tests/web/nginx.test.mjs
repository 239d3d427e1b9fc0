// The built page (TORVELIN_WEB_DIST, by default dist/web) behind Debian's
// nginx with packaging/nginx/torvelin.conf, as shipped but for its port and
// root: nginx runs as this test's own process on a free port of 127.0.0.1,
// with its files in a scratch folder. Its headers are checked (the types, the
// precompressed copies, the cache rules, the page's CSP), and the first
// screen is compared with the desktop's.
//   node --test tests/web/nginx.test.mjs
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { mkdtemp, mkdir, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';

import { canvasPicture, launchBrowser, openPage, waitForFirstPicture } from './browser.mjs';
import { decodePng } from '../../web/tools/png.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));
const BROTLI_MODULE = '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';

function freePort() {
  return new Promise((found, failed) => {
    const probe = createServer().once('error', failed).listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => found(port));
    });
  });
}

// The shipped server block with only its port and root replaced.
async function serverBlock(port) {
  let text = await readFile(join(SOURCE, 'packaging/nginx/torvelin.conf'), 'utf8');
  const replace = (pattern, by) => {
    assert.match(text, pattern, `torvelin.conf has no ${pattern}`);
    text = text.replace(pattern, by);
  };
  replace(/^ *listen 80;$/m, `    listen 127.0.0.1:${port};`);
  replace(/^ *listen \[::\]:80;\n/m, '');
  replace(/^ *root \/var\/www\/torvelin;$/m, `    root ${DIST};`);
  return text;
}

let scratch, nginx, base, nginxLog = '';
before(async () => {
  scratch = await mkdtemp(join(tmpdir(), 'torvelin-nginx-'));
  await mkdir(join(scratch, 'temp'));
  const port = await freePort();
  await writeFile(join(scratch, 'torvelin.conf'), await serverBlock(port));
  const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
    .map((kind) => `${kind}_temp_path ${join(scratch, 'temp', kind)};`).join('\n  ');
  await writeFile(join(scratch, 'nginx.conf'), `load_module ${BROTLI_MODULE};
pid ${join(scratch, 'nginx.pid')};
error_log stderr;
events { worker_connections 64; }
http {
  access_log off;
  ${temp}
  include ${join(scratch, 'torvelin.conf')};
}
`);
  nginx = spawn('nginx', ['-p', scratch, '-c', join(scratch, 'nginx.conf'), '-g', 'daemon off; master_process off;'],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  nginx.stderr.on('data', (chunk) => { nginxLog += chunk; });
  base = `http://127.0.0.1:${port}/`;
  for (let attempt = 0; ; ++attempt) {
    if (nginx.exitCode !== null) assert.fail(`nginx ended: ${nginxLog}`);
    try {
      await fetch(base);
      break;
    } catch {
      if (attempt > 100) assert.fail(`nginx does not answer: ${nginxLog}`);
      await new Promise((wait) => setTimeout(wait, 50));
    }
  }
});
after(async () => {
  if (nginx && nginx.exitCode === null) {
    const ended = new Promise((done) => nginx.once('exit', done));
    nginx.kill('SIGTERM');
    await ended;
  }
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

// A request as a browser makes it; fetch would decode the body itself.
function get(path, headers = {}) {
  return new Promise((done, failed) => {
    request(new URL(path, base), { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', failed).end();
  });
}

const moduleFile = async (ext) => (await readdir(DIST)).find((name) => new RegExp(`^torvelin\\.[0-9a-f]{16}\\.${ext}$`).test(name));

test('nginx sends the types, the precompressed copies, the cache rules, the CSP and nosniff', { timeout: 20000 }, async () => {
  const html = await readFile(join(DIST, 'index.html'), 'utf8');
  const metaPolicy = html.match(/http-equiv="Content-Security-Policy"\s+content="([^"]+)"/)[1];
  const wasm = await moduleFile('wasm');
  const js = await moduleFile('js');
  const cases = [
    { path: '/', encoding: 'br', type: /^text\/html/, cache: 'no-cache', plain: 'index.html' },
    { path: `/${wasm}`, encoding: 'gzip', type: /^application\/wasm$/, cache: 'public, max-age=31536000, immutable', plain: wasm },
    { path: `/${wasm}`, encoding: 'br', type: /^application\/wasm$/, cache: 'public, max-age=31536000, immutable', plain: wasm },
    { path: `/${js}`, encoding: 'identity', type: /^text\/javascript/, cache: 'public, max-age=31536000, immutable', plain: js },
    { path: '/sw.js', encoding: 'gzip', type: /^text\/javascript/, cache: 'no-cache', plain: 'sw.js' },
    { path: '/manifest.webmanifest', encoding: 'br', type: /^application\/manifest\+json/, cache: 'no-cache', plain: 'manifest.webmanifest' },
  ];
  for (const c of cases) {
    const answer = await get(c.path, { 'Accept-Encoding': c.encoding });
    const what = `${c.path} (${c.encoding})`;
    assert.equal(answer.status, 200, what);
    assert.match(answer.headers['content-type'], c.type, what);
    assert.equal(answer.headers['cache-control'], c.cache, what);
    assert.equal(answer.headers['content-security-policy'], metaPolicy, what);
    assert.equal(answer.headers['x-content-type-options'], 'nosniff', what);
    assert.equal(answer.headers['content-encoding'], c.encoding === 'identity' ? undefined : c.encoding, what);
    const decode = { br: brotliDecompressSync, gzip: gunzipSync, identity: (bytes) => bytes }[c.encoding];
    assert.deepEqual(decode(answer.body), await readFile(join(DIST, c.plain)), `${what}: the body is not the file`);
    assert.ok(answer.headers.etag, `${what}: no ETag`);
    const again = await get(c.path, { 'Accept-Encoding': c.encoding, 'If-None-Match': answer.headers.etag });
    assert.equal(again.status, 304, `${what} with its ETag`);
  }
});

test('the page behind nginx shows its first screen as on the desktop', { timeout: 60000 }, async () => {
  const browser = await launchBrowser();
  try {
    const { page, faults } = await openPage({ browser, server: { url: base } });
    await waitForFirstPicture(page);
    const shown = await canvasPicture(page);
    const expected = decodePng(await readFile(join(SOURCE, 'docs/screens/language-nl.png')));
    assert.equal(`${shown.width} x ${shown.height}`, `${expected.width} x ${expected.height}`);
    assert.ok(Buffer.from(shown.rgb).equals(Buffer.from(expected.rgb)), 'the first screen differs from the desktop\'s');
    assert.deepEqual(faults, []);
  } finally {
    await browser.close();
  }
});
