// Charting a keeper's monthly records in the page: one monthly CSV of the
// visitor's, chosen with "Chart your monthly records" or dropped, becomes the
// seven yearly files by the keeper's module (torvelin-keeper.js and .wasm:
// the run and the messages of torvelin-build), the checker passes them as it
// passes an opened family, and the program starts again on them. "Save the
// seven files" downloads that family as one .zip, made by fflate
// (fflate.js). Both are fetched when first needed, so that a visit which
// charts nothing fetches neither. Nothing leaves the page. Sets
// window.torvelinMonthlyRecords(page).
'use strict';

(() => {
  // A monthly CSV of the 58 years is about 31 KB; this holds centuries.
  const MAX_MONTHLY_BYTES = 1 << 20;
  const MONTHLY_FILE = '/monthly.csv';
  const FAMILY_FOLDER = '/family';
  const FAMILY_FILES = [1, 2, 3, 4, 5, 6, 7].map((option) => `torvelin.vs${option}`);
  const SAVED_NAME = 'torvelin-family.zip';
  const { say } = window.torvelinTexts;

  // The script `src`, added to the page once; resolves to the global
  // `name` it defines, or fails with the text `missing` says.
  const scripts = new Map();
  function loadScript(src, name, missing) {
    if (!scripts.has(src)) {
      scripts.set(src, new Promise((loaded, failed) => {
        const script = document.createElement('script');
        script.src = src;
        script.onload = () => (window[name] ? loaded(window[name]) : failed(new Error(missing)));
        script.onerror = () => {
          script.remove();
          scripts.delete(src);
          failed(new Error(missing));
        };
        document.head.append(script);
      }));
    }
    return scripts.get(src);
  }

  // The keeper's wasm, compiled once for all its instances.
  let compiledBuilder = null;
  function compileBuilder(missing) {
    compiledBuilder ??= fetch('torvelin-keeper.wasm').then((response) => {
      if (!response.ok) throw new Error(`${response.status}`);
      return WebAssembly.compileStreaming(response);
    }).catch((error) => {
      compiledBuilder = null;
      throw new Error(`${missing}: ${error.message}`);
    });
    return compiledBuilder;
  }

  // A fresh instance of the keeper's module, which holds the builder.
  async function instantiateBuilder() {
    const missing = say('keeperMissing');
    const [create, compiled] = await Promise.all([
      loadScript('torvelin-keeper.js', 'createTorvelinKeeper', missing), compileBuilder(missing)]);
    return new Promise((resolve, reject) => {
      create({
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), reject);
          return {};
        },
      }).then(resolve, reject);
    });
  }

  // `page` gives what the page does for an opened family: the checker's
  // verdict (check), the program's start on files (start), the status line
  // and findings (report), and the keyboard back to the program (focus).
  // Returns chart(file) for a dropped CSV, isMonthly(file), and
  // offersSave(files), whether "Save the seven files" belongs beside a run
  // on `files`.
  window.torvelinMonthlyRecords = ({ check, start, report, focus }) => {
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
      const { zipSync } = await loadScript('fflate.js', 'fflate', say('zipLibraryMissing'));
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
  };
})();
