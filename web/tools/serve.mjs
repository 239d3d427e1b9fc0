// Serves a folder (the built page, dist/web) on 127.0.0.1, with Node's own
// http module only, as a static host should:
// - only regular files inside the folder, its real path checked after every
//   link is resolved (a link out of the folder is refused with 403; a FIFO,
//   a device or a folder is not found, 404), and none with a part of its
//   name or real path that starts with a dot (.env, .git/config: 403);
// - GET and HEAD only (405 otherwise);
// - the gzip or brotli copy make web wrote beside a file (name.gz, name.br)
//   when the browser accepts it and the plain file is there too; nothing is
//   compressed per request;
// - an ETag on every file, 304 when the browser has it already; names with a
//   content hash (torvelin.0123456789abcdef.wasm) cached for ever, every
//   other name revalidated;
// - on every answer the page's Content-Security-Policy and
//   X-Content-Type-Options: nosniff.
// The types, the caching and the policy are those of
// packaging/nginx/torvelin.conf (docs/web-hosting.md has the table).
// Small files are kept in memory, shared by every response, so many
// connections at once cost little; larger ones are streamed.
//   node web/tools/serve.mjs FOLDER [PORT]     PORT 0 (the default) picks a free one
import { constants } from 'node:fs';
import { open, realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, relative, sep } from 'node:path';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.json': 'application/json',
  '.svg': 'image/svg+xml; charset=utf-8',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
}; // anything else (.data, the .gz and .br copies): application/octet-stream
// The same policy as the page's own meta element.
const CONTENT_SECURITY_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval' 'sha256-0RFdBdpkPc/RJsS41OLF68EPuyJaqJ0KeuiWDSji314='; "
  + "style-src 'self' 'unsafe-inline'; connect-src 'self'; img-src 'self' data:; form-action 'none'";
const EVERY_ANSWER = { 'Content-Security-Policy': CONTENT_SECURITY_POLICY, 'X-Content-Type-Options': 'nosniff' };
const HASHED_NAME = /\.[0-9a-f]{16}\.[a-z]+$/;
const KEPT_BYTES = 1 << 20; // a file up to this size is kept in memory
const KEPT_TOTAL = 32 << 20; // and all of them together
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']]; // preferred first at equal weight

// The weight the Accept-Encoding header gives each encoding (q=0: refused).
export function acceptedEncodings(header = '') {
  const weights = new Map();
  for (const part of header.split(',')) {
    const [name, ...parameters] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith('q='));
    const weight = q === undefined ? 1 : Number(q.slice(2));
    weights.set(name, Number.isFinite(weight) ? weight : 0);
  }
  const weightOf = (encoding) => weights.get(encoding) ?? weights.get('*') ?? 0;
  return ENCODINGS.filter(([encoding]) => weightOf(encoding) > 0)
    .sort(([a], [b]) => weightOf(b) - weightOf(a));
}

function etagOf(stats) {
  return `"${stats.ino.toString(16)}-${stats.size.toString(16)}-${Math.floor(stats.mtimeMs).toString(16)}"`;
}

function matchesEtag(header, etag) {
  if (header === undefined) return false;
  return header.split(',').some((tag) => {
    const t = tag.trim();
    return t === '*' || t === etag || t === `W/${etag}`;
  });
}

