// Which key presses the page gives the program, and their codes. Tab,
// Shift+Tab, F5, F6, F11, F12, Alt with a letter or an arrow, and the Ctrl
// and Meta shortcuts stay the browser's. A character typed with Ctrl and Alt
// both held is AltGr's (browsers on Windows report AltGr so) and goes to the
// program as that character.
const BROWSER_KEYS = new Set(['Tab', 'F5', 'F6', 'F11', 'F12']);
const isCharacter = (key) => Array.from(key).length === 1;
const isLetter = (key) => /^[a-z]$/i.test(key);

export function belongsToBrowser(event) {
  const { key } = event;
  if (BROWSER_KEYS.has(key) || event.metaKey) return true;
  if (event.ctrlKey && event.altKey && isCharacter(key) && !isLetter(key)) return false;
  if (event.altKey && (isLetter(key) || key.startsWith('Arrow'))) return true;
  return event.ctrlKey && (isCharacter(key) || key.startsWith('Page'));
}

// The codes of one key press as the program reads them (none for a key
// that types nothing, such as Shift alone), by the backend's translation.
export function translate(module, { key, shiftKey = false, ctrlKey = false, altKey = false }) {
  const modifiers = (shiftKey ? 1 : 0) | (ctrlKey ? 2 : 0) | (altKey ? 4 : 0);
  const stack = module.stackSave();
  const name = module.stackAlloc(64);
  module.stringToUTF8(key, name, 64);
  const packed = module._torvelin_browser_key(name, modifiers);
  module.stackRestore(stack);
  const count = packed >>> 16;
  return [packed & 0xFF, (packed >>> 8) & 0xFF].slice(0, count);
}
