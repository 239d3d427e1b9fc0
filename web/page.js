// torvelin in a web page. Starts the WebAssembly program (torvelin.js and
// torvelin.wasm) on the demo family, shows its pictures on the canvas, hands
// it the keys, shows its run-time error box and its end, and runs it on a
// family of the visitor's own files once the data keeper's checker, built
// into the module, has passed them. The files stay in the page.
//
// Each run of the program is a fresh instance of the module (its state is
// all static), made from the one compiled module and the one copy of the
// demo family's package, so a restart loads nothing again.
'use strict';

(() => {
  const WIDTH = 640;
  const HEIGHT = 480;
  const FAMILY_NAME = /^torvelin\.vs[1-7]$/i;
  const MAX_FILE_BYTES = 1 << 20; // a family of 58 years is 3538 bytes a file
  const DEMO_FOLDER = '/demo';
  const USER_FOLDER = '/user';

  const element = (id) => document.getElementById(id);
  const canvas = element('screen');
  const endedLine = element('ended');
  const statusLine = element('status');
  const findingsBox = element('findings');
  const fileInput = element('files');
  const openButton = element('open');
  const chartButton = element('chart');
  const monthlyInput = element('monthly');
  const saveButton = element('save');

  // What tests and benchmarks read: pictures shown so far and how the
  // program ended (null while it runs).
  const progress = { frames: 0, exitCode: null, running: false };
  window.torvelinPage = progress;

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    canvas.hidden = true;
    element('no-wasm').hidden = false;
    return;
  }

  const context = canvas.getContext('2d', { alpha: false });
  const picture = context.createImageData(WIDTH, HEIGHT);

  // The canvas grows by whole factors only, so that every pixel of the
  // program stays a square of equal screen pixels.
  function fitCanvas() {
    const reserved = 2 * element('bar').offsetHeight + 40;
    const factor = Math.max(1, Math.floor(Math.min(innerWidth / WIDTH, (innerHeight - reserved) / HEIGHT)));
    canvas.style.width = `${factor * WIDTH}px`;
    canvas.style.height = `${factor * HEIGHT}px`;
  }
  addEventListener('resize', fitCanvas);
  fitCanvas();
  canvas.focus();

  const compiledModule = 'compileStreaming' in WebAssembly
    ? WebAssembly.compileStreaming(fetch('torvelin.wasm')).catch(() => compileFetched())
    : compileFetched();
  const demoPackage = fetch('torvelin.data').then((response) => response.arrayBuffer());
  function compileFetched() {
    return fetch('torvelin.wasm').then((response) => response.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
  }

  // The run the page shows and sends keys to.
  let current = null;

  // The hooks the backend calls (platform/browser_backend.cpp); a run that
  // has been replaced by a newer one is ignored.
  function hooksOf(run) {
    return {
      opened(title) {
        if (run !== current) return;
        document.title = title;
        endedLine.hidden = true;
        canvas.hidden = false;
        canvas.focus();
      },
      closed() {
        if (run === current) canvas.hidden = true;
      },
      keysWaiting: () => run.keys.length,
      takeKey: () => run.keys.shift(),
      present(rgba) {
        if (run !== current) return;
        picture.data.set(rgba);
        context.putImageData(picture, 0, 0);
        progress.frames += 1;
      },
      waitForKey() {
        run.waitStart = performance.now();
        return new Promise((wake) => { run.wake = wake; });
      },
      errorBox: (report) => showErrorBox(report),
    };
  }

  function showErrorBox(report) {
    const box = element('error-box');
    element('error-text').textContent = report.replace(/\n+$/, '');
    return new Promise((dismissed) => {
      box.addEventListener('close', () => dismissed(), { once: true });
      box.showModal();
    });
  }

  function showEnd(run, text, code) {
    if (run !== current) return;
    progress.running = false;
    progress.exitCode = code;
    canvas.hidden = true;
    endedLine.textContent = text;
    endedLine.hidden = false;
  }

  // A new instance of the module, not yet started, with `files` (name and
  // bytes) in USER_FOLDER when given; the demo family is in DEMO_FOLDER.
  async function instantiate(run, files) {
    const [compiled, demo] = await Promise.all([compiledModule, demoPackage]);
    return createTorvelin({
      noInitialRun: true,
      page: run ? hooksOf(run) : null,
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
        return {};
      },
      getPreloadedPackage: () => demo.slice(0),
      preRun: [(module) => {
        if (!files) return;
        module.FS.mkdir(USER_FOLDER);
        for (const file of files) module.FS.writeFile(`${USER_FOLDER}/${file.name}`, file.bytes);
      }],
      onExit: (code) => run && showEnd(run, `torvelin has ended with exit code ${code}. Reload the page to start it again.`, code),
      onAbort: (what) => run && showEnd(run, `torvelin stopped on an internal fault (${what}). Reload the page to start it again.`, -1),
    });
  }

  // Starts the program on `files` (the demo family when null); the run
  // before it is dropped.
  async function start(files) {
    const run = { keys: [], wake: null, waitStart: Infinity, module: null };
    const module = await instantiate(run, files);
    run.module = module;
    current = run;
    canvas.hidden = true; // until the program opens its window
    progress.exitCode = null;
    progress.running = true;
    module.FS.chdir(files ? USER_FOLDER : DEMO_FOLDER);
    module.callMain([]);
  }

  // The keys of one key press as the program reads them (none for a key
  // that types nothing, such as Shift alone), by the backend's translation.
  function translate(module, event) {
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    const stack = module.stackSave();
    const name = module.stackAlloc(64);
    module.stringToUTF8(event.key, name, 64);
    const packed = module._torvelin_browser_key(name, modifiers);
    module.stackRestore(stack);
    const count = packed >>> 16;
    return [packed & 0xFF, (packed >>> 8) & 0xFF].slice(0, count);
  }

  // Keys that stay the browser's: reload, full screen, developer tools and
  // the Ctrl and Meta shortcuts (closing the tab among them).
  function belongsToBrowser(event) {
    if (event.key === 'F5' || event.key === 'F11' || event.key === 'F12' || event.metaKey) return true;
    return event.ctrlKey && (event.key.length === 1 || event.key === 'Tab' || event.key.startsWith('Page'));
  }

  addEventListener('keydown', (event) => {
    if (!current || !progress.running || element('error-box').open) return;
    if (event.target instanceof HTMLButtonElement || event.target instanceof HTMLInputElement) return;
    if (belongsToBrowser(event)) return;
    const keys = translate(current.module, event);
    if (keys.length === 0) return;
    event.preventDefault();
    // A key pressed while the program was drawing is dropped, as on the
    // desktop: only keys pressed during a wait reach it.
    if (!current.wake || event.timeStamp < current.waitStart) return;
    current.keys.push(...keys);
    const wake = current.wake;
    current.wake = null;
    wake(current.keys.shift());
  });

  // The checker's verdict on a family, from an instance that only checks:
  // its exit code (0 clean, 1 warnings only, 2 errors), its summary and its
  // findings, the errors first.
  async function check(files) {
    const checker = await instantiate(null, files);
    const [summary, ...findings] = checker.ccall('torvelin_check_family', 'string', ['string'], [USER_FOLDER])
      .split('\n').filter((line) => line !== '');
    const [code, found, errors, warnings] = summary.split(' ').map(Number);
    return { code, summary: `${found} of 7 files, ${errors} errors, ${warnings} warnings`, findings };
  }

  function report(text, findings) {
    statusLine.textContent = text;
    findingsBox.textContent = findings.join('\n');
    findingsBox.hidden = findings.length === 0;
  }

  async function openFamily(fileList) {
    const chosen = Array.from(fileList);
    const strangers = chosen.filter((file) => !FAMILY_NAME.test(file.name)).map((file) => file.name);
    const tooLarge = chosen.filter((file) => file.size > MAX_FILE_BYTES).map((file) => file.name);
    if (chosen.length === 0) return;
    if (strangers.length > 0 || tooLarge.length > 0) {
      report('Your files were not opened; the demo data stay.', [
        ...strangers.map((name) => `${name}: not one of torvelin.vs1 .. torvelin.vs7`),
        ...tooLarge.map((name) => `${name}: larger than ${MAX_FILE_BYTES} bytes, not a data file of the family`),
      ]);
      return;
    }
    const files = await Promise.all(chosen.map(async (file) => ({
      name: file.name,
      bytes: new Uint8Array(await file.arrayBuffer()),
    })));
    const verdict = await check(files);
    if (verdict.code === 2) {
      report(`Your files were not opened (${verdict.summary}); the demo data stay.`, verdict.findings);
      return;
    }
    report(`Showing your files (${verdict.summary}); they stay in this page.`, verdict.findings);
    await start(files);
    monthly.forget();
    saveButton.hidden = true;
  }

  function openFamilySafely(fileList) {
    return openFamily(fileList).catch((error) => report('Your files could not be checked; the demo data stay.', [String(error)]));
  }

  openButton.hidden = false;
  openButton.addEventListener('click', () => fileInput.click());
  fileInput.addEventListener('change', () => {
    openFamilySafely(fileInput.files).finally(() => {
      fileInput.value = '';
      canvas.focus();
    });
  });
  addEventListener('dragover', (event) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dragging');
  });
  addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    const dropped = event.dataTransfer.files;
    const opened = dropped.length === 1 && monthly.isMonthly(dropped[0])
      ? chartSafely(dropped[0]) : openFamilySafely(dropped);
    opened.finally(() => canvas.focus());
  });

  // A keeper's monthly records, charted by the builder and the checker in
  // the module; the family built can be saved.
  const MONTHLY_TEXTS = {
    monthlyRefused: (name) => `${name} was not charted; the data shown stay.`,
    monthlyTooLarge: (name, limit) => `${name}: larger than ${limit} bytes, not a monthly record of the station`,
    monthlyBuiltRefused: (name, summary) => `${name} was built but not charted (${summary}); the data shown stay.`,
    monthlyCharted: (name, summary) => `Charting ${name} (${summary}); it stays in this page.`,
    monthlyFailed: (name) => `${name} could not be built; the data shown stay.`,
    zipLibraryMissing: () => 'fflate.js, which makes the .zip, could not be loaded',
    saveFailed: () => 'The seven files could not be saved.',
  };
  let monthly = null;
  function chartSafely(file) {
    return monthly.chart(file)
      .then((charted) => { if (charted) saveButton.hidden = false; })
      .catch((error) => report(MONTHLY_TEXTS.monthlyFailed(file.name), [String(error)]));
  }
  chartButton.addEventListener('click', () => monthlyInput.click());
  monthlyInput.addEventListener('change', () => {
    if (monthlyInput.files.length === 0) return;
    chartSafely(monthlyInput.files[0]).finally(() => {
      monthlyInput.value = '';
      canvas.focus();
    });
  });
  saveButton.addEventListener('click', () => {
    monthly.save().catch((error) => report(MONTHLY_TEXTS.saveFailed(), [String(error)]));
  });

  // The module ends a run by throwing its ExitStatus through the code that
  // resumed the program; that is the run's normal end, not a fault.
  addEventListener('unhandledrejection', (event) => {
    if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
  });

  // For tests: runs the program on files that the checker has not seen
  // (name and text or bytes), as a broken family would run on the desktop.
  progress.runUnchecked = (files) => start(files.map((file) => ({
    name: file.name,
    bytes: typeof file.bytes === 'string' ? new TextEncoder().encode(file.bytes) : Uint8Array.from(file.bytes),
  })));

  // torvelin.js, which defines createTorvelin, runs after this (deferred)
  // script and before DOMContentLoaded.
  // page_monthly.js, at the end of the page, has run by then too.
  document.addEventListener('DOMContentLoaded', () => {
    monthly = window.torvelinMonthlyRecords({ instantiate, check, start, report,
      say: (key, ...values) => MONTHLY_TEXTS[key](...values) });
    chartButton.hidden = false;
    start(null);
  });
})();
