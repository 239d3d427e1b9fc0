// Charting a keeper's monthly records in the page: one monthly CSV of the
// visitor's, chosen with "Chart your monthly records" or dropped, becomes the
// seven yearly files by the keeper's module (torvelin-keeper.js and .wasm:
// the run and the messages of torvelin-build), the checker passes them as it
// passes an opened family, and the program starts again on them. "Save the
// seven files" downloads that family as one .zip, made by fflate
// (fflate.js). Both are fetched when first needed, so that a visit which
// charts nothing fetches neither. Nothing leaves the page.
import { fetchModule, instantiate, loadScriptGlobal } from './module_loader.js';
import { say } from './texts.js';

// A monthly CSV of the 58 years is about 31 KB; this holds centuries.
const MAX_MONTHLY_BYTES = 1 << 20;
const MONTHLY_FILE = '/monthly.csv';
const FAMILY_FOLDER = '/family';
const FAMILY_FILES = [1, 2, 3, 4, 5, 6, 7].map((option) => `torvelin.vs${option}`);
const SAVED_NAME = 'torvelin-family.zip';

// What `promise` gives, or a failure that names what is `missing` and
// what the browser said.
async function libraryOf(promise, missing) {
  try {
    return await promise;
  } catch (error) {
    throw new Error(`${missing}: ${error.message}`);
  }
}

// The keeper's wasm, compiled once for all its instances; a failed fetch is
// tried again next time.
let compiledBuilder = null;
function compileBuilder() {
  compiledBuilder ??= fetchModule(fetch('torvelin-keeper.wasm'));
  compiledBuilder.catch(() => {
    compiledBuilder = null;
  });
  return compiledBuilder;
}

// A fresh instance of the keeper's module, which holds the builder.
async function instantiateBuilder() {
  const [create, compiled] = await libraryOf(Promise.all([
    loadScriptGlobal('torvelin-keeper.js', 'createTorvelinKeeper'), compileBuilder()]), say('keeperMissing'));
  return instantiate(create, compiled, () => ({}));
}

// `page` gives what the page does for an opened family: the checker's
// verdict (check), the program's start on files (start), the status line
// and findings (report), and the keyboard back to the program (focus).
// Returns chart(file) for a dropped CSV, isMonthly(file), and
// offersSave(files), whether "Save the seven files" belongs beside a run
// on `files`.
export function monthlyRecords({ check, start, report, focus }) {
  const chartButton = document.getElementById('chart');
  const monthlyInput = document.getElementById('monthly');
  const saveButton = document.getElementById('save-family');

  // The seven files built last (name and bytes), null before.
  let built = null;
  let savedAddress = null;

  // The builder's run on `bytes`, which its messages call `source`: its
  // messages, and the seven files when it wrote them.
  async function build(source, bytes) {
    const builder = await instantiateBuilder();
    builder.FS.writeFile(MONTHLY_FILE, bytes);
    const [code, ...messages] = builder.ccall('torvelin_build_family', 'string', ['string', 'string', 'string'],
      [MONTHLY_FILE, source, FAMILY_FOLDER]).split('\n').filter((line) => line !== '');
    if (Number(code) !== 0) return { messages, files: null };
    const files = FAMILY_FILES.map((name) => ({ name, bytes: builder.FS.readFile(`${FAMILY_FOLDER}/${name}`) }));
    return { messages, files };
  }

  async function chartUnsafely(file) {
    if (file.size > MAX_MONTHLY_BYTES) {
      report(say('monthlyRefused', file.name), [say('monthlyTooLarge', file.name, MAX_MONTHLY_BYTES)]);
      return;
    }
    const result = await build(file.name, new Uint8Array(await file.arrayBuffer()));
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
    const { zipSync } = await libraryOf(loadScriptGlobal('fflate.js', 'fflate'), say('zipLibraryMissing'));
    const zipped = zipSync(Object.fromEntries(built.map((file) => [file.name, file.bytes])));
    if (savedAddress) URL.revokeObjectURL(savedAddress);
    savedAddress = URL.createObjectURL(new Blob([zipped], { type: 'application/zip' }));
    const link = document.createElement('a');
    link.href = savedAddress;
    link.download = SAVED_NAME;
    link.click();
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
    isMonthly: (file) => /\.csv$/i.test(file.name),
    // Save is offered while the program runs on the family built last.
    offersSave: (files) => built !== null && files === built,
  };
}
