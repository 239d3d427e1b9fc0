// Builds of the page made again from a built one, for the tests of the
// build and of the service worker: the module files of a built folder under
// their plain names, and the page's sources that went into it.
import { access, copyFile, mkdir, readdir } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const WEB = resolve(dirname(fileURLToPath(import.meta.url)), '../../web');
export const MODULE_FILE = /^torvelin\.([0-9a-f]{16})\.(js|wasm|data)$/;

// Copies the module files of the built folder `dist` into `folder` as
// torvelin.js, torvelin.wasm and torvelin.data.
export async function moduleFolderOf(dist, folder) {
  await mkdir(folder, { recursive: true });
  for (const name of await readdir(dist)) {
    const match = MODULE_FILE.exec(name);
    if (match) await copyFile(join(dist, name), join(folder, `torvelin.${match[2]}`));
  }
  return folder;
}

// The page files in `dist` (every .html, .js and .txt but the module's and
// the service worker, which publish.mjs writes), from their sources in web/
// where they have one, else as the build staged them (the zip library).
export async function pageSourcesOf(dist) {
  const names = (await readdir(dist))
    .filter((name) => /\.(html|js|txt)$/.test(name) && name !== 'sw.js' && !MODULE_FILE.test(name));
  return Promise.all(names.map(async (name) => {
    const source = join(WEB, name);
    return await access(source).then(() => true, () => false) ? source : join(dist, name);
  }));
}
