// The built page (TORVELIN_WEB_DIST, by default dist/web) behind Debian's
// nginx with packaging/nginx/torvelin.conf, as shipped but for its port and
// root, and behind web/tools/serve.mjs: nginx runs as this test's own process on a
// free port of 127.0.0.1, both serve one copy of the page in a scratch
// folder, with a dotfile, a .git folder and a link to /etc/passwd added.
// nginx's headers are checked (the types, the precompressed copies, the
// cache rules, the page's CSP), both servers must send the same for every
// file, neither the added files, and the first screen is compared with the
// desktop's.
//   node --test tests/web/nginx.test.mjs
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { cp, mkdtemp, mkdir, readdir, readFile, rm, symlink, writeFile } from 'node:fs/promises';
import { request } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';

import { canvasPicture, launchBrowser, openPage, waitForFirstPicture } from './browser.mjs';
import { decodePng } from '../../web/tools/png.mjs';
import { serveFolder } from '../../web/tools/serve.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));
const BROTLI_MODULE = '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';
// What a host must never send, added to the page's copy.
const SECRETS = { '.env': 'TOKEN=not-for-visitors\n', '.git/config': '[core]\n\tbare = false\n' };
const LINK_OUT = 'passwd'; // -> /etc/passwd

function freePort() {
  return new Promise((found, failed) => {
    const probe = createServer().once('error', failed).listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => found(port));
    });
  });
}

// The shipped server block with only its port and root replaced.
async function serverBlock(port, root) {
  let text = await readFile(join(SOURCE, 'packaging/nginx/torvelin.conf'), 'utf8');
  const replace = (pattern, by) => {
    assert.match(text, pattern, `torvelin.conf has no ${pattern}`);
    text = text.replace(pattern, by);
  };
  replace(/^ *listen 80;$/m, `    listen 127.0.0.1:${port};`);
  replace(/^ *listen \[::\]:80;\n/m, '');
  replace(/^ *root \/var\/www\/torvelin;$/m, `    root ${root};`);
  return text;
}

