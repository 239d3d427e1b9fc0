// The picture's size on the page: the largest 4:3 area that the room beside
// the rest of the page (the pad, the help, the buttons) holds, in device
// pixels. Where a whole number of device pixels per picture pixel gives at
// least 85 % of that area, the picture keeps that whole factor, every
// picture pixel an equal square (a desktop at devicePixelRatio 1); otherwise
// it fills the area, kept sharp: enlarged by a whole factor with nearest
// pixels, then taken down to the area in one smooth (bilinear) step, the
// method of the program's full screen. Nothing else is ever cut off.
//
// Layout places boxes in fractions of a CSS pixel (1/64 in Chromium), which
// cannot hold 640 / 3 and the like, and a canvas a fraction of a device
// pixel too small or off the grid is resampled. So each canvas keeps a size
// of whole CSS pixels and is scaled and moved onto whole device pixels by a
// transform, inside a stage that takes its room in the layout. The
// program's canvas (#screen) stays 640 x 480, its own pixels; at a
// fractional size the sharp canvas (#sharp), device pixel for device pixel,
// covers it.
// followLayout() refits on resizing, rotation and a change of
// devicePixelRatio; fitSoon() is for the page to call when the rest of the
// page changes, drawSharp() after each new picture.
const WIDTH = 640;
const HEIGHT = 480;
const WHOLE_SHARE = 0.85;
const canvas = document.getElementById('screen');
const sharp = document.getElementById('sharp');
const stage = document.getElementById('stage');
// The canvas and, until the program's first picture, the first screen over it.
const pictures = () => stage.querySelectorAll('#screen, #first-screen');
const main = document.querySelector('main');
const findings = document.getElementById('findings');
const enlarged = document.createElement('canvas');

// The smallest whole number of CSS pixels that is a whole number of
// device pixels (1 where none up to 64 is).
function gridStep(ratio) {
  for (let n = 1; n <= 64; ++n) if (Math.abs(n * ratio - Math.round(n * ratio)) < 1e-6) return n;
  return 1;
}

// The picture's size in device pixels in a room of width x height device
// pixels, and whether it is a whole factor.
function pictureSize(width, height) {
  const quarter = Math.max(1, Math.floor(Math.min(width / 4, height / 3)));
  const factor = Math.min(Math.floor(width / WIDTH), Math.floor(height / HEIGHT));
  if (factor >= 1 && WIDTH * factor >= WHOLE_SHARE * 4 * quarter) return { width: WIDTH * factor, height: HEIGHT * factor, whole: true };
  return { width: 4 * quarter, height: 3 * quarter, whole: false };
}

// The whole factor of the nearest enlargement for a picture `scale` times
// its size: at least the scale, so that a blend spans at most one device
// pixel at each edge, and large enough that the device pixel at the centre
// of each picture pixel keeps that pixel's own colour.
function enlargement(scale) {
  if (scale <= 1) return 1;
  return Math.max(Math.ceil(scale), Math.ceil(scale / (scale - 1) - 1e-9));
}

// The picture's size now: { width, height } in device pixels, whole or not.
let size = { width: WIDTH, height: HEIGHT, whole: true };

// Draws the program's picture onto the sharp canvas where it is shown.
export function drawSharp() {
  if (sharp.hidden) return;
  const k = enlargement(size.width / WIDTH);
  if (enlarged.width !== WIDTH * k) {
    enlarged.width = WIDTH * k;
    enlarged.height = HEIGHT * k;
  }
  const big = enlarged.getContext('2d', { alpha: false });
  big.imageSmoothingEnabled = false;
  big.drawImage(canvas, 0, 0, enlarged.width, enlarged.height);
  const shown = sharp.getContext('2d', { alpha: false });
  shown.imageSmoothingEnabled = true;
  shown.imageSmoothingQuality = 'low';
  shown.drawImage(enlarged, 0, 0, sharp.width, sharp.height);
}

// The room the picture has in CSS pixels: beside the other lines where the
// page sets them in a column of their own (a phone held sideways), above
// them otherwise.
function room(style) {
  const content = main.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const others = main.getBoundingClientRect().height - stage.getBoundingClientRect().height;
  if (style.display !== 'grid') return { width: content, height: innerHeight - others };
  const side = parseFloat(style.getPropertyValue('--side')) + parseFloat(style.columnGap);
  return { width: content - side, height: innerHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom) };
}

function fit() {
  const ratio = window.devicePixelRatio || 1;
  const style = getComputedStyle(main);
  const space = room(style);
  size = pictureSize(Math.floor(space.width * ratio), Math.floor(space.height * ratio));
  const scale = size.width / ratio / WIDTH;
  // A picture scaled down keeps its thin lines by smoothing, not by
  // dropping rows; a fractional enlargement is the sharp canvas's.
  for (const picture of pictures()) picture.classList.toggle('reduced', size.width < WIDTH);
  const useSharp = !size.whole && size.width > WIDTH;
  canvas.classList.toggle('covered', useSharp);
  sharp.hidden = !useSharp;
  stage.style.width = `${size.width / ratio}px`;
  stage.style.height = `${size.height / ratio}px`;
  // The stage on whole device pixels, at whole CSS pixels too, which the
  // layout holds exactly.
  const step = gridStep(ratio);
  const box = main.getBoundingClientRect();
  const content = { left: box.left + scrollX + parseFloat(style.paddingLeft), top: box.top + scrollY + parseFloat(style.paddingTop) };
  const centred = style.display === 'grid' ? content.left : (document.documentElement.clientWidth - size.width / ratio) / 2;
  const left = Math.max(0, Math.round(centred / step) * step);
  stage.style.marginLeft = `${left - content.left}px`;
  stage.style.marginTop = `${Math.ceil(content.top / step) * step - content.top}px`;
  for (const picture of pictures()) picture.style.transform = `scale(${scale})`;
  if (useSharp) {
    if (sharp.width !== size.width || sharp.height !== size.height) {
      sharp.width = size.width;
      sharp.height = size.height;
    }
    // Its CSS pixels as many as its own, shrunk onto device pixels.
    sharp.style.width = `${size.width}px`;
    sharp.style.height = `${size.height}px`;
    sharp.style.transform = `scale(${1 / ratio})`;
    drawSharp();
  }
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
  followRatio();
  fitSoon();
}
