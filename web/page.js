// torvelin in a web page. Starts the WebAssembly program (torvelin.js and
// torvelin.wasm) on the demo family, shows its pictures on the canvas, hands
// it the keys and the pad's taps, shows its run-time error box and its end,
// and runs it on a family of the visitor's own files once the data keeper's
// checker, built into the module, has passed them. The files stay in the
// page. The page's texts, the canvas's fit, the keys, the sorting of a pick
// of files, the screen's texts for screen readers and the charting of a
// keeper's monthly records are in page_*.js.
//
// Each run of the program is a fresh instance of the module (its state is
// all static), made from the one compiled module and the one copy of the
// demo family's package, so a restart loads nothing again.
'use strict';

// The module's files, which the page's head asked for first, are taken up
// as soon as this script runs, and the browser compiles the module while it
// arrives: the compile waits neither for the page's parts to load nor for
// the page to set up.
const moduleArriving = (() => {
  // The module's files; the build gives them hashed names in these literals.
  const files = { js: 'torvelin.js', wasm: 'torvelin.wasm', data: 'torvelin.data' };
  const responses = { wasm: fetch(files.wasm), data: fetch(files.data) };
  // Compiled from a copy of the answer, which the browser feeds to the
  // compiler itself; the answer is read to count its bytes. Null where the
  // module has to be compiled from its bytes instead.
  const compiled = responses.wasm.then((response) => {
    if (!response.ok || typeof WebAssembly !== 'object' || !('compileStreaming' in WebAssembly)
        || response.headers.get('Content-Type') !== 'application/wasm') return null;
    return WebAssembly.compileStreaming(response.clone());
  });
  // A rejection is reported when the page starts, not as an unhandled one.
  for (const promise of [responses.wasm, responses.data, compiled]) promise.catch(() => {});
  return { files, responses, compiled };
})();

