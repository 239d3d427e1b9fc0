// torvelin in a web page, the page's one entry. Starts the WebAssembly
// program (torvelin.js and torvelin.wasm) on the demo family, shows its
// pictures on the canvas, hands it the keys and the pad's taps, shows its
// run-time error box and its end, and runs it on a family of the visitor's
// own files once the data keeper's checker (keeper.js) has passed them.
// The files stay in the page. Published as one deferred script, so it runs
// once the document is parsed.
//
// Each run of the program is a fresh instance of the module (its state is
// all static), made from the one compiled module, which holds the demo
// family, so a restart loads nothing again.
//
// Until the first run presents its first picture, the stage shows that
// picture as the build drew it (index.html), and the loading line stays
// until that run first waits for a key. Keys pressed before that wait are
// kept and handed to the program in order, one press at each wait from that
// first one on, after the wait's flush, as if typed during it.
import { download } from './download.js';
import { connectFullScreen, fullScreenOffered, programArguments } from './exhibit.js';
import { drawSharp, fitSoon as fit, followLayout } from './fit.js';
import { keeperInstance } from './keeper.js';
import { belongsToBrowser, translate } from './keys.js';
import { fetchModule, instantiate as instantiateModule, LoadFault, loadScriptGlobal } from './module_loader.js';
import { monthlyRecords } from './monthly.js';
import { keepForOffline, keepTheRestWhenIdle } from './offline.js';
import { connectPad } from './pad.js';
import { pick } from './pick.js';
import { languageCode, placeOf } from './program_language.js';
import { screenTextOf } from './screen_text.js';
import { labelPage, say } from './texts.js';

const WIDTH = 640;
const HEIGHT = 480;
// The module's files; the build gives them hashed names in these literals.
const MODULE_FILES = { js: 'torvelin.js', wasm: 'torvelin.wasm' };
// Their plain names, for the visitor.
const label = (kind) => `torvelin.${kind}`;
const DEMO_FOLDER = '/demo';
const USER_FOLDER = '/user';

const element = (id) => document.getElementById(id);
const canvas = element('screen');
const firstScreen = element('first-screen');
const loadingLine = element('loading');
const failureLine = element('failure');
const endedLine = element('ended');
const statusLine = element('status');
const findingsBox = element('findings');
const highlightLine = element('highlight');
const fileInput = element('files');
const buttons = { open: element('open'), save: element('save'), demo: element('demo'), again: element('again'),
  fullScreen: element('full-screen') };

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

