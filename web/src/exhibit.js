// The page for an exhibit. The Full screen button shows the picture alone on
// the whole screen (the Fullscreen API); the address ?kiosk&idle=SECONDS,
// for a browser kiosk (chromium --kiosk URL), shows it alone in the whole
// window and gives the program --kiosk and --idle. Filling the screen, the
// picture keeps 4:3, centred on black, with the pointer hidden, and stays
// sharp as the desktop's full screen keeps it: where a whole number of
// device pixels per picture pixel reaches 85 % of the size that fits, every
// picture pixel is an exact square of them; otherwise the picture is
// enlarged by a whole factor without smoothing and then smoothed once down
// to the size (bilinear), so that no edge blurs over more than one device
// pixel and each picture pixel's centre keeps its colour.
const WIDTH = 640;
const HEIGHT = 480;
const address = new URLSearchParams(location.search);
export const kiosk = address.has('kiosk');
const stage = document.getElementById('stage');
const canvas = document.getElementById('screen');
const firstScreen = () => document.getElementById('first-screen');
// The picture drawn at a size that is no whole factor, over the canvas.
const sharp = document.createElement('canvas');
sharp.id = 'sharp';
sharp.hidden = true;
stage.append(sharp);
let sharpSize = null; // its size in device pixels while it is shown

// The program's arguments from the address: --kiosk and --idle=SECONDS as
// given, for the program to take or refuse.
export function programArguments() {
  const args = [];
  if (kiosk) args.push('--kiosk');
  if (address.has('idle')) args.push(`--idle=${address.get('idle')}`);
  return args;
}

// Whether the picture fills the screen (full screen) or the window (kiosk).
export function fillsScreen() {
  return kiosk || document.fullscreenElement === stage;
}

// The whole factor by which a picture axis of `source` pixels is enlarged
// before its one smooth step down to `length`: at least the scale, so that
// a blend spans at most one target pixel, and at least scale / (scale - 1),
// so that the target pixel holding a picture pixel's centre lies clear of
// the blends at that pixel's edges and shows its own colour.
function enlargement(length, source) {
  if (length <= source) return 1;
  return Math.max(Math.ceil(length / source), Math.ceil(length / (length - source)));
}

// The picture enlarged without smoothing, kept between pictures.
const enlarged = document.createElement('canvas');

// The enlarged picture, smoothed down onto the sharp canvas.
function drawSharp() {
  if (!sharpSize) return;
  const factor = Math.max(enlargement(sharpSize.width, WIDTH), enlargement(sharpSize.height, HEIGHT));
  if (enlarged.width !== WIDTH * factor) {
    enlarged.width = WIDTH * factor;
    enlarged.height = HEIGHT * factor;
  }
  const big = enlarged.getContext('2d', { alpha: false });
  big.imageSmoothingEnabled = false;
  big.drawImage(canvas, 0, 0, enlarged.width, enlarged.height);
  const down = sharp.getContext('2d', { alpha: false });
  down.imageSmoothingEnabled = true;
  down.imageSmoothingQuality = 'low';
  down.drawImage(enlarged, 0, 0, sharp.width, sharp.height);
}

// The program has shown a new picture (and the first screen is gone).
export function presented() {
  sharp.hidden = sharpSize === null;
  drawSharp();
}

// Places the picture on the whole stage, as fillsScreen() asks.
export function fitScreen(pictures) {
  const ratio = window.devicePixelRatio || 1;
  const room = { width: Math.floor(innerWidth * ratio), height: Math.floor(innerHeight * ratio) };
  const fit = Math.min(room.width / WIDTH, room.height / HEIGHT);
  const whole = Math.floor(fit);
  const scale = whole >= 1 && whole >= 0.85 * fit ? whole : fit;
  const size = { width: Math.round(WIDTH * scale), height: Math.round(HEIGHT * scale) };
  // Centred on whole device pixels.
  const left = Math.floor((room.width - size.width) / 2) / ratio;
  const top = Math.floor((room.height - size.height) / 2) / ratio;
  stage.style.width = stage.style.height = stage.style.marginLeft = stage.style.marginTop = '';
  for (const picture of pictures) {
    picture.classList.remove('reduced');
    picture.style.transform = `translate(${left}px, ${top}px) scale(${scale / ratio})`;
  }
  sharpSize = scale === whole ? null : size;
  sharp.hidden = sharpSize === null || firstScreen() !== null;
  if (sharpSize) {
    sharp.width = size.width;
    sharp.height = size.height;
    sharp.style.width = `${size.width / ratio}px`;
    sharp.style.height = `${size.height / ratio}px`;
    sharp.style.transform = `translate(${left}px, ${top}px)`;
    drawSharp();
  }
}

// Leaving the screen: the sharp canvas goes, and the enlarged picture's memory.
export function leaveScreen() {
  sharpSize = null;
  sharp.hidden = true;
  enlarged.width = enlarged.height = 0;
}

// Whether the page offers the Full screen button: where the browser allows
// full screen, and not in the kiosk, where the picture fills the window anyway.
export const fullScreenOffered = !kiosk && document.fullscreenEnabled;

// The kiosk's look, and what the Full screen button does.
export function connectFullScreen(button) {
  if (kiosk) document.body.classList.add('kiosk');
  button.addEventListener('click', () => {
    stage.requestFullscreen().catch(() => {}).finally(() => canvas.focus());
  });
}
