// The static server of make web-serve and of the page's tests: it sends the
// folder's regular files and nothing else, the precompressed copies beside
// them as the browser accepts them, with ETags and cache rules, and a bad
// address or a strange file does not stop it.
//   node --test tests/web/serve.test.mjs
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { request } from 'node:http';
import { mkdtemp, mkdir, rm, symlink, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../web/tools/serve.mjs';

const HASHED = 'torvelin.0123456789abcdef.js';
const HASHED_TEXT = 'const answer = 42;\n'.repeat(50);
const PLAIN_TEXT = 'plain words '.repeat(40);

let scratch, server;
before(async () => {
  scratch = await mkdtemp(join(tmpdir(), 'torvelin-serve-'));
  const page = join(scratch, 'page');
  await mkdir(join(page, 'folder'), { recursive: true });
  await writeFile(join(page, 'index.html'), 'the page');
  await writeFile(join(page, HASHED), HASHED_TEXT);
  // The copies hold a word of their own, so that a test sees which was sent.
  await writeFile(join(page, `${HASHED}.gz`), gzipSync(HASHED_TEXT));
  await writeFile(join(page, `${HASHED}.br`), brotliCompressSync(HASHED_TEXT));
  await writeFile(join(page, 'plain.txt'), PLAIN_TEXT);
  await writeFile(join(page, 'gone.js.gz'), gzipSync('a copy whose file was deleted'));
  await writeFile(join(scratch, 'secret.txt'), 'outside the folder');
  execFileSync('mkfifo', [join(page, 'fifo.js')]);
  await symlink(join(scratch, 'secret.txt'), join(page, 'out.txt'));
  await symlink('/dev/zero', join(page, 'zero.data'));
  await symlink('plain.txt', join(page, 'inside.txt'));
  // Hidden names, and a plain name that links to one.
  await mkdir(join(page, '.git'));
  await writeFile(join(page, '.git/config'), 'secret');
  await writeFile(join(page, '.env'), 'secret');
  await writeFile(join(page, 'folder/.hidden.js'), 'secret');
  await symlink('.env', join(page, 'env.txt'));
  server = await serveFolder(page);
});
after(async () => {
  await server?.close();
  if (scratch) await rm(scratch, { recursive: true, force: true });
});

// A raw request, so that the address reaches the server as written and the
// body comes as sent.
function get(path, { method = 'GET', headers = {} } = {}) {
  const { hostname, port } = new URL(server.url);
  return new Promise((resolve, reject) => {
    const sent = request({ hostname, port, path, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers,
        body: Buffer.concat(chunks).toString('latin1') }));
    });
    sent.on('error', reject);
    sent.end();
  });
}
const status = async (path, options) => (await get(path, options)).status;

test('the folder\'s files are sent, the folder\'s address gives its index', { timeout: 10000 }, async () => {
  assert.equal((await get('/')).body, 'the page');
  assert.equal((await get('/index.html')).body, 'the page');
  assert.equal((await get('/inside.txt')).body, PLAIN_TEXT, 'a link within the folder');
  assert.equal(await status('/missing.js'), 404);
});

test('nothing outside the folder is sent, and bad addresses leave the server running', { timeout: 10000 }, async () => {
  for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%2e%2e%2fsecret.txt']) {
    const { status: code, body } = await get(path);
    assert.notEqual(body, 'outside the folder', path);
    assert.ok(code === 403 || code === 404, `${path}: ${code}`);
  }
  assert.equal(await status('/%E0%A4%A'), 400);
  assert.equal(await status('/index.html%00.js'), 400);
  assert.equal((await get('/')).body, 'the page');
});

