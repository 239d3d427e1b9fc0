// The visitor's pick of files, sorted before anything is read: the seven
// files of a family (torvelin.vs1 .. torvelin.vs7, in any letter case) are
// kept, other files are left out with a note, and two files for one slot or
// a file too large to be one refuse the pick, each named.
import { say } from './texts.js';

const FAMILY_NAME = /^torvelin\.vs[1-7]$/i;
const MAX_FILE_BYTES = 1 << 20; // a family of 58 years is 3538 bytes a file

// `fileList` sorted: { family, notes, refusals }.
export function pick(fileList) {
  const family = [];
  const notes = [];
  const refusals = [];
  const bySlot = new Map();
  for (const file of Array.from(fileList)) {
    if (!FAMILY_NAME.test(file.name)) {
      notes.push(say('leftOut', file.name));
      continue;
    }
    const slot = file.name.toLowerCase();
    if (bySlot.has(slot)) {
      refusals.push(say('twice', file.name, bySlot.get(slot).name));
      continue;
    }
    bySlot.set(slot, file);
    if (file.size > MAX_FILE_BYTES) refusals.push(say('tooLarge', file.name, MAX_FILE_BYTES));
    family.push(file);
  }
  return { family, notes, refusals };
}