// All deferred scripts, its parts and torvelin.js (which defines
// createTorvelin) among them, have run when the document is loaded.
document.addEventListener('DOMContentLoaded', () => {
  const WIDTH = 640;
  const HEIGHT = 480;
  const early = moduleArriving;
  const MODULE_FILES = early.files;
  // Their plain names, for the visitor.
  const label = (kind) => `torvelin.${kind}`;
  const DEMO_FOLDER = '/demo';
  const USER_FOLDER = '/user';
  const { say } = window.torvelinTexts;
  const { belongsToBrowser, translate } = window.torvelinKeys;
  const fit = window.torvelinFit;

  const element = (id) => document.getElementById(id);
  const canvas = element('screen');
  const loadingLine = element('loading');
  const failureLine = element('failure');
  const endedLine = element('ended');
  const statusLine = element('status');
  const findingsBox = element('findings');
  const fileInput = element('files');
  const buttons = { open: element('open'), save: element('save'), demo: element('demo'), again: element('again') };

  // What tests and benchmarks read: pictures shown so far and how the
  // program ended (null while it runs).
  const progress = { frames: 0, exitCode: null, running: false };
  window.torvelinPage = progress;

  // Shows or hides `element`; the picture is fitted again when that changes
  // what else the window holds.
  function setShown(element, shown) {
    if (element.hidden !== shown) return;
    element.hidden = !shown;
    fit();
  }

  // Shows `text` in `line`, or hides the line when it is null.
  function setLine(line, text) {
    line.textContent = text ?? '';
    setShown(line, text !== null);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    canvas.hidden = true;
    element('no-wasm').hidden = false;
    setLine(loadingLine, null);
    return;
  }

  const context = canvas.getContext('2d', { alpha: false });
  const picture = context.createImageData(WIDTH, HEIGHT);
  canvas.focus();

  // A fault of one of the page's files, named for the visitor.
  class FileFault extends Error {}

  // The files still arriving and the bytes received so far, on the loading line.
  const arriving = new Set(['js', 'wasm', 'data']);
  let bytesReceived = 0;
  function showLoading() {
    setLine(loadingLine, arriving.size === 0 ? null
      : say('loading', Array.from(arriving, label).join(', '), Math.round(bytesReceived / 1024)));
  }
  function arrived(kind) {
    arriving.delete(kind);
    showLoading();
  }
  showLoading();

  // The body of one of the module's files as a stream that counts its bytes
  // on the loading line; a refused request is a named fault.
  async function fetchCounted(kind) {
    let response;
    try {
      response = await early.responses[kind];
    } catch (error) {
      throw new FileFault(say('notLoaded', label(kind), error.message));
    }
    if (!response.ok) throw new FileFault(say('notLoaded', label(kind), response.status));
    const counter = new TransformStream({
      transform(chunk, stream) {
        bytesReceived += chunk.byteLength;
        showLoading();
        stream.enqueue(chunk);
      },
      flush: () => arrived(kind),
    });
    return new Response(response.body.pipeThrough(counter), { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } });
  }

  const compiledModule = fetchCounted('wasm').then(async (response) => {
    // Read to its end also where a copy of it is being compiled.
    const bytes = response.arrayBuffer();
    bytes.catch(() => {});
    try {
      return await early.compiled ?? await WebAssembly.compile(await bytes);
    } catch (error) {
      throw new FileFault(say('damaged', label('wasm'), error.message));
    }
  });
  const demoPackage = fetchCounted('data').then((response) => response.arrayBuffer());
  // A rejection is reported when the page starts, not as an unhandled one.
  compiledModule.catch(() => {});
  demoPackage.catch(() => {});

  // torvelin.js, a script of the page, defines createTorvelin; where it does
  // not, the server's answer for it says why.
  async function moduleScript() {
    if (typeof createTorvelin === 'function') return createTorvelin;
    let status;
    try {
      status = (await fetch(MODULE_FILES.js, { method: 'HEAD' })).status;
    } catch (error) {
      status = error.message;
    }
    if (status === 200) throw new FileFault(say('damaged', label('js'), 'createTorvelin is not defined'));
    throw new FileFault(say('notLoaded', label('js'), status));
  }

  // The run the page shows and sends keys to, and the files it runs on
  // (null for the demo family).
  let current = null;
  let currentFiles = null;
  const screenText = window.torvelinScreenText(element('screen-text'));

  // Buttons that depend on the run: Save while a screen is shown; Demo data
  // and Start again after the end and while the visitor's family is shown.
  function showButtons() {
    const demoOrAgain = !progress.running || currentFiles !== null;
    setShown(buttons.save, progress.running && !canvas.hidden);
    setShown(buttons.demo, demoOrAgain);
    setShown(buttons.again, demoOrAgain);
    setShown(element('demo-note'), currentFiles === null);
    setShown(element('save-family'), monthly.offersSave(currentFiles));
  }

  // The hooks the backend calls (platform/browser/browser_backend.cpp); a run that
  // has been replaced by a newer one is ignored.
  function hooksOf(run) {
    return {
      opened(title) {
        if (run !== current) return;
        document.title = title;
        setLine(endedLine, null);
        setShown(canvas, true);
        showButtons();
        canvas.focus();
      },
      closed() {
        if (run !== current) return;
        setShown(canvas, false);
        showButtons();
      },
      keysWaiting: () => run.keys.length,
      takeKey: () => run.keys.shift(),
      present(rgba) {
        if (run !== current) return;
        picture.data.set(rgba);
        context.putImageData(picture, 0, 0);
        screenText.show();
        progress.frames += 1;
      },
      waitForKey() {
        run.waitStart = performance.now();
        return new Promise((wake) => { run.wake = wake; });
      },
      errorBox: (report) => showErrorBox(report),
      'text': (x, y, text, colour, under) => run === current && screenText.text(x, y, text, colour, under),
      'cleared': (x1, y1, x2, y2) => run === current && screenText.cleared(x1, y1, x2, y2),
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
    setShown(canvas, false);
    screenText.forget();
    setLine(endedLine, text);
    showButtons();
  }

  // A new instance of the module, not yet started, with `files` (name and
  // bytes) in USER_FOLDER when given; the demo family is in DEMO_FOLDER.
  async function instantiate(run, files) {
    const [create, compiled, demo] = await Promise.all([moduleScript(), compiledModule, demoPackage]);
    return new Promise((resolve, reject) => {
      create({
        noInitialRun: true,
        page: run ? hooksOf(run) : null,
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled), reject);
          return {};
        },
        getPreloadedPackage(name, size) {
          if (demo.byteLength === size) return demo.slice(0);
          const fault = new FileFault(say('damaged', label('data'), `${demo.byteLength} of ${size} bytes`));
          reject(fault);
          throw fault;
        },
        preRun: [(module) => {
          if (!files) return;
          module.FS.mkdir(USER_FOLDER);
          for (const file of files) module.FS.writeFile(`${USER_FOLDER}/${file.name}`, file.bytes);
        }],
        onExit: (code) => run && showEnd(run, say('ended', code), code),
        onAbort: (what) => run && showEnd(run, say('aborted', what), -1),
      }).then(resolve, reject);
    });
  }

  // Starts the program on `files` (the demo family when null); the run
  // before it is dropped.
  async function start(files) {
    const run = { keys: [], wake: null, waitStart: Infinity, module: null };
    const module = await instantiate(run, files);
    run.module = module;
    current = run;
    currentFiles = files;
    setShown(canvas, false); // until the program opens its window
    screenText.forget();
    setLine(failureLine, null);
    progress.exitCode = null;
    progress.running = true;
    showButtons();
    module.FS.chdir(files ? USER_FOLDER : DEMO_FOLDER);
    module.callMain([]);
  }

  // A start that fails is shown in the page; the run before it, if any, goes on.
  function startShown(files) {
    return start(files).catch((error) => {
      // What still arrives is of no use now.
      arriving.clear();
      setLine(loadingLine, null);
      const text = error instanceof FileFault ? error.message : say('notStarted', error && error.message || error);
      setLine(failureLine, text);
      if (!current) setShown(canvas, false);
      showButtons();
    });
  }

  // Hands the keys of one press or tap to the program. A key pressed while
  // the program was drawing is dropped, as on the desktop: only keys pressed
  // during a wait reach it.
  function deliver(keys, timeStamp) {
    if (!current.wake || timeStamp < current.waitStart) return;
    current.keys.push(...keys);
    const wake = current.wake;
    current.wake = null;
    wake(current.keys.shift());
  }

  const canTakeKeys = () => current && progress.running && !element('error-box').open;

  addEventListener('keydown', (event) => {
    if (!canTakeKeys()) return;
    if (event.target instanceof HTMLButtonElement || event.target instanceof HTMLInputElement) return;
    if (belongsToBrowser(event)) return;
    const keys = translate(current.module, event);
    if (keys.length === 0) return;
    event.preventDefault();
    deliver(keys, event.timeStamp);
  });

  // The pad sends the keys its buttons name, by the same path.
  for (const button of element('pad').querySelectorAll('button')) {
    button.addEventListener('click', (event) => {
      if (canTakeKeys()) deliver(translate(current.module, { key: button.dataset.key }), event.timeStamp);
    });
  }

  // The checker's verdict on a family, from an instance that only checks:
  // its exit code (0 clean, 1 warnings only, 2 errors), its summary and its
  // findings, the errors first.
  async function check(files) {
    const checker = await instantiate(null, files);
    const [summary, ...findings] = checker.ccall('torvelin_check_family', 'string', ['string'], [USER_FOLDER])
      .split('\n').filter((line) => line !== '');
    const [code, found, errors, warnings] = summary.split(' ').map(Number);
    return { code, summary: say('summary', found, errors, warnings), findings };
  }

  function report(text, findings) {
    statusLine.textContent = text;
    findingsBox.textContent = findings.join('\n');
    findingsBox.hidden = findings.length === 0;
    fit();
  }

  const monthly = window.torvelinMonthlyRecords({ check, start: startShown, report,
    focus: () => canvas.focus() });

  async function openFamily(fileList) {
    if (fileList.length === 0) return;
    const { family, notes, refusals } = window.torvelinPick(fileList);
    if (refusals.length > 0) {
      report(say('refusedBefore'), [...refusals, ...notes]);
      return;
    }
    if (family.length === 0) {
      report(say('nothingChosen'), notes);
      return;
    }
    const files = await Promise.all(family.map(async (file) => ({
      name: file.name,
      bytes: new Uint8Array(await file.arrayBuffer()),
    })));
    const verdict = await check(files);
    if (verdict.code === 2) {
      report(say('refused', verdict.summary), [...verdict.findings, ...notes]);
      return;
    }
    report(say('showing', verdict.summary), [...verdict.findings, ...notes]);
    await startShown(files);
  }

  function openFamilySafely(fileList) {
    return openFamily(fileList).catch((error) => report(say('notChecked'), [String(error)]));
  }

  buttons.open.hidden = false;
  buttons.open.addEventListener('click', () => fileInput.click());
  // Closing the file dialog, chosen or cancelled, gives the keyboard back
  // to the program.
  fileInput.addEventListener('cancel', () => canvas.focus());
  fileInput.addEventListener('change', () => {
    canvas.focus();
    openFamilySafely(fileInput.files).finally(() => {
      fileInput.value = '';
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
    const opening = dropped.length === 1 && monthly.isMonthly(dropped[0])
      ? monthly.chart(dropped[0]) : openFamilySafely(dropped);
    opening.finally(() => canvas.focus());
  });

  buttons.demo.addEventListener('click', () => {
    report(say('dropHint'), []);
    startShown(null);
  });
  buttons.again.addEventListener('click', () => startShown(currentFiles));

  // The picture as the program drew it: 640 x 480, one pixel of the PNG
  // for each pixel of the picture, in the palette's colours.
  buttons.save.addEventListener('click', () => {
    canvas.toBlob((png) => {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(png);
      link.download = 'torvelin-screen.png';
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }, 'image/png');
    canvas.focus();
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

  if (typeof createTorvelin === 'function') arrived('js');
  startShown(null).finally(() => {
    if (!progress.running) setLine(loadingLine, null);
  });
});
