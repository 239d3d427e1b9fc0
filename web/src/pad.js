// The pad of ← ↑ ↓ → OK for touch screens: each button sends the key its
// data-key names, by the keyboard's path: press(key event, timeStamp).
export function connectPad(pad, press) {
  for (const button of pad.querySelectorAll('button')) {
    button.addEventListener('click', (event) => press({ key: button.dataset.key }, event.timeStamp));
  }
}
