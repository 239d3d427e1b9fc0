// Makes the page's folder from the linked module and the page's own files:
//   node web/tools/publish.mjs OUT MODULE PAGE_FILE...
// A PAGE_FILE ending in .js is the entry of the page's ES modules
// (web/src/page.js), published as one minified script with all it imports;
// one ending in .png is a picture that the other page files hold inline
// where they name it (the program's first screen in index.html).
// MODULE holds torvelin.js and torvelin.wasm, the program's
// module, and the files the page fetches only when a visitor first needs
// them: the keeper's module (torvelin-keeper.js and .wasm) and the zip
// library (fflate.js). In OUT:
// - the page's parts that no visitor needs before the first picture (see
//   LATER_SCRIPTS), each bundled into a script of its own that the page
//   loads when first needed, hashed and kept later like the keeper's module;
// - those named by a hash of their content (torvelin.<hash>.wasm), so a
//   host may cache them for ever; the page files' quoted names of them
//   ('torvelin.wasm', src="torvelin.js") rewritten to match;
// - the page's script, bundled and minified by esbuild (web/'s lockfile),
//   named by a hash of its content too (page.<hash>.js); it and the
//   module's script start with V8's hint to compile all of their functions
//   at once (see STARTUP_SCRIPTS); the other page
//   files under their own names, the manifest, the icons rendered from
//   packaging/torvelin.svg (rsvg-convert) and that SVG; the pictures as
//   data: addresses of their smallest palette PNG, in place of their names;
// - index.html without its comments;
// - sw.js, the service worker, minified, with the build's file list and their hashes:
//   the files it keeps at once (files), and those it keeps when the page
//   or the browser first fetches them (later): the keeper's module, the
//   zip library and its licence, the page's parts of LATER_SCRIPTS, and the
//   icons an installing browser takes;
// - beside every file a gzip copy (.gz) and a brotli copy (.br, Debian's
//   brotli), where the copy is smaller.
// OUT is emptied first; the sources are never written.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdir, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';

import { buildSync, transformSync } from 'esbuild';

import { decodePng, encodePalettePng } from './png.mjs';

const WEB = join(dirname(fileURLToPath(import.meta.url)), '..');
const ICON_SOURCE = join(WEB, '../packaging/torvelin.svg');
const MODULE_FILES = ['torvelin.js', 'torvelin.wasm'];
const LATER_FILES = ['torvelin-keeper.js', 'torvelin-keeper.wasm', 'fflate.js'];
// The scripts the page's start runs nearly all of: V8 compiles their
// functions while it parses them, off the page's thread as the script
// arrives, instead of each on its first call (a magic comment that other
// engines read as a comment).
const STARTUP_SCRIPTS = ['torvelin.js', 'page.js'];
// A script published before keeps its one hint.
const COMPILE_ALL_HINT = Buffer.from('//# allFunctionsCalledOnLoad\n');
const hinted = (name, bytes) => (!STARTUP_SCRIPTS.includes(name) || bytes.subarray(0, COMPILE_ALL_HINT.length).equals(COMPILE_ALL_HINT)
  ? bytes : Buffer.concat([COMPILE_ALL_HINT, bytes]));
const ICON_SIZES = [32, 192, 512]; // 32: the favicon
// The page's modules (in web/src) that its script loads only when
// first needed, each published as a script that sets the global named here
// to its exports: the spreadsheet reader (a visitor charting a spreadsheet)
// and the charts' numbers (once a chart is on screen).
export const LATER_SCRIPTS = { 'spreadsheet.js': 'torvelinSpreadsheet', 'chart_numbers.js': 'torvelinChartNumbers' };
// Kept when first fetched, under their own names: nothing the page needs to start.
const LATER_PAGE_FILES = ['icon-192.png', 'icon-512.png', 'icon.svg', 'fflate.LICENSE.txt'];

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// torvelin.wasm -> torvelin.0123456789abcdef.wasm
export function hashedName(name, bytes) {
  const dot = name.lastIndexOf('.');
  return `${name.slice(0, dot)}.${sha256(bytes).slice(0, 16)}${name.slice(dot)}`;
}

// Every quoted name in `names` ('torvelin.js', "torvelin.wasm") in `text`
// replaced by what it is published as: its hashed name, or a picture's data:
// address.
export function renameModuleFiles(text, names) {
  const quoted = new RegExp(`(['"])(${Object.keys(names).map((name) => name.replace(/[.-]/g, '\\$&')).join('|')})\\1`, 'g');
  return text.replace(quoted, (match, quote, name) => `${quote}${names[name]}${quote}`);
}

// The service worker's source with its first line `const BUILD = ...;`
// replaced by this build's identity and files, the rest minified.
function workerOf(source, files, later) {
  const build = { id: sha256(JSON.stringify([files, later])).slice(0, 16), files, later };
  if (!/^const BUILD = .*;\n/.test(source)) throw new Error('sw.js does not start with a line `const BUILD = ...;`');
  const rest = source.slice(source.indexOf('\n') + 1);
  return `const BUILD = ${JSON.stringify(build)};\n${transformSync(rest, { minify: true, legalComments: 'none' }).code}`;
}

