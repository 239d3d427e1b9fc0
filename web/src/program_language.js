// What the page says in the program's language, which the visitor chose on
// its language screen (1 Dutch, 2 English, 3 German), rather than in the
// browser's: the highlight's place and the headings of a chart's numbers.
const CODES = { 1: 'nl', 2: 'en', 3: 'de' };

// Headings of the columns the module names (chart_numbers.h); {0} is a
// lysimeter's number.
const WORDS = {
  nl: {
    place: '{0}, {1} van {2}',
    year: 'Jaar', precipitation: 'Neerslag (mm)', drain: 'Drain lysimeter {0} (mm)',
    percent: 'Drain lysimeter {0} (% van de neerslag)', evaporation: 'Verdamping lysimeter {0} (mm)',
    'total-precipitation': 'Neerslag sinds 1941 (mm)', 'total-evaporation': 'Verdamping lysimeter {0} sinds 1941 (mm)',
    birch: 'Berken (m)', alder: 'Elzen (m)', oak: 'Eiken (m)', pine: 'Dennen (m)',
    'birch-out': 'Berken buiten lys-3 (m)', 'alder-out': 'Elzen buiten lys-3 (m)', 'oak-out': 'Eiken buiten lys-3 (m)',
    'birch-in': 'Berken binnen lys-3 (m)', 'alder-in': 'Elzen binnen lys-3 (m)', 'oak-in': 'Eiken binnen lys-3 (m)',
    'pine-out': 'Dennen buiten lys-4 (m)', 'pine-in': 'Dennen binnen lys-4 (m)',
    series: 'Meetreeks', from: 'Van', to: 'Tot en met', state: 'Stand',
  },
  en: {
    place: '{0}, {1} of {2}',
    year: 'Year', precipitation: 'Precipitation (mm)', drain: 'Drain lysimeter {0} (mm)',
    percent: 'Drain lysimeter {0} (% of the precipitation)', evaporation: 'Evaporation lysimeter {0} (mm)',
    'total-precipitation': 'Precipitation since 1941 (mm)',
    'total-evaporation': 'Evaporation lysimeter {0} since 1941 (mm)',
    birch: 'Birches (m)', alder: 'Alders (m)', oak: 'Oaks (m)', pine: 'Pines (m)',
    'birch-out': 'Birches outside lys-3 (m)', 'alder-out': 'Alders outside lys-3 (m)',
    'oak-out': 'Oaks outside lys-3 (m)', 'birch-in': 'Birches inside lys-3 (m)', 'alder-in': 'Alders inside lys-3 (m)',
    'oak-in': 'Oaks inside lys-3 (m)', 'pine-out': 'Pines outside lys-4 (m)', 'pine-in': 'Pines inside lys-4 (m)',
    series: 'Series', from: 'From', to: 'To', state: 'State',
  },
  de: {
    place: '{0}, {1} von {2}',
    year: 'Jahr', precipitation: 'Niederschlag (mm)', drain: 'Abfluss Lysimeter {0} (mm)',
    percent: 'Abfluss Lysimeter {0} (% des Niederschlags)', evaporation: 'Verdunstung Lysimeter {0} (mm)',
    'total-precipitation': 'Niederschlag seit 1941 (mm)',
    'total-evaporation': 'Verdunstung Lysimeter {0} seit 1941 (mm)',
    birch: 'Birken (m)', alder: 'Erlen (m)', oak: 'Eichen (m)', pine: 'Kiefern (m)',
    'birch-out': 'Birken außerhalb Lys-3 (m)', 'alder-out': 'Erlen außerhalb Lys-3 (m)',
    'oak-out': 'Eichen außerhalb Lys-3 (m)', 'birch-in': 'Birken innerhalb Lys-3 (m)',
    'alder-in': 'Erlen innerhalb Lys-3 (m)', 'oak-in': 'Eichen innerhalb Lys-3 (m)',
    'pine-out': 'Kiefern außerhalb Lys-4 (m)', 'pine-in': 'Kiefern innerhalb Lys-4 (m)',
    series: 'Messreihe', from: 'Von', to: 'Bis', state: 'Stand',
  },
};

// The language code of the program's language number; Dutch for any other,
// as the program's own tables do.
export const languageCode = (number) => CODES[number] ?? 'nl';

const filled = (text, values) => text.replace(/\{(\d)\}/g, (_, n) => String(values[Number(n)]));

// "item, n of N" in language `code`.
export const placeOf = (code, item, number, count) => filled(WORDS[code].place, [item, number, count]);

// The heading of column `name` (drain3, year, ...) in language `code`; the
// name itself for one the page does not know.
export function heading(code, name) {
  const [, word, lysimeter] = /^(.*?)(\d?)$/.exec(name);
  const text = WORDS[code][word];
  return text === undefined ? name : filled(text, [lysimeter]);
}