// Starts the server; resolves to its address, the body bytes it has sent so
// far and a way to stop it.
export async function serveFolder(folder, port = 0) {
  const root = await realpath(folder);
  const inside = (path) => path === root || path.startsWith(root.endsWith(sep) ? root : root + sep);
  // Whether a part of `path` below the folder starts with a dot.
  const hidden = (path) => relative(root, path).split(sep).some((part) => part.startsWith('.'));
  let bytesSent = 0;
  const kept = new Map(); // real path -> { etag, body }
  let keptBytes = 0;

  // The regular file at `path` inside the folder: its real path, stats and
  // ETag; 'refused' when it lies outside or is hidden, null when there is no
  // such regular file.
  async function findFile(path) {
    try {
      const real = await realpath(path);
      if (!inside(real) || hidden(real)) return 'refused';
      const stats = await stat(real);
      return stats.isFile() ? { real, stats, etag: etagOf(stats) } : null;
    } catch {
      return null;
    }
  }

  // The file opened for reading, if it is still the regular file found; not
  // blocking, so that a FIFO put in its place opens at once and is refused.
  async function openFound(file) {
    const handle = await open(file.real, constants.O_RDONLY | constants.O_NONBLOCK);
    const stats = await handle.stat();
    if (stats.isFile() && etagOf(stats) === file.etag) return handle;
    await handle.close();
    return null;
  }

  // The whole content of a small file, from memory when it is known.
  async function keptBody(file) {
    const known = kept.get(file.real);
    if (known?.etag === file.etag) return known.body;
    if (file.stats.size > KEPT_BYTES) return null;
    const handle = await openFound(file);
    if (!handle) return null;
    let body;
    try {
      body = await handle.readFile();
    } finally {
      await handle.close();
    }
    if (body.length !== file.stats.size) return null; // changed while read: streamed instead
    if (known) keptBytes -= known.body.length;
    kept.delete(file.real);
    while (keptBytes + body.length > KEPT_TOTAL && kept.size > 0) {
      const [oldest, { body: dropped }] = kept.entries().next().value;
      kept.delete(oldest);
      keptBytes -= dropped.length;
    }
    kept.set(file.real, { etag: file.etag, body });
    keptBytes += body.length;
    return body;
  }

  // A larger file in small pieces, at the pace the connection takes them.
  async function stream(file, response) {
    const handle = await openFound(file);
    if (!handle) {
      response.destroy();
      return;
    }
    try {
      const pieces = handle.createReadStream({ autoClose: false, start: 0, end: file.stats.size - 1,
        highWaterMark: 64 << 10 });
      pieces.on('data', (chunk) => { bytesSent += chunk.length; });
      await new Promise((resolve) => {
        pieces.once('end', resolve).once('error', resolve);
        response.once('close', resolve);
        pieces.pipe(response);
      });
      pieces.destroy();
      response.end();
    } finally {
      await handle.close();
    }
  }

  // A refusal: `status` with a line of text saying why.
  function refuse(response, status, why, headers = {}) {
    response.writeHead(status, { ...EVERY_ANSWER, ...headers, 'Content-Type': 'text/plain; charset=utf-8' })
      .end(`${why}\n`);
  }

  async function answer(request, response) {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      refuse(response, 405, 'only GET and HEAD', { Allow: 'GET, HEAD' });
      return;
    }
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      refuse(response, 400, 'a malformed escape in the address');
      return;
    }
    if (path.includes('\0')) {
      refuse(response, 400, 'a NUL in the address');
      return;
    }
    const wanted = join(root, path.endsWith('/') ? `${path}index.html` : path);
    const plain = inside(wanted) && !hidden(wanted) ? await findFile(wanted) : 'refused';
    if (plain === null || plain === 'refused') {
      if (plain) refuse(response, 403, 'outside the folder or hidden');
      else refuse(response, 404, 'not found');
      return;
    }
    let file = plain;
    const headers = {
      ...EVERY_ANSWER,
      'Content-Type': TYPES[extname(wanted)] ?? 'application/octet-stream',
      'Cache-Control': HASHED_NAME.test(wanted) ? 'public, max-age=31536000, immutable' : 'no-cache',
      Vary: 'Accept-Encoding',
    };
    for (const [encoding, suffix] of acceptedEncodings(request.headers['accept-encoding'])) {
      const copy = await findFile(plain.real + suffix);
      if (copy === null || copy === 'refused') continue;
      file = copy;
      headers['Content-Encoding'] = encoding;
      break;
    }
    headers.ETag = file.etag;
    headers['Last-Modified'] = file.stats.mtime.toUTCString();
    if (matchesEtag(request.headers['if-none-match'], file.etag)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Length'] = file.stats.size;
    if (request.method === 'HEAD') {
      response.writeHead(200, headers).end();
      return;
    }
    const body = await keptBody(file);
    if (body) {
      bytesSent += body.length;
      response.writeHead(200, headers).end(body);
      return;
    }
    response.writeHead(200, headers);
    await stream(file, response);
  }

  const server = createServer((request, response) => {
    answer(request, response).catch(() => {
      if (!response.headersSent) refuse(response, 500, 'the file could not be read');
      else response.destroy();
    });
  });
  // A client that sends its request slowly or not at all is let go.
  server.headersTimeout = 10000;
  server.requestTimeout = 30000;
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    bytesSent: () => bytesSent,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(resolve);
    }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [folder, port = '0'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/tools/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const { url } = await serveFolder(folder, Number(port));
  console.log(`torvelin is served at ${url} (Ctrl+C stops)`);
}
