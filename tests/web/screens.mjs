// The keys by which the desktop pictures of the demo family in docs/screens
// were taken, from the program's start-up, for the page tests to take the
// same pictures in the browser. English is the language bar's second slot.
const ENGLISH = ['ArrowRight', 'Enter'];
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
