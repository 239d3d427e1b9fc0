// Builds of the page made again from a built one, for the tests of the
// build and of the service worker: the module files of a built folder under
// their plain names, and the page's sources that went into it.
import { copyFile, mkdir, readdir } from 'node:fs/promises';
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

// The sources in web/ of the page files in `dist` (every .html and .js but
// the module's and the service worker, which publish.mjs writes).
export async function pageSourcesOf(dist) {
  return (await readdir(dist)).filter((name) => /\.(html|js)$/.test(name) && name !== 'sw.js' && !MODULE_FILE.test(name))
    .map((name) => join(WEB, name));
}
