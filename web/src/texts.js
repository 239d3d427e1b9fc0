// The page's own texts in Dutch, English and German (the program's screens
// keep their own languages). The browser's first language of the three is
// taken, English when it prefers none of them; the page's lang follows.
// Elements name their text in data-text (their content) and data-label
// (their aria-label), which labelPage() puts in.
import { filled } from './filled.js';

const TEXTS = {
  en: {
    screen: "The program's screen: the arrow keys move the highlight, any other key chooses",
    help: '← ↑ ↓ → (or the pad) move the highlight, any other key (or OK) chooses;'
      + ' "Open data files…" shows your own.',
    demoNote: 'The demo family is simulated: its values are made up, not measured.',
    pad: 'Keys for touch',
    left: 'Left', up: 'Up', down: 'Down', right: 'Right', ok: 'OK (choose)',
    open: 'Open data files…',
    save: 'Save the picture',
    fullScreen: 'Full screen',
    demo: 'Demo data',
    again: 'Start again',
    chart: 'Chart your monthly records',
    saveFamily: 'Save the seven files',
    monthlyCharted: 'Charting {0} ({1}); it stays in this page.',
    monthlyRefused: '{0} was not charted; the data shown stay.',
    monthlyBuiltRefused: '{0} was built but not charted ({1}); the data shown stay.',
    monthlyTooLarge: '{0}: larger than {1} bytes, not a monthly record of the station',
    monthlyFailed: '{0} could not be built; the data shown stay.',
    spreadsheetLibraryMissing: 'fflate.js, which opens .xlsx and .ods files, could not be loaded',
    spreadsheetReaderMissing: 'spreadsheet.js, which reads .xlsx and .ods files, could not be loaded',
    sheetDamaged: '{0}: not a spreadsheet that can be read ({1}); save it again from the spreadsheet, as .xlsx, .ods or CSV',
    sheetMissing: '{0}: no sheet found; save the monthly records from the spreadsheet as .xlsx, .ods or CSV',
    sheetTooLarge: '{0}: its first sheet comes to more than {1} bytes as CSV, more than monthly records of the station',
    keeperMissing: 'torvelin-keeper.js and .wasm, the data keeper\'s checker and builder, could not be loaded',
    zipLibraryMissing: 'fflate.js, which makes the .zip, could not be loaded',
    saveFailed: 'The seven files could not be saved.',
    // One line beside the two buttons in a 1400-pixel window, so that the
    // picture keeps its size when the loading line goes.
    dropHint: 'or drop your torvelin.vs1 .. vs7 or monthly CSV, .xlsx, .ods here; nothing is uploaded',
    noWasm: 'This browser cannot run WebAssembly, which this page needs to show the data.'
      + ' Open it in a current browser (with WebAssembly and JavaScript turned on).',
    loading: 'Loading {0} … {1} kB',
    starting: 'Starting … {0} kB loaded',
    notLoaded: '{0} could not be loaded: {1}',
    damaged: '{0} is damaged: {1}',
    notStarted: 'torvelin could not be started: {0}',
    ended: 'torvelin has ended with exit code {0}.',
    aborted: 'torvelin stopped on an internal fault ({0}).',
    showing: 'Showing your files ({0}); they stay in this page.',
    refusedDemoStays: 'Your files were not opened ({0}); the demo data stay.',
    refusedYoursStay: 'Your files were not opened ({0}); your files shown before stay.',
    refusedBefore: 'Your files were not opened; the data shown stay.',
    notChecked: 'Your files could not be checked; the data shown stay.',
    summary: '{0} of 7 files, {1} errors, {2} warnings',
    twice: '{0}: a second file for the same slot as {1}',
    tooLarge: '{0}: larger than {1} bytes, not a data file of the family',
    leftOut: '{0}: left out, not one of torvelin.vs1 .. torvelin.vs7',
    notListed: '... and {0} more, not listed',
    nothingChosen: 'None of your files is one of torvelin.vs1 .. torvelin.vs7; the data shown stay.',
    screenText: "The program's texts on its screen",
    numbers: "The chart's numbers",
    saveNumbers: 'Save the numbers as CSV',
  },
  nl: {
    screen: 'Het scherm van het programma: de pijltjestoetsen verplaatsen de markering, elke andere toets kiest',
    help: '← ↑ ↓ → (of de knoppen) verplaatsen de markering, elke andere toets (of OK) kiest;'
      + ' "Gegevensbestanden openen…" toont uw eigen.',
    demoNote: 'De demofamilie is gesimuleerd: de waarden zijn verzonnen, niet gemeten.',
    pad: 'Toetsen voor aanraken',
    left: 'Links', up: 'Omhoog', down: 'Omlaag', right: 'Rechts', ok: 'OK (kiezen)',
    open: 'Gegevensbestanden openen…',
    save: 'Afbeelding opslaan',
    fullScreen: 'Volledig scherm',
    demo: 'Demogegevens',
    again: 'Opnieuw beginnen',
    chart: 'Uw maandgegevens in grafieken zetten',
    saveFamily: 'De zeven bestanden opslaan',
    monthlyCharted: '{0} staat in de grafieken ({1}); het blijft in deze pagina.',
    monthlyRefused: '{0} is niet in grafieken gezet; de getoonde gegevens blijven.',
    monthlyBuiltRefused: '{0} is omgezet, maar niet in grafieken gezet ({1}); de getoonde gegevens blijven.',
    monthlyTooLarge: '{0}: groter dan {1} bytes, geen maandgegevens van het station',
    monthlyFailed: '{0} kon niet worden omgezet; de getoonde gegevens blijven.',
    spreadsheetLibraryMissing: 'fflate.js, dat .xlsx- en .ods-bestanden opent, kon niet worden geladen',
    spreadsheetReaderMissing: 'spreadsheet.js, dat .xlsx- en .ods-bestanden leest, kon niet worden geladen',
    sheetDamaged: '{0}: geen leesbaar rekenblad ({1}); sla het opnieuw op vanuit het rekenblad, als .xlsx, .ods of CSV',
    sheetMissing: '{0}: geen werkblad gevonden; sla de maandgegevens vanuit het rekenblad op als .xlsx, .ods of CSV',
    sheetTooLarge: '{0}: het eerste werkblad is als CSV groter dan {1} bytes, meer dan maandgegevens van het station',
    keeperMissing: 'torvelin-keeper.js en .wasm, die de bestanden controleren en maken, konden niet worden geladen',
    zipLibraryMissing: 'fflate.js, dat de .zip maakt, kon niet worden geladen',
    saveFailed: 'De zeven bestanden konden niet worden opgeslagen.',
    dropHint: 'of sleep uw torvelin.vs1 .. vs7, of maandgegevens (CSV, .xlsx, .ods), hierheen; er wordt niets verstuurd',
    noWasm: 'Deze browser kan geen WebAssembly uitvoeren, en die heeft deze pagina nodig om de gegevens te tonen.'
      + ' Open haar in een actuele browser (met WebAssembly en JavaScript aan).',
    loading: '{0} laden … {1} kB',
    starting: 'Starten … {0} kB geladen',
    notLoaded: '{0} kon niet worden geladen: {1}',
    damaged: '{0} is beschadigd: {1}',
    notStarted: 'torvelin kon niet worden gestart: {0}',
    ended: 'torvelin is beëindigd met exit code {0}.',
    aborted: 'torvelin is gestopt door een interne fout ({0}).',
    showing: 'Uw bestanden worden getoond ({0}); ze blijven in deze pagina.',
    refusedDemoStays: 'Uw bestanden zijn niet geopend ({0}); de demogegevens blijven.',
    refusedYoursStay: 'Uw bestanden zijn niet geopend ({0}); uw eerder getoonde bestanden blijven.',
    refusedBefore: 'Uw bestanden zijn niet geopend; de getoonde gegevens blijven.',
    notChecked: 'Uw bestanden konden niet worden gecontroleerd; de getoonde gegevens blijven.',
    summary: '{0} van 7 bestanden, {1} fouten, {2} waarschuwingen',
    twice: '{0}: een tweede bestand voor dezelfde plaats als {1}',
    tooLarge: '{0}: groter dan {1} bytes, geen gegevensbestand van de familie',
    leftOut: '{0}: weggelaten, niet een van torvelin.vs1 .. torvelin.vs7',
    notListed: '... en nog {0}, niet vermeld',
    nothingChosen: 'Geen van uw bestanden is een van torvelin.vs1 .. torvelin.vs7; de getoonde gegevens blijven.',
    screenText: 'De teksten op het scherm van het programma',
    numbers: 'De getallen van de grafiek',
    saveNumbers: 'De getallen opslaan als CSV',
  },
  de: {
    screen: 'Der Bildschirm des Programms: die Pfeiltasten bewegen die Markierung, jede andere Taste wählt',
    help: '← ↑ ↓ → (oder die Tasten darunter) bewegen die Markierung, jede andere Taste (oder OK) wählt;'
      + ' „Datendateien öffnen…“ zeigt Ihre eigenen.',
    demoNote: 'Die Demofamilie ist simuliert: ihre Werte sind erfunden, nicht gemessen.',
    pad: 'Tasten zum Tippen',
    left: 'Links', up: 'Hoch', down: 'Runter', right: 'Rechts', ok: 'OK (wählen)',
    open: 'Datendateien öffnen…',
    save: 'Bild speichern',
    fullScreen: 'Vollbild',
    demo: 'Demodaten',
    again: 'Neu starten',
    chart: 'Ihre Monatswerte darstellen',
    saveFamily: 'Die sieben Dateien speichern',
    monthlyCharted: '{0} wird dargestellt ({1}); sie bleibt in dieser Seite.',
    monthlyRefused: '{0} wurde nicht dargestellt; die gezeigten Daten bleiben.',
    monthlyBuiltRefused: '{0} wurde umgewandelt, aber nicht dargestellt ({1}); die gezeigten Daten bleiben.',
    monthlyTooLarge: '{0}: größer als {1} Bytes, keine Monatswerte der Station',
    monthlyFailed: '{0} konnte nicht umgewandelt werden; die gezeigten Daten bleiben.',
    spreadsheetLibraryMissing: 'fflate.js, das .xlsx- und .ods-Dateien öffnet, konnte nicht geladen werden',
    spreadsheetReaderMissing: 'spreadsheet.js, das .xlsx- und .ods-Dateien liest, konnte nicht geladen werden',
    sheetDamaged: '{0}: keine lesbare Tabelle ({1}); speichern Sie sie aus der Tabellenkalkulation erneut, als .xlsx, .ods oder CSV',
    sheetMissing: '{0}: kein Tabellenblatt gefunden; speichern Sie die Monatswerte aus der Tabellenkalkulation als .xlsx, .ods oder CSV',
    sheetTooLarge: '{0}: das erste Tabellenblatt ist als CSV größer als {1} Bytes, mehr als Monatswerte der Station',
    keeperMissing: 'torvelin-keeper.js und .wasm, die die Dateien prüfen und erstellen, konnten nicht geladen werden',
    zipLibraryMissing: 'fflate.js, das die .zip erstellt, konnte nicht geladen werden',
    saveFailed: 'Die sieben Dateien konnten nicht gespeichert werden.',
    dropHint: 'oder Ihre torvelin.vs1 .. vs7 oder Monatswerte (CSV, .xlsx, .ods) hierher ziehen; nichts wird hochgeladen',
    noWasm: 'Dieser Browser kann kein WebAssembly ausführen, das diese Seite zum Anzeigen der Daten braucht.'
      + ' Öffnen Sie sie in einem aktuellen Browser (mit WebAssembly und JavaScript eingeschaltet).',
    loading: '{0} wird geladen … {1} kB',
    starting: 'Wird gestartet … {0} kB geladen',
    notLoaded: '{0} konnte nicht geladen werden: {1}',
    damaged: '{0} ist beschädigt: {1}',
    notStarted: 'torvelin konnte nicht gestartet werden: {0}',
    ended: 'torvelin wurde mit Exit-Code {0} beendet.',
    aborted: 'torvelin wurde durch einen internen Fehler angehalten ({0}).',
    showing: 'Ihre Dateien werden gezeigt ({0}); sie bleiben in dieser Seite.',
    refusedDemoStays: 'Ihre Dateien wurden nicht geöffnet ({0}); die Demodaten bleiben.',
    refusedYoursStay: 'Ihre Dateien wurden nicht geöffnet ({0}); Ihre zuvor gezeigten Dateien bleiben.',
    refusedBefore: 'Ihre Dateien wurden nicht geöffnet; die gezeigten Daten bleiben.',
    notChecked: 'Ihre Dateien konnten nicht geprüft werden; die gezeigten Daten bleiben.',
    summary: '{0} von 7 Dateien, {1} Fehler, {2} Warnungen',
    twice: '{0}: eine zweite Datei für denselben Platz wie {1}',
    tooLarge: '{0}: größer als {1} Bytes, keine Datendatei der Familie',
    leftOut: '{0}: weggelassen, keine von torvelin.vs1 .. torvelin.vs7',
    notListed: '... und {0} weitere, nicht aufgeführt',
    nothingChosen: 'Keine Ihrer Dateien ist eine von torvelin.vs1 .. torvelin.vs7; die gezeigten Daten bleiben.',
    screenText: 'Die Texte auf dem Bildschirm des Programms',
    numbers: 'Die Zahlen der Grafik',
    saveNumbers: 'Die Zahlen als CSV speichern',
  },
};

const preferred = (navigator.languages && navigator.languages.length > 0 ? navigator.languages : [navigator.language])
  .map((tag) => String(tag || '').toLowerCase().split('-')[0]);
export const language = preferred.find((code) => Object.prototype.hasOwnProperty.call(TEXTS, code)) || 'en';
const texts = TEXTS[language];

// The text of `key` with {0}, {1} … replaced by `values`.
export function say(key, ...values) {
  return filled(texts[key], values);
}

// The page's texts and labels in its language.
export function labelPage() {
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll('[data-text]')) element.textContent = say(element.dataset.text);
  for (const element of document.querySelectorAll('[data-label]')) {
    element.setAttribute('aria-label', say(element.dataset.label));
  }
}
