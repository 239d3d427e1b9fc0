// What make web leaves in dist/web (TORVELIN_WEB_DIST) besides the page
// itself: the module under names that carry a hash of its content, the
// manifest and its icons, the service worker's list of the build's files,
// and the precompressed copies; and that publishing again renames a module
// file when its content changes, and only then.
//   node --test tests/web/build.test.mjs
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtemp, readdir, readFile, rm, appendFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { test } from 'node:test';

import { publish } from '../../web/tools/publish.mjs';
import { MODULE_FILE, moduleFolderOf, PAGE_SCRIPT, pageSourcesOf, plainNameOf } from './republish.mjs';

const SOURCE = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const DIST = resolve(process.env.TORVELIN_WEB_DIST ?? join(SOURCE, 'dist/web'));

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');
const plainFiles = async (folder) => (await readdir(folder)).filter((name) => !/\.(gz|br)$/.test(name)).sort();
// The width and height in a PNG's header.
const pngSize = (bytes) => [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
// The build the service worker keeps, as publish.mjs wrote it into sw.js.
const workerBuild = (source) => JSON.parse(source.match(/^const BUILD = (.*);$/m)[1]);

test('the manifest is valid JSON with its icons present at their sizes, and the page links it and its favicon', async () => {
  const manifest = JSON.parse(await readFile(join(DIST, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.name, 'Wendelrum data presentation');
  assert.ok(manifest.short_name.length > 0 && manifest.short_name.length <= 12, 'a short name that fits under an icon');
  assert.deepEqual([manifest.display, manifest.background_color, manifest.start_url], ['standalone', '#000000', './']);
  const sizes = [];
  for (const icon of manifest.icons) {
    const bytes = await readFile(join(DIST, icon.src));
    if (icon.type === 'image/png') {
      assert.equal(pngSize(bytes).join('x'), icon.sizes, icon.src);
      sizes.push(icon.sizes);
    } else {
      assert.equal(icon.type, 'image/svg+xml');
      assert.deepEqual(bytes, await readFile(join(SOURCE, 'packaging/torvelin.svg')));
    }
  }
  assert.deepEqual(sizes, ['192x192', '512x512']);
  const html = await readFile(join(DIST, 'index.html'), 'utf8');
  for (const [, href] of html.matchAll(/<link rel="(?:manifest|icon|apple-touch-icon)" href="([^"]+)"/g))
    await readFile(join(DIST, href)); // there
  assert.match(html, /<link rel="manifest" href="manifest.webmanifest">/);
  assert.match(html, /<link rel="icon" href="[^"]+"/);
});

// The files named by their hash, besides the page's script.
const HASHED_FILES = ['chart_numbers.js', 'fflate.js', 'spreadsheet.js', 'torvelin-keeper.js', 'torvelin-keeper.wasm',
  'torvelin.js', 'torvelin.wasm'];

test('the module files, the zip library and the page script are named by a hash of their content, and the page asks for those names',
  async () => {
    const all = await readdir(DIST);
    const names = all.filter((name) => MODULE_FILE.test(name));
    assert.deepEqual(names.map(plainNameOf).sort(), HASHED_FILES);
    for (const name of names)
      assert.equal(MODULE_FILE.exec(name)[2], sha256(await readFile(join(DIST, name))).slice(0, 16), name);
    const scripts = all.filter((name) => PAGE_SCRIPT.test(name));
    assert.equal(scripts.length, 1, `one page script: ${scripts}`);
    assert.equal(PAGE_SCRIPT.exec(scripts[0])[1], sha256(await readFile(join(DIST, scripts[0]))).slice(0, 16));
    const html = await readFile(join(DIST, 'index.html'), 'utf8');
    const wasm = names.find((name) => plainNameOf(name) === 'torvelin.wasm');
    assert.deepEqual([...html.matchAll(/<script\b[^>]*>/g)].map(([tag]) => tag),
      [`<script defer src="${scripts[0]}">`, `<script data-wasm="${wasm}">`],
      'index.html runs the one page script, deferred, and asks for the wasm itself');
    const texts = [html, await readFile(join(DIST, scripts[0]), 'utf8')];
    for (const name of names)
      assert.ok(texts.some((text) => text.includes(`"${name}"`) || text.includes(`'${name}'`)), `nothing asks for ${name}`);
    for (const text of texts)
      for (const name of HASHED_FILES) assert.ok(!text.includes(`'${name}'`) && !text.includes(`"${name}"`), name);
  });

// V8's hint to compile every function of a script as it is parsed.
const COMPILE_ALL_HINT = '//# allFunctionsCalledOnLoad\n';

test('the scripts the start runs begin with the hint to compile all their functions, once, and only they', async () => {
  const all = await readdir(DIST);
  const scripts = all.filter((name) => (MODULE_FILE.test(name) || PAGE_SCRIPT.test(name)) && name.endsWith('.js'));
  const startsHinted = async (name) => (await readFile(join(DIST, name), 'utf8')).startsWith(COMPILE_ALL_HINT);
  const hinted = [];
  for (const name of scripts) if (await startsHinted(name)) hinted.push(PAGE_SCRIPT.test(name) ? 'page.js' : plainNameOf(name));
  assert.deepEqual(hinted.sort(), ['page.js', 'torvelin.js']);
  for (const name of scripts) {
    const text = await readFile(join(DIST, name), 'utf8');
    assert.equal(text.split(COMPILE_ALL_HINT.trim()).length - 1, (await startsHinted(name)) ? 1 : 0, name);
  }
});

test('beside every file its gzip and brotli copies, each the file itself', async () => {
  const all = new Set(await readdir(DIST));
  for (const name of await plainFiles(DIST)) {
    const plain = await readFile(join(DIST, name));
    for (const [suffix, decode] of [['.gz', gunzipSync], ['.br', brotliDecompressSync]]) {
      // A copy may be left out only where it would not be smaller (a PNG).
      if (!all.has(name + suffix)) {
        assert.match(name, /\.png$/, `${name}${suffix} is missing`);
        continue;
      }
      assert.deepEqual(decode(await readFile(join(DIST, name + suffix))), plain, name + suffix);
    }
  }
  for (const suffix of ['.gz', '.br']) assert.ok([...all].some((name) => name.endsWith(`.wasm${suffix}`)));
});

test("the service worker's lists are every file of the build, with the hash of its content, those fetched when needed apart",
  async () => {
    const build = workerBuild(await readFile(join(DIST, 'sw.js'), 'utf8'));
    const expected = { files: {}, later: {} };
    // Nothing the page needs to start: the keeper's module, the zip library
    // and its licence, the spreadsheet reader, the charts' numbers, the
    // icons an installing browser fetches.
    const LATER_PAGE_FILES = ['fflate.LICENSE.txt', 'icon-192.png', 'icon-512.png', 'icon.svg'];
    const fetchedWhenNeeded = (name) => (MODULE_FILE.test(name) && !plainNameOf(name).startsWith('torvelin.'))
      || LATER_PAGE_FILES.includes(name);
    for (const name of await plainFiles(DIST))
      if (name !== 'sw.js') expected[fetchedWhenNeeded(name) ? 'later' : 'files'][name] = sha256(await readFile(join(DIST, name)));
    assert.deepEqual({ files: build.files, later: build.later }, expected);
    assert.deepEqual(Object.keys(build.later).map((name) => (MODULE_FILE.test(name) ? plainNameOf(name) : name)).sort(),
      ['chart_numbers.js', 'fflate.LICENSE.txt', 'fflate.js', 'icon-192.png', 'icon-512.png', 'icon.svg', 'spreadsheet.js',
        'torvelin-keeper.js', 'torvelin-keeper.wasm']);
    assert.match(build.id, /^[0-9a-f]{16}$/);
  });

test('publishing again renames a module file when its content changes, and only then', { timeout: 60000 }, async () => {
  const scratch = await mkdtemp(join(tmpdir(), 'torvelin-build-'));
  try {
    const modules = await moduleFolderOf(DIST, join(scratch, 'module'));
    const sources = await pageSourcesOf(DIST, join(scratch, 'sources'));
    const published = async (folder) => {
      await publish(join(scratch, folder), modules, sources);
      const names = (await readdir(join(scratch, folder))).filter((name) => MODULE_FILE.test(name)).sort();
      return { names, build: workerBuild(await readFile(join(scratch, folder, 'sw.js'), 'utf8')).id };
    };
    const first = await published('first');
    assert.deepEqual(first.names, (await readdir(DIST)).filter((name) => MODULE_FILE.test(name)).sort(),
      'published again from the same files, the names are those of make web');
    assert.deepEqual(await published('again'), first, 'the same files give the same names');
    await appendFile(join(modules, 'torvelin.wasm'), Buffer.from([0]));
    const changed = await published('changed');
    const renamed = changed.names.filter((name) => !first.names.includes(name));
    assert.deepEqual(renamed.map(plainNameOf), ['torvelin.wasm'], 'only the changed file is renamed');
    assert.notEqual(changed.build, first.build, 'a new build for the worker');
  } finally {
    await rm(scratch, { recursive: true, force: true });
  }
});
