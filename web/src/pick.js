// The visitor's pick of files, sorted before anything is read: the seven
// files of a family (torvelin.vs1 .. torvelin.vs7, in any letter case) are
// kept, other files are left out with a note, and two files for one slot or
// a file larger than the checker reads refuse the pick, each named. Each
// list names at most as many files as the checker lists findings of one
// file, and counts the rest on one line, as the checker does.
import { say } from './texts.js';

const FAMILY_NAME = /^torvelin\.vs[1-7]$/i;

// A list of at most `listed` lines; the lines beyond are only counted.
function cappedList(listed) {
  const lines = [];
  let unlisted = 0;
  return {
    add(line) {
      if (lines.length < listed) lines.push(line);
      else unlisted += 1;
    },
    lines: () => (unlisted > 0 ? [...lines, say('notListed', unlisted)] : lines),
  };
}

// `fileList` sorted by the keeper's `limits` (familyFileBytes, listedPerList):
// { family, notes, refusals }.
export function pick(fileList, limits) {
  const family = [];
  const notes = cappedList(limits.listedPerList);
  const refusals = cappedList(limits.listedPerList);
  const bySlot = new Map();
  for (const file of Array.from(fileList)) {
    if (!FAMILY_NAME.test(file.name)) {
      notes.add(say('leftOut', file.name));
      continue;
    }
    const slot = file.name.toLowerCase();
    if (bySlot.has(slot)) {
      refusals.add(say('twice', file.name, bySlot.get(slot).name));
      continue;
    }
    bySlot.set(slot, file);
    if (file.size > limits.familyFileBytes) refusals.add(say('tooLarge', file.name, limits.familyFileBytes));
    family.push(file);
  }
  return { family, notes: notes.lines(), refusals: refusals.lines() };
}
