// What the page says in the program's language, which the visitor chose on
// its language screen (1 Dutch, 2 English, 3 German), rather than in the
// browser's: the highlight's place and the headings of a chart's numbers.
import { filled } from './filled.js';

const CODES = ['nl', 'en', 'de'];

// Each text in the languages of CODES: the highlight's place, and the
// headings of the columns the module names (chart_numbers.h), {0} a
// lysimeter's number.
const WORDS = {
  place: ['{0}, {1} van {2}', '{0}, {1} of {2}', '{0}, {1} von {2}'],
  year: ['Jaar', 'Year', 'Jahr'],
  precipitation: ['Neerslag (mm)', 'Precipitation (mm)', 'Niederschlag (mm)'],
  drain: ['Drain lysimeter {0} (mm)', 'Drain lysimeter {0} (mm)', 'Abfluss Lysimeter {0} (mm)'],
  percent: ['Drain lysimeter {0} (% van de neerslag)', 'Drain lysimeter {0} (% of the precipitation)',
    'Abfluss Lysimeter {0} (% des Niederschlags)'],
  evaporation: ['Verdamping lysimeter {0} (mm)', 'Evaporation lysimeter {0} (mm)', 'Verdunstung Lysimeter {0} (mm)'],
  'total-precipitation': ['Neerslag sinds 1941 (mm)', 'Precipitation since 1941 (mm)', 'Niederschlag seit 1941 (mm)'],
  'total-evaporation': ['Verdamping lysimeter {0} sinds 1941 (mm)', 'Evaporation lysimeter {0} since 1941 (mm)',
    'Verdunstung Lysimeter {0} seit 1941 (mm)'],
  birch: ['Berken (m)', 'Birches (m)', 'Birken (m)'],
  alder: ['Elzen (m)', 'Alders (m)', 'Erlen (m)'],
  oak: ['Eiken (m)', 'Oaks (m)', 'Eichen (m)'],
  pine: ['Dennen (m)', 'Pines (m)', 'Tannen (m)'],
  'birch-out': ['Berken buiten lys-3 (m)', 'Birches outside lys-3 (m)', 'Birken außerhalb Lys-3 (m)'],
  'alder-out': ['Elzen buiten lys-3 (m)', 'Alders outside lys-3 (m)', 'Erlen außerhalb Lys-3 (m)'],
  'oak-out': ['Eiken buiten lys-3 (m)', 'Oaks outside lys-3 (m)', 'Eichen außerhalb Lys-3 (m)'],
  'birch-in': ['Berken binnen lys-3 (m)', 'Birches inside lys-3 (m)', 'Birken innerhalb Lys-3 (m)'],
  'alder-in': ['Elzen binnen lys-3 (m)', 'Alders inside lys-3 (m)', 'Erlen innerhalb Lys-3 (m)'],
  'oak-in': ['Eiken binnen lys-3 (m)', 'Oaks inside lys-3 (m)', 'Eichen innerhalb Lys-3 (m)'],
  'pine-out': ['Dennen buiten lys-4 (m)', 'Pines outside lys-4 (m)', 'Tannen außerhalb Lys-4 (m)'],
  'pine-in': ['Dennen binnen lys-4 (m)', 'Pines inside lys-4 (m)', 'Tannen innerhalb Lys-4 (m)'],
  series: ['Meetreeks', 'Series', 'Messreihe'],
  from: ['Van', 'From', 'Von'],
  to: ['Tot en met', 'To', 'Bis'],
  state: ['Stand', 'State', 'Stand'],
};

// The language code of the program's language number; Dutch for any other,
// as the program's own tables do.
export const languageCode = (number) => CODES[number - 1] ?? 'nl';

// "item, n of N" in language `code`.
export const placeOf = (code, item, number, count) => filled(WORDS.place[CODES.indexOf(code)], [item, number, count]);

// The heading of column `name` (drain3, year, ...) in language `code`; the
// name itself for one the page does not know.
export function heading(code, name) {
  const [, word, lysimeter] = /^(.*?)(\d?)$/.exec(name);
  return word in WORDS ? filled(WORDS[word][CODES.indexOf(code)], [lysimeter]) : name;
}
