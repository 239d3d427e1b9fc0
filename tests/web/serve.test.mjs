// The static server of make web-serve: it sends the folder's files and
// nothing outside it, and a bad address does not stop it.
//   node --test tests/web/serve.test.mjs
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { serveFolder } from '../../web/serve.mjs';

let scratch, server;
before(async () => {
  scratch = await mkdtemp(join(tmpdir(), 'torvelin-serve-'));
  await mkdir(join(scratch, 'page'));
  await writeFile(join(scratch, 'page', 'index.html'), 'the page');
  await writeFile(join(scratch, 'secret.txt'), 'outside the folder');
  server = await serveFolder(join(scratch, 'page'));
});
after(async () => {
  await server?.close();
  await rm(scratch, { recursive: true, force: true });
});

// A raw request, so that the address reaches the server as written.
function get(path) {
  const { hostname, port } = new URL(server.url);
  return new Promise((resolve, reject) => {
    const sent = request({ hostname, port, path, method: 'GET' }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => { body += chunk; });
      response.on('end', () => resolve({ status: response.statusCode, body }));
    });
    sent.on('error', reject);
    sent.end();
  });
}

test('the folder\'s files are sent, the folder\'s address gives its index', { timeout: 10000 }, async () => {
  assert.deepEqual(await get('/'), { status: 200, body: 'the page' });
  assert.deepEqual(await get('/index.html'), { status: 200, body: 'the page' });
  assert.equal((await get('/missing.js')).status, 404);
});

test('nothing outside the folder is sent, and bad addresses leave the server running', { timeout: 10000 }, async () => {
  for (const path of ['/../secret.txt', '/%2e%2e/secret.txt', '/..%2fsecret.txt', '/%2e%2e%2fsecret.txt']) {
    const { status, body } = await get(path);
    assert.notEqual(body, 'outside the folder', path);
    assert.ok(status === 403 || status === 404, `${path}: ${status}`);
  }
  assert.equal((await get('/%E0%A4%A')).status, 400);
  assert.deepEqual(await get('/'), { status: 200, body: 'the page' });
});