let scratch, site, nginx, base, nginxLog = '', startLog, node;
before(async () => {
  scratch = await mkdtemp(join(tmpdir(), 'torvelin-nginx-'));
  await mkdir(join(scratch, 'temp'));
  site = join(scratch, 'site');
  await cp(DIST, site, { recursive: true });
  await mkdir(join(site, '.git'));
  for (const [name, text] of Object.entries(SECRETS)) await writeFile(join(site, name), text);
  await symlink('/etc/passwd', join(site, LINK_OUT));
  const port = await freePort();
  await writeFile(join(scratch, 'torvelin.conf'), await serverBlock(port, site));
  const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi']
    .map((kind) => `${kind}_temp_path ${join(scratch, 'temp', kind)};`).join('\n  ');
  await writeFile(join(scratch, 'nginx.conf'), `load_module ${BROTLI_MODULE};
pid ${join(scratch, 'nginx.pid')};
error_log stderr;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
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
  startLog = nginxLog;
  node = await serveFolder(site);
});
after(async () => {
  await node?.close();
  if (nginx && nginx.exitCode === null) {
    const ended = new Promise((done) => nginx.once('exit', done));
    nginx.kill('SIGTERM');
    await ended;
  }
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

// A request as a browser makes it, to nginx unless `server` is given; fetch
// would decode the body itself.
function get(path, headers = {}, server = base) {
  return new Promise((done, failed) => {
    request(new URL(path, server), { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', failed).end();
  });
}

// Whether nginx sent the copy `expected` (br, gzip or none), or the one it
// falls back to: with disable_symlinks, brotli_static of Debian 12 at times
// misses the brotli copy (it looks for the file under a name a few bytes
// too long, ngx_brotli issue 134) and the gzip copy or the plain file goes
// out instead, which is slower but right.
function isCopyOf(sent, expected, accepted) {
  if (sent === expected) return true;
  return expected === 'br' && sent === (/gzip/.test(accepted) ? 'gzip' : undefined);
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
    const sent = answer.headers['content-encoding'];
    assert.ok(isCopyOf(sent, c.encoding === 'identity' ? undefined : c.encoding, c.encoding), `${what}: ${sent} sent`);
    const decode = { br: brotliDecompressSync, gzip: gunzipSync }[sent] ?? ((bytes) => bytes);
    assert.deepEqual(decode(answer.body), await readFile(join(DIST, c.plain)), `${what}: the body is not the file`);
    assert.ok(answer.headers.etag, `${what}: no ETag`);
    const again = await get(c.path, { 'Accept-Encoding': c.encoding, 'If-None-Match': answer.headers.etag });
    assert.equal(again.status, 304, `${what} with its ETag`);
  }
});

test('nginx starts without a warning', () => {
  assert.equal(startLog, '', 'nginx wrote at its start');
});

// The policy of docs/web-hosting.md: a name's type by its ending, cached for
// ever when it carries a content hash, revalidated otherwise.
const TYPES = [
  [/\.html$/, 'text/html; charset=utf-8'],
  [/\.js$/, 'text/javascript; charset=utf-8'],
  [/\.wasm$/, 'application/wasm'],
  [/\.webmanifest$/, 'application/manifest+json; charset=utf-8'],
  [/\.svg$/, 'image/svg+xml; charset=utf-8'],
  [/\.png$/, 'image/png'],
  [/\.txt$/, 'text/plain; charset=utf-8'],
  [/\.(data|gz|br)$/, 'application/octet-stream'],
];
const expectedType = (name) => TYPES.find(([ending]) => ending.test(name))?.[1];
const expectedCache = (name) => (/\.[0-9a-f]{16}\.[a-z]+$/.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache');

test('nginx and serve.mjs send the same type, caching, CSP and copy for every file of the page', { timeout: 60000 },
  async () => {
    const html = await readFile(join(DIST, 'index.html'), 'utf8');
    const metaPolicy = html.match(/http-equiv="Content-Security-Policy"\s+content="([^"]+)"/)[1];
    const names = (await readdir(DIST)).sort();
    assert.ok(names.some((name) => /^torvelin-keeper\.[0-9a-f]{16}\.wasm$/.test(name)), 'no keeper module in the page');
    const compared = ['content-type', 'cache-control', 'content-security-policy', 'x-content-type-options'];
    for (const [path, name] of [['/', 'index.html'], ...names.map((each) => [`/${each}`, each])]) {
      assert.ok(expectedType(name), `${name}: a file of a kind the policy does not name`);
      const plain = await readFile(join(DIST, name));
      for (const encoding of ['identity', 'gzip, deflate, br']) {
        const what = `${path} (${encoding})`;
        const [fromNginx, fromNode] = await Promise.all([base, node.url].map((server) =>
          get(path, { 'Accept-Encoding': encoding }, server)));
        const headers = (answer) => Object.fromEntries(compared.map((header) => [header, answer.headers[header]]));
        assert.deepEqual(headers(fromNode), headers(fromNginx), `${what}: serve.mjs differs from nginx`);
        assert.deepEqual([fromNginx.status, fromNode.status], [200, 200], what);
        assert.equal(fromNginx.headers['content-type'], expectedType(name), what);
        assert.equal(fromNginx.headers['cache-control'], expectedCache(name), what);
        assert.equal(fromNginx.headers['content-security-policy'], metaPolicy, what);
        assert.equal(fromNginx.headers['x-content-type-options'], 'nosniff', what);
        const [nginxCopy, nodeCopy] = [fromNginx, fromNode].map((answer) => answer.headers['content-encoding']);
        assert.ok(isCopyOf(nginxCopy, nodeCopy, encoding), `${what}: nginx sent ${nginxCopy}, serve.mjs ${nodeCopy}`);
        for (const answer of [fromNginx, fromNode]) {
          const decode = { br: brotliDecompressSync, gzip: gunzipSync }[answer.headers['content-encoding']];
          assert.deepEqual(decode ? decode(answer.body) : answer.body, plain, `${what}: the body is not the file`);
        }
      }
    }
  });

test('neither server sends a dotfile, a .git folder\'s files or a link out of the folder', { timeout: 20000 },
  async () => {
    const secrets = [...Object.values(SECRETS), await readFile('/etc/passwd', 'utf8')];
    for (const path of ['/.env', '/.git/config', '/.git/', `/${LINK_OUT}`, '/%2eenv', '/.git%2fconfig']) {
      for (const server of [base, node.url]) {
        const what = `${path} from ${server === base ? 'nginx' : 'serve.mjs'}`;
        const answer = await get(path, {}, server);
        assert.ok(answer.status === 403 || answer.status === 404, `${what}: ${answer.status}`);
        const body = answer.body.toString();
        for (const secret of secrets) assert.ok(!body.includes(secret.trim()), `${what} sent the file`);
      }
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
