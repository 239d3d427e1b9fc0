// The page for an exhibit. The Full screen button shows the picture alone on
// the whole screen (the Fullscreen API); the address ?kiosk&idle=SECONDS,
// for a browser kiosk (chromium --kiosk URL), shows it alone in the whole
// window and gives the program --kiosk and --idle. Filling the screen, the
// picture keeps 4:3, centred on black, with the pointer hidden (the page's
// styles), fitted and kept sharp as on the page (fit.js).
const address = new URLSearchParams(location.search);
const kiosk = address.has('kiosk');
const stage = document.getElementById('stage');
const canvas = document.getElementById('screen');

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