// The page with the program running in it.
function runPage() {
  // A fault of one of the page's files, named for the visitor.
  class FileFault extends Error {}

  // The keys pressed before the first run's first wait for a key (their
  // key events), null after it.
  let earlyKeys = [];

  // The files still arriving and the bytes received so far, on the loading
  // line, and then that the program is starting, until its first wait.
  const arriving = new Set(['js', 'wasm']);
  let bytesReceived = 0;
  function showLoading() {
    const kB = Math.round(bytesReceived / 1024);
    setLine(loadingLine, earlyKeys === null ? null
      : arriving.size === 0 ? say('starting', kB) : say('loading', Array.from(arriving, label).join(', '), kB));
  }
  // The first run's start is over: it waits for a key, has ended or has
  // failed. The loading line and the build's picture go; the keys kept
  // (their key events) are returned.
  function endStartUp() {
    const kept = earlyKeys ?? [];
    earlyKeys = null;
    showLoading();
    firstScreen.remove();
    return kept;
  }
  function arrived(kind) {
    arriving.delete(kind);
    showLoading();
  }
  showLoading();

  // One of the module's files as it comes: off the loading line once it is
  // in, a fault named for the visitor when it fails.
  const received = (piece) => {
    bytesReceived += piece;
    showLoading();
  };
  function taken(kind, arrival) {
    const promise = arrival.then((value) => {
      arrived(kind);
      return value;
    }, (error) => {
      throw error instanceof LoadFault ? new FileFault(say(error.kind, label(kind), error.detail)) : error;
    });
    // A rejection is reported when the page starts, not as an unhandled one.
    promise.catch(() => {});
    return promise;
  }
  const moduleScript = taken('js', loadScriptGlobal(MODULE_FILES.js, 'createTorvelin'));
  // index.html asks for the wasm and starts its compile while it is read
  // (window.torvelinWasm, window.torvelinCompiled).
  const compiledModule = taken('wasm',
    fetchModule(window.torvelinWasm ?? fetch(MODULE_FILES.wasm), received, window.torvelinCompiled));

  const context = canvas.getContext('2d', { alpha: false });
  const picture = context.createImageData(WIDTH, HEIGHT);
  canvas.focus();

  // The run the page shows and sends keys to, and the files it runs on
  // (null for the demo family).
  let current = null;
  let currentFiles = null;
  const screenText = screenTextOf(element('screen-text'));
  // The program's language as its last highlight told it.
  let programLanguage = 'nl';
  // The charts' numbers (chart_numbers.js) come as a script of their own
  // with the first chart: before it there is nothing to show, and their
  // button stays hidden. `numbersAsked` holds the latest update while the
  // script loads; a failed load is tried again with the next chart.
  let chartNumbers = null;
  let numbersAsked = null;
  function updateChartNumbers(...update) {
    if (chartNumbers) return chartNumbers.update(...update);
    if (update[0] === '' && numbersAsked === null) return;
    const loading = numbersAsked !== null;
    numbersAsked = update;
    if (loading) return;
    loadScriptGlobal('chart_numbers.js', 'torvelinChartNumbers').then(({ chartNumbersOf }) => {
      chartNumbers = chartNumbersOf({ button: element('numbers'), section: element('chart-numbers'),
        saveButton: element('save-numbers'), back: () => canvas.focus(), setShown });
      chartNumbers.update(...numbersAsked);
    }, (error) => {
      numbersAsked = null;
      console.warn(`The chart's numbers could not be loaded: ${error.message}`);
    });
  }
  // The numbers of the chart on screen, asked of the module once it waits
  // for a key (after the present that shows the picture has returned). The
  // export is called as it is: ccall would hold its answer back until the
  // sleeping program ends.
  function askForNumbers(run) {
    queueMicrotask(() => {
      if (run !== current || !progress.running) return;
      const answer = run.module.UTF8ToString(run.module._torvelin_chart_numbers());
      updateChartNumbers(answer, programLanguage, screenText.title());
    });
  }

  // Buttons that depend on the run: Save and Full screen while a screen is
  // shown; Demo data and Start again after the end and while the visitor's
  // family is shown.
  function showButtons() {
    const demoOrAgain = !progress.running || currentFiles !== null;
    setShown(buttons.save, progress.running && !canvas.hidden);
    setShown(buttons.fullScreen, fullScreenOffered && progress.running && !canvas.hidden);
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
        // Asked only where needed: focusing lays the page out at once.
        if (document.activeElement !== canvas) canvas.focus();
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
        firstScreen.remove();
        drawSharp();
        screenText.show();
        askForNumbers(run);
        progress.frames += 1;
        if (progress.frames === 1) keepTheRestWhenIdle();
      },
      // The next key. With idleMs >= 0 (the kiosk's idle time) the
      // visitor has left once that passes without a key: the next one gets
      // a fresh run on the same files, as at start-up. The wait is never
      // answered without a key: the module is built without exception
      // catching, so the program cannot unwind its screens on its own.
      waitForKey(idleMs) {
        run.waitStart = performance.now();
        if (earlyKeys !== null && run === current) {
          run.kept = endStartUp().map((event) => translate(run.module, event)).filter((keys) => keys.length > 0);
        }
        if (run.kept.length > 0) {
          run.keys.push(...run.kept.shift());
          return Promise.resolve(run.keys.shift());
        }
        return new Promise((wake) => {
          run.wake = wake;
          if (idleMs >= 0) run.idle = setTimeout(() => run === current && startShown(currentFiles), idleMs);
        });
      },
      errorBox: (report) => {
        if (run === current) endStartUp();
        return showErrorBox(report);
      },
      'text': (x, y, text, colour, under) => run === current && screenText.text(x, y, text, colour, under),
      'cleared': (x1, y1, x2, y2) => run === current && screenText.cleared(x1, y1, x2, y2),
      // Where the highlight rests, said as "item, n of N" in the program's
      // language, which the screen's texts then carry.
      'highlighted': (item, number, count, language) => {
        if (run !== current) return;
        programLanguage = languageCode(language);
        screenText.setLanguage(programLanguage);
        highlightLine.lang = programLanguage;
        highlightLine.textContent = placeOf(programLanguage, item.trim(), number, count);
      },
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
    endStartUp();
    setShown(canvas, false);
    screenText.forget();
    highlightLine.textContent = '';
    updateChartNumbers('', programLanguage, '');
    setLine(endedLine, text);
    showButtons();
  }

  // A new instance of the module for `run`, not yet started, with `files`
  // (name and bytes) in USER_FOLDER when given; the demo family is in
  // DEMO_FOLDER.
  async function instantiate(run, files) {
    const module = await instantiateModule(await moduleScript, compiledModule, {
      noInitialRun: true,
      page: hooksOf(run),
      onExit: (code) => showEnd(run, say('ended', code), code),
      onAbort: (what) => showEnd(run, say('aborted', what), -1),
    });
    for (const file of files ?? []) {
      const at = module.ccall('torvelin_visitor_file', 'number', ['string', 'number'], [file.name, file.bytes.length]);
      if (at === 0) throw new Error(`no room for ${file.name} in the module's memory`);
      module.HEAPU8.set(file.bytes, at);
    }
    return module;
  }

  // Starts the program on `files` (the demo family when null); the run
  // before it is dropped.
  async function start(files) {
    // kept: the presses kept for its coming waits, each its key codes.
    const run = { keys: [], kept: [], wake: null, idle: null, waitStart: Infinity, module: null };
    const module = await instantiate(run, files);
    run.module = module;
    // A later run's canvas goes until its program opens its window; the
    // first run's stays, under the build's picture, and keeps the keyboard
    // (taking it again would lay the page out at once).
    if (current) setShown(canvas, false);
    current = run;
    currentFiles = files;
    screenText.forget();
    setLine(failureLine, null);
    progress.exitCode = null;
    progress.running = true;
    showButtons();
    module.ccall('torvelin_enter_folder', 'number', ['string'], [files ? USER_FOLDER : DEMO_FOLDER]);
    module.callMain(programArguments());
  }

  // A start that fails is shown in the page; the run before it, if any, goes on.
  function startShown(files) {
    return start(files).catch((error) => {
      // What still arrives is of no use now.
      arriving.clear();
      endStartUp();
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
    clearTimeout(current.idle);
    wake(current.keys.shift());
  }

  const canTakeKeys = () => current && progress.running && !element('error-box').open;

  // A key press or a tap (its key event): kept before the first wait and
  // behind the presses kept then, otherwise handed over when the program
  // takes keys. Whether the program has a code for it.
  function press(event, timeStamp) {
    if (earlyKeys !== null) {
      earlyKeys.push({ key: event.key, shiftKey: event.shiftKey, ctrlKey: event.ctrlKey, altKey: event.altKey });
      return true;
    }
    if (!canTakeKeys()) return false;
    const keys = translate(current.module, event);
    if (keys.length === 0) return false;
    if (current.kept.length > 0) current.kept.push(keys);
    else deliver(keys, timeStamp);
    return true;
  }

  addEventListener('keydown', (event) => {
    if (event.target instanceof HTMLButtonElement || event.target instanceof HTMLInputElement) return;
    // The keys of a reader in the chart's table stay the table's.
    if (event.target instanceof Element && event.target.closest('#chart-numbers')) return;
    if (belongsToBrowser(event)) return;
    if (press(event, event.timeStamp)) event.preventDefault();
  });

  connectPad(element('pad'), press);

  // The limits of the data keeper's tools (familyFileBytes, monthlyBytes,
  // listedPerList) as the keeper's module states them, asked of it once.
  let limits = null;
  function keeperLimits() {
    limits ??= keeperInstance().then((keeper) => JSON.parse(keeper.ccall('torvelin_limits', 'string', [], [])));
    limits.catch(() => {
      limits = null;
    });
    return limits;
  }

  // The checker's verdict on a family, from an instance of the keeper's:
  // its exit code (0 clean, 1 warnings only, 2 errors), its summary and its
  // report lines, as torvelin-check prints them.
  async function check(files) {
    const checker = await keeperInstance();
    checker.FS.mkdir(USER_FOLDER);
    for (const file of files) checker.FS.writeFile(`${USER_FOLDER}/${file.name}`, file.bytes);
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

  const monthly = monthlyRecords({ check, limits: keeperLimits, start: startShown, report,
    focus: () => canvas.focus() });

  async function openFamily(fileList) {
    if (fileList.length === 0) return;
    const { family, notes, refusals } = pick(fileList, await keeperLimits());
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
      // What stays shown: the visitor's files shown before, or the demo's.
      const stays = currentFiles ? 'refusedYoursStay' : 'refusedDemoStays';
      report(say(stays, verdict.summary), [...verdict.findings, ...notes]);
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

  connectFullScreen(buttons.fullScreen);

  buttons.demo.addEventListener('click', () => {
    report(say('dropHint'), []);
    startShown(null);
  });
  buttons.again.addEventListener('click', () => startShown(currentFiles));

  // The picture as the program drew it: 640 x 480, one pixel of the PNG
  // for each pixel of the picture, in the palette's colours.
  buttons.save.addEventListener('click', () => {
    canvas.toBlob((png) => download(png, 'torvelin-screen.png'), 'image/png');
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

  startShown(null);
}

labelPage();
followLayout();
keepForOffline();
if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
  canvas.hidden = true;
  element('no-wasm').hidden = false;
  setLine(loadingLine, null);
} else {
  runPage();
}