test('only regular files inside the folder: a FIFO, a folder, links out, hidden names and a lone copy are refused', { timeout: 10000 },
  async () => {
    // More requests for the FIFO than the server has threads for files.
    const fifo = await Promise.all(Array.from({ length: 8 }, () => status('/fifo.js')));
    assert.deepEqual(fifo, Array(8).fill(404), 'the FIFO');
    for (const [path, expected] of [['/folder', 404], ['/folder/', 404], ['/out.txt', 403], ['/zero.data', 403],
      ['/gone.js', 404], ['/.env', 403], ['/.git/config', 403], ['/%2Egit/config', 403], ['/folder/.hidden.js', 403],
      ['/env.txt', 403]]) {
      assert.equal(await status(path, { headers: { 'Accept-Encoding': 'gzip' } }), expected, path);
    }
    assert.equal((await get('/')).body, 'the page', 'the server answers after them');
  });

test('GET and HEAD only', { timeout: 10000 }, async () => {
  for (const method of ['PUT', 'DELETE', 'PATCH', 'POST', 'OPTIONS']) {
    const answer = await get('/index.html', { method });
    assert.equal(answer.status, 405, method);
    assert.equal(answer.headers.allow, 'GET, HEAD', method);
  }
  const head = await get('/plain.txt', { method: 'HEAD' });
  assert.deepEqual([head.status, head.headers['content-length'], head.body], [200, `${PLAIN_TEXT.length}`, '']);
});

test('the copy the browser accepts is sent, q=0 refuses one, and nothing is compressed per request', { timeout: 10000 },
  async () => {
    const cases = [
      [HASHED, undefined, undefined],
      [HASHED, 'gzip, deflate, br', 'br'],
      [HASHED, 'gzip', 'gzip'],
      [HASHED, 'br;q=0, gzip', 'gzip'],
      [HASHED, 'gzip;q=0', undefined],
      [HASHED, 'gzip;q=0.5, br;q=0.4', 'gzip'],
      [HASHED, '*', 'br'],
      [HASHED, 'br, *;q=0', 'br'],
      [HASHED, '*;q=0', undefined],
      ['plain.txt', 'gzip, br', undefined],
    ];
    for (const [name, accepted, expected] of cases) {
      const { status: code, headers, body } = await get(`/${name}`, { headers: accepted ? { 'Accept-Encoding': accepted } : {} });
      const what = `${name} for ${accepted}`;
      assert.equal(code, 200, what);
      assert.equal(headers['content-encoding'], expected, what);
      assert.equal(headers.vary, 'Accept-Encoding', what);
      const bytes = Buffer.from(body, 'latin1');
      const decoded = { br: brotliDecompressSync, gzip: gunzipSync }[expected]?.(bytes) ?? bytes;
      assert.equal(decoded.toString(), name === HASHED ? HASHED_TEXT : PLAIN_TEXT, what);
    }
  });

test('an ETag with 304, hashed names cached for ever, the rest revalidated, nosniff', { timeout: 10000 }, async () => {
  for (const [path, cache] of [[`/${HASHED}`, 'public, max-age=31536000, immutable'], ['/plain.txt', 'no-cache'],
    ['/', 'no-cache']]) {
    for (const encoding of ['gzip', 'identity']) {
      const first = await get(path, { headers: { 'Accept-Encoding': encoding } });
      const what = `${path} (${encoding})`;
      assert.equal(first.headers['cache-control'], cache, what);
      assert.equal(first.headers['x-content-type-options'], 'nosniff', what);
      assert.match(first.headers.etag, /^"[^"]+"$/, what);
      assert.ok(first.headers['last-modified'], what);
      const again = await get(path, { headers: { 'Accept-Encoding': encoding, 'If-None-Match': first.headers.etag } });
      assert.deepEqual([again.status, again.body], [304, ''], what);
      const other = await get(path, { headers: { 'Accept-Encoding': encoding, 'If-None-Match': '"something else"' } });
      assert.equal(other.status, 200, what);
    }
  }
  // The copy and the plain file are told apart by their ETags.
  const gzipped = await get(`/${HASHED}`, { headers: { 'Accept-Encoding': 'gzip' } });
  const plain = await get(`/${HASHED}`);
  assert.notEqual(gzipped.headers.etag, plain.headers.etag);
});
