// The picture's size on the page. The scale is chosen in device pixels: the
// largest whole number of device pixels per picture pixel that fits beside
// the rest of the page (the pad, the help, the buttons), so that every
// picture pixel is an equal square at any devicePixelRatio. Where not even
// one device pixel per picture pixel fits, the picture is scaled down to
// fit, keeping its aspect. Nothing else is ever cut off.
//
// Layout places boxes in fractions of a CSS pixel (1/64 in Chromium), which
// cannot hold 640 / 3 and the like, and a canvas a fraction of a device
// pixel too small or off the grid is resampled. So the canvas keeps its
// 640 x 480 CSS pixels and is scaled and moved onto whole device pixels by
// a transform, inside a stage that takes its room in the layout.
// followLayout() refits on resizing, rotation and a change of
// devicePixelRatio; fitSoon() is for the page to call when the rest of the
// page changes. In full screen and in the kiosk the picture fills the
// screen instead (exhibit.js).
import { fillsScreen, fitScreen, leaveScreen } from './exhibit.js';

const WIDTH = 640;
const HEIGHT = 480;
const stage = document.getElementById('stage');
// The canvas and, until the program's first picture, the first screen over it.
const pictures = () => stage.querySelectorAll('#screen, #first-screen');
const main = document.querySelector('main');
const findings = document.getElementById('findings');

// The smallest whole number of CSS pixels that is a whole number of
// device pixels (1 where none up to 64 is).
function gridStep(ratio) {
  for (let n = 1; n <= 64; ++n) if (Math.abs(n * ratio - Math.round(n * ratio)) < 1e-6) return n;
  return 1;
}

function fit() {
  if (fillsScreen()) {
    fitScreen(pictures());
    return;
  }
  leaveScreen();
  const ratio = window.devicePixelRatio || 1;
  const style = getComputedStyle(main);
  const pageWidth = document.documentElement.clientWidth;
  const room = {
    width: pageWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
    // Everything in main but the picture stays in view below it.
    height: innerHeight - (main.getBoundingClientRect().height - stage.getBoundingClientRect().height),
  };
  const factor = Math.floor(Math.min(Math.floor(room.width * ratio) / WIDTH, Math.floor(room.height * ratio) / HEIGHT));
  const scale = factor >= 1 ? factor / ratio : Math.max(0.1, Math.min(room.width / WIDTH, room.height / HEIGHT));
  // A picture scaled down keeps its thin lines by smoothing, not by
  // dropping rows.
  for (const picture of pictures()) picture.classList.toggle('reduced', factor < 1);
  stage.style.width = `${WIDTH * scale}px`;
  stage.style.height = `${HEIGHT * scale}px`;
  // The stage on whole device pixels, at whole CSS pixels too, which the
  // layout holds exactly.
  const step = gridStep(ratio);
  const content = { left: main.getBoundingClientRect().left + scrollX + parseFloat(style.paddingLeft),
    top: main.getBoundingClientRect().top + scrollY + parseFloat(style.paddingTop) };
  const left = Math.max(0, Math.round((pageWidth - WIDTH * scale) / 2 / step) * step);
  stage.style.marginLeft = `${left - content.left}px`;
  stage.style.marginTop = `${Math.ceil(content.top / step) * step - content.top}px`;
  for (const picture of pictures()) picture.style.transform = `scale(${scale})`;
  // The findings scroll in what is left of the window below the rest.
  const below = innerHeight - (findings.getBoundingClientRect().top + scrollY) - 8;
  findings.style.maxHeight = `${Math.max(80, below)}px`;
}

// A change of devicePixelRatio (zoom, another screen) fires no resize
// event in every browser; a media query on the current ratio does.
function followRatio() {
  const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  query.addEventListener('change', () => {
    fit();
    followRatio();
  }, { once: true });
}

// The page asks for a fit whenever it shows or hides something; the fit
// is made once, before the next frame is drawn, so that a start that
// changes several lines lays the page out once, not once for each line.
let asked = false;
export function fitSoon() {
  if (asked) return;
  asked = true;
  requestAnimationFrame(() => {
    asked = false;
    fit();
  });
}

export function followLayout() {
  addEventListener('resize', fit);
  addEventListener('orientationchange', fit);
  document.addEventListener('fullscreenchange', fit);
  followRatio();
  fitSoon();
}