// index.html without its comments, which are for its readers.
const withoutComments = (html) => html.replace(/<!--[\s\S]*?-->\n?/g, '');

// What `tool` writes on its standard output.
function runTool(tool, args) {
  try {
    return execFileSync(tool, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'inherit'], maxBuffer: 1 << 24 });
  } catch (error) {
    throw new Error(error.code === 'ENOENT' ? `${tool} is not installed (make deps installs it)`
      : `${tool} ${args.join(' ')} failed (exit ${error.status})`);
  }
}

// The page's script: the module `entry` and all it imports, as one
// minified classic script (the page loads it deferred).
// With `globalName`, the script sets that global to the module's exports.
function bundledScript(entry, globalName) {
  const { outputFiles } = buildSync({ entryPoints: [entry], bundle: true, minify: true, format: 'iife',
    globalName, legalComments: 'none', write: false, logLevel: 'error' });
  return outputFiles[0].text;
}

async function precompress(out, name) {
  const plain = await readFile(join(out, name));
  const gzipped = gzipSync(plain, { level: 9 });
  if (gzipped.length < plain.length) await writeFile(join(out, `${name}.gz`), gzipped);
  runTool('brotli', ['--quality=11', '--force', `--output=${join(out, `${name}.br`)}`, '--', join(out, name)]);
  if ((await readFile(join(out, `${name}.br`))).length >= plain.length) await rm(join(out, `${name}.br`));
}

export async function publish(out, moduleFolder, pageFiles) {
  await rm(out, { recursive: true, force: true });
  await mkdir(out, { recursive: true });
  const names = {};
  for (const name of [...MODULE_FILES, ...LATER_FILES]) {
    const bytes = hinted(name, await readFile(join(moduleFolder, name)));
    names[name] = hashedName(name, bytes);
    await writeFile(join(out, names[name]), bytes);
  }
  for (const [name, globalName] of Object.entries(LATER_SCRIPTS)) {
    const bytes = Buffer.from(bundledScript(join(WEB, 'src', name), globalName));
    names[name] = hashedName(name, bytes);
    await writeFile(join(out, names[name]), bytes);
  }
  // The scripts and pictures first, so that the page files naming them find
  // their names.
  const named = (file) => /\.(js|png)$/.test(file);
  for (const file of [...pageFiles.filter(named), ...pageFiles.filter((file) => !named(file))]) {
    const name = basename(file);
    if (name.endsWith('.js')) {
      const bytes = hinted(name, Buffer.from(renameModuleFiles(bundledScript(file), names)));
      names[name] = hashedName(name, bytes);
      await writeFile(join(out, names[name]), bytes);
    } else if (name.endsWith('.png')) {
      const png = encodePalettePng(decodePng(await readFile(file)));
      names[name] = `data:image/png;base64,${png.toString('base64')}`;
    } else {
      const text = await readFile(file, 'utf8');
      await writeFile(join(out, name), renameModuleFiles(name.endsWith('.html') ? withoutComments(text) : text, names));
    }
  }
  await writeFile(join(out, 'manifest.webmanifest'), await readFile(join(WEB, 'manifest.webmanifest')));
  await writeFile(join(out, 'icon.svg'), await readFile(ICON_SOURCE));
  for (const size of ICON_SIZES)
    runTool('rsvg-convert', ['--width', `${size}`, '--height', `${size}`, '--output', join(out, `icon-${size}.png`), ICON_SOURCE]);

  // What the worker keeps: every file so far, with the hash it checks; the
  // files fetched when first needed only then.
  const files = {};
  const later = {};
  const laterNames = new Set([...[...LATER_FILES, ...Object.keys(LATER_SCRIPTS)].map((name) => names[name]),
    ...LATER_PAGE_FILES]);
  for (const name of (await readdir(out)).sort())
    (laterNames.has(name) ? later : files)[name] = sha256(await readFile(join(out, name)));
  await writeFile(join(out, 'sw.js'), workerOf(await readFile(join(WEB, 'sw.js'), 'utf8'), files, later));
  await precompressFolder(out);
}

// A gzip and a brotli copy beside every file of `folder` (none beside the
// copies themselves).
export async function precompressFolder(folder) {
  for (const name of await readdir(folder)) if (!/\.(gz|br)$/.test(name)) await precompress(folder, name);
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const [out, moduleFolder, ...pageFiles] = process.argv.slice(2);
  if (!out || !moduleFolder || pageFiles.length === 0) {
    console.error('usage: node web/tools/publish.mjs OUT MODULE PAGE_FILE...');
    process.exit(2);
  }
  await publish(out, moduleFolder, pageFiles);
}
