// Charting a keeper's monthly records in the page: one monthly CSV of the
// visitor's, or the spreadsheet (.xlsx, .ods) it is kept in, chosen with
// "Chart your monthly records" or dropped, becomes the
// seven yearly files by the keeper's module (keeper.js: the run and the
// messages of torvelin-build), the checker passes them as it
// passes an opened family, and the program starts again on them. "Save the
// seven files" downloads that family as one .zip, made by fflate
// (fflate.js), which also unpacks a spreadsheet. Both are fetched when first
// needed, so that a visit which charts nothing fetches neither. Nothing
// leaves the page.
import { download } from './download.js';
import { keeperInstance, libraryOf } from './keeper.js';
import { loadScriptGlobal } from './module_loader.js';
import { isSpreadsheetName } from './spreadsheet.js';
import { say } from './texts.js';

// A spreadsheet of a monthly CSV at the module's limit: LibreOffice's .xlsx
// of the demo's monthly records is 1.5 times its CSV.
const SPREADSHEET_PER_CSV = 4;
const MONTHLY_FILE = '/monthly.csv';
const FAMILY_FOLDER = '/family';
const FAMILY_FILES = [1, 2, 3, 4, 5, 6, 7].map((option) => `torvelin.vs${option}`);
const SAVED_NAME = 'torvelin-family.zip';

const zipLibrary = (missing) => libraryOf(loadScriptGlobal('fflate.js', 'fflate'), say(missing));

// The spreadsheet reader (spreadsheet.js) as a script of its own, as only a
// visitor charting a spreadsheet needs it.
const sheetReader = () => libraryOf(loadScriptGlobal('spreadsheet.js', 'torvelinSpreadsheet'),
  say('spreadsheetReaderMissing'));

// The first sheet of the spreadsheet `file` as the bytes of a CSV of at most
// `csvLimit` bytes, or the reason it cannot be read.
async function sheetAsCsv(file, csvLimit) {
  const [{ unzipSync }, { firstSheetAsCsv, SheetRefusal }] = await Promise.all([
    zipLibrary('spreadsheetLibraryMissing'), sheetReader()]);
  try {
    return { bytes: new TextEncoder().encode(firstSheetAsCsv(new Uint8Array(await file.arrayBuffer()), unzipSync,
      csvLimit)) };
  } catch (error) {
    if (!(error instanceof SheetRefusal)) throw error;
    if (error.reason === 'tooLarge') return { refusal: say('sheetTooLarge', file.name, csvLimit) };
    return { refusal: say(error.reason === 'damaged' ? 'sheetDamaged' : 'sheetMissing', file.name, error.detail) };
  }
}

// The monthly records of `file` as bytes of CSV of at most `csvLimit`
// bytes, or the reason they are refused.
async function monthlyBytes(file, csvLimit) {
  const spreadsheet = isSpreadsheetName(file.name);
  const limit = spreadsheet ? SPREADSHEET_PER_CSV * csvLimit : csvLimit;
  if (file.size > limit) return { refusal: say('monthlyTooLarge', file.name, limit) };
  if (spreadsheet) return sheetAsCsv(file, csvLimit);
  return { bytes: new Uint8Array(await file.arrayBuffer()) };
}

// `page` gives what the page does for an opened family: the checker's
// verdict (check), the keeper's limits (limits), the program's start on
// files (start), the status line and findings (report), and the keyboard
// back to the program (focus).
// Returns chart(file) for a dropped CSV, isMonthly(file), and
// offersSave(files), whether "Save the seven files" belongs beside a run
// on `files`.
export function monthlyRecords({ check, limits, start, report, focus }) {
  const chartButton = document.getElementById('chart');
  const monthlyInput = document.getElementById('monthly');
  const saveButton = document.getElementById('save-family');

  // The seven files built last (name and bytes), null before.
  let built = null;

  // The builder's run on `bytes`, which its messages call `source`: its
  // messages, and the seven files when it wrote them.
  async function build(source, bytes) {
    const builder = await keeperInstance();
    builder.FS.writeFile(MONTHLY_FILE, bytes);
    const [code, ...messages] = builder.ccall('torvelin_build_family', 'string', ['string', 'string', 'string'],
      [MONTHLY_FILE, source, FAMILY_FOLDER]).split('\n').filter((line) => line !== '');
    if (Number(code) !== 0) return { messages, files: null };
    const files = FAMILY_FILES.map((name) => ({ name, bytes: builder.FS.readFile(`${FAMILY_FOLDER}/${name}`) }));
    return { messages, files };
  }

  async function chartUnsafely(file) {
    const monthly = await monthlyBytes(file, (await limits()).monthlyBytes);
    if (monthly.refusal) {
      report(say('monthlyRefused', file.name), [monthly.refusal]);
      return;
    }
    const result = await build(file.name, monthly.bytes);
    if (!result.files) {
      report(say('monthlyRefused', file.name), result.messages);
      return;
    }
    const verdict = await check(result.files);
    if (verdict.code === 2) {
      report(say('monthlyBuiltRefused', file.name, verdict.summary), verdict.findings);
      return;
    }
    report(say('monthlyCharted', file.name, verdict.summary), verdict.findings);
    built = result.files;
    await start(result.files);
  }

  function chart(file) {
    return chartUnsafely(file).catch((error) => report(say('monthlyFailed', file.name), [String(error)]));
  }

  // Downloads the family built last as one .zip of the seven files.
  async function save() {
    const { zipSync } = await zipLibrary('zipLibraryMissing');
    const zipped = zipSync(Object.fromEntries(built.map((file) => [file.name, file.bytes])));
    download(new Blob([zipped], { type: 'application/zip' }), SAVED_NAME);
  }

  chartButton.hidden = false;
  chartButton.addEventListener('click', () => monthlyInput.click());
  monthlyInput.addEventListener('cancel', focus);
  monthlyInput.addEventListener('change', () => {
    focus();
    if (monthlyInput.files.length === 0) return;
    chart(monthlyInput.files[0]).finally(() => {
      monthlyInput.value = '';
    });
  });
  saveButton.addEventListener('click', () => {
    save().catch((error) => report(say('saveFailed'), [String(error)]));
    focus();
  });

  return {
    chart,
    isMonthly: (file) => /\.csv$/i.test(file.name) || isSpreadsheetName(file.name),
    // Save is offered while the program runs on the family built last.
    offersSave: (files) => built !== null && files === built,
  };
}
