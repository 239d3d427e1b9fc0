// Builds of the page made again from a built one, for the tests of the
// build and of the service worker: the module files of a built folder under
// their plain names, and the page's sources that went into it.
import { access, copyFile, mkdir, readdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const WEB = resolve(dirname(fileURLToPath(import.meta.url)), '../../web');
// A file named by a hash of its content: the program's module, the keeper's
// module, the zip library and the page's parts loaded when first needed
// (the spreadsheet reader, the charts' numbers), as torvelin.<hash>.wasm.
export const MODULE_FILE = /^(torvelin|torvelin-keeper|fflate|spreadsheet|chart_numbers)\.([0-9a-f]{16})\.(js|wasm|data)$/;
// The page's script, bundled from web/src/page.js and its imports.
export const PAGE_SCRIPT = /^page\.([0-9a-f]{16})\.js$/;
// torvelin.<hash>.wasm -> torvelin.wasm
export const plainNameOf = (name) => {
  const [, base, , type] = MODULE_FILE.exec(name);
  return `${base}.${type}`;
};

// Copies the files named by their hash of the built folder `dist` into
// `folder` under their plain names (torvelin.js, fflate.js, ...).
export async function moduleFolderOf(dist, folder) {
  await mkdir(folder, { recursive: true });
  for (const name of await readdir(dist)) {
    if (MODULE_FILE.test(name)) await copyFile(join(dist, name), join(folder, plainNameOf(name)));
  }
  return folder;
}

// The page files in `dist` (every .html, .js and .txt but the module files
// and the service worker, which publish.mjs writes), from their sources in
// web/ where they have one (the page's script from the entry of its
// modules), else as the build staged them (the zip library's licence); and
// the first screen that index.html holds, written into `folder`.
export async function pageSourcesOf(dist, folder) {
  const names = (await readdir(dist))
    .filter((name) => /\.(html|js|txt)$/.test(name) && name !== 'sw.js' && !MODULE_FILE.test(name));
  const sources = await Promise.all(names.map(async (name) => {
    const source = PAGE_SCRIPT.test(name) ? join(WEB, 'src/page.js') : join(WEB, name);
    return await access(source).then(() => true, () => false) ? source : join(dist, name);
  }));
  const [, picture] = (await readFile(join(dist, 'index.html'), 'utf8')).match(/"data:image\/png;base64,([^"]+)"/);
  await mkdir(folder, { recursive: true });
  await writeFile(join(folder, 'first-screen.png'), Buffer.from(picture, 'base64'));
  return [...sources, join(folder, 'first-screen.png')];
}
