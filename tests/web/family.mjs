// Data families for the page tests: records in the program's 61-byte layout,
// written as files into a scratch folder of the test's own.
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const rightAligned = (value, width) => String(value).padStart(width, ' ');

// Columns 1-4 tag, 6-9 year, 12-16 precipitation and 17 its quality code,
// 18-22 .. 36-40 the four drains each followed by its code, 45-60 four tree
// heights of four digits, 61 a line feed.
export function record(option, year, { precipitation, drains, heightsDm = [0, 0, 0, 0] }) {
  const text = `TVL${option} ${year}  ${rightAligned(precipitation, 5)}0`
    + drains.map((drain) => `${rightAligned(drain, 5)}0`).join('')
    + '   ' + heightsDm.map((dm) => String(dm).padStart(4, '0')).join('') + '\n';
  if (text.length !== 61) throw new Error(`a record of ${text.length} bytes`);
  return text;
}

// The file of option 1..7 with `records` years from 1941, its values from `values(option)`.
export function familyFile(option, records, values) {
  return Array.from({ length: records }, (_, k) => record(option, 1941 + k, values(option))).join('');
}

// A scratch folder (under TMPDIR) holding `files` ({ name: text }); `remove` deletes it.
export async function scratchFamily(files) {
  const folder = await mkdtemp(join(tmpdir(), 'torvelin-web-'));
  const paths = [];
  for (const [name, text] of Object.entries(files)) {
    paths.push(join(folder, name));
    await writeFile(paths.at(-1), text, 'latin1');
  }
  return { paths, remove: () => rm(folder, { recursive: true, force: true }) };
}
