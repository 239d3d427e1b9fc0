// The pictures the page tests compare: the keys by which each reference
// picture in docs/screens was taken, and comparisons that name the first
// wrong pixel.
import assert from 'node:assert/strict';
import { mkdir, readFile, writeFile } from 'node:fs/promises';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { decodePng, encodePng } from '../../web/tools/png.mjs';

export const SCREENS = join(resolve(dirname(fileURLToPath(import.meta.url)), '../..'), 'docs/screens');

// The reference picture `name` of docs/screens.
export async function reference(name) {
  return decodePng(await readFile(join(SCREENS, `${name}.png`)));
}

export function pixel(picture, x, y) {
  const at = 3 * (y * picture.width + x);
  return Array.from(picture.rgb.subarray(at, at + 3));
}

// The first pixel where `actual` differs from `expected`, or null.
export function firstDifference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return `the picture is ${actual.width} x ${actual.height}, not ${expected.width} x ${expected.height}`;
  for (let i = 0; i < expected.rgb.length; i += 3) {
    if (actual.rgb[i] !== expected.rgb[i] || actual.rgb[i + 1] !== expected.rgb[i + 1]
      || actual.rgb[i + 2] !== expected.rgb[i + 2]) {
      const p = i / 3;
      return `pixel (${p % expected.width},${Math.floor(p / expected.width)}) is ${actual.rgb.subarray(i, i + 3)}`
        + ` instead of ${expected.rgb.subarray(i, i + 3)}`;
    }
  }
  return null;
}

// Fails naming the first wrong pixel; the canvas is kept as PNG in
// TORVELIN_WEB_FAILURES (when set) for a look.
export async function expectPicture(actual, expected, name) {
  const difference = firstDifference(actual, expected);
  if (difference && process.env.TORVELIN_WEB_FAILURES) {
    await mkdir(process.env.TORVELIN_WEB_FAILURES, { recursive: true });
    await writeFile(join(process.env.TORVELIN_WEB_FAILURES, `${name}-browser.png`), encodePng(actual));
  }
  assert.equal(difference, null, `${name}: ${difference}`);
}

export function expectPixels(picture, checks, when) {
  for (const [x, y, colour] of checks) assert.deepEqual(pixel(picture, x, y), colour, `${when}: pixel (${x},${y})`);
}

// The keys by which the desktop snapshots in docs/screens were taken, from
// start-up: English is the language bar's second slot.
export const ENGLISH = ['ArrowRight', 'Enter'];
export const downs = (n) => Array(n).fill('ArrowDown');
export const rights = (n) => Array(n).fill('ArrowRight');
export const SCREEN_KEYS = {
  'language-nl': [],
  'language-en': ['ArrowRight'],
  'menu-en': ENGLISH,
  '1-listing-en': [...ENGLISH, 'Enter', ...rights(7), 'Enter'],
  '2-programme-en': [...ENGLISH, ...downs(1), 'Enter'],
  '3-deciduous-heights-en': [...ENGLISH, ...downs(2), 'Enter'],
  '4-pine-heights-en': [...ENGLISH, ...downs(3), 'Enter'],
  '5-precipitation-drain-en': [...ENGLISH, ...downs(4), 'Enter'],
  '6-useful-precipitation-en': [...ENGLISH, ...downs(5), 'Enter', ...rights(8), 'Enter'],
  '7-precipitation-evaporation-en': [...ENGLISH, ...downs(6), 'Enter', ...rights(8), 'Enter'],
  '8-cumulative-en': [...ENGLISH, ...downs(7), 'Enter'],
  '7-precipitation-evaporation-de': ['ArrowRight', 'ArrowRight', 'Enter', ...downs(6), 'Enter', ...rights(9), 'Enter'],
};

