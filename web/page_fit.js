// The canvas's size on the page. The scale is chosen in device pixels: the
// largest whole number of device pixels per picture pixel that fits beside
// the rest of the page (the pad, the help, the buttons), so that every
// picture pixel is an equal square at any devicePixelRatio. Where not even
// one device pixel per picture pixel fits, the picture is scaled down to
// fit, keeping its aspect. The canvas is placed on whole device pixels.
// Refits on resizing, rotation and a change of devicePixelRatio; sets
// window.torvelinFit() for the page to call when the rest of the page changes.
'use strict';

(() => {
  const WIDTH = 640;
  const HEIGHT = 480;
  const canvas = document.getElementById('screen');
  const main = document.querySelector('main');
  const findings = document.getElementById('findings');

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const style = getComputedStyle(main);
    const room = {
      width: document.documentElement.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight),
      // Everything in main but the canvas stays in view below it.
      height: innerHeight - (main.getBoundingClientRect().height - canvas.getBoundingClientRect().height),
    };
    const factor = Math.floor(Math.min(Math.floor(room.width * ratio) / WIDTH, Math.floor(room.height * ratio) / HEIGHT));
    let width, height;
    if (factor >= 1) {
      width = factor * WIDTH / ratio;
      height = factor * HEIGHT / ratio;
    } else {
      const scale = Math.max(0.1, Math.min(room.width / WIDTH, room.height / HEIGHT));
      width = WIDTH * scale;
      height = HEIGHT * scale;
    }
    // A picture scaled down keeps its thin lines by smoothing, not by
    // dropping rows.
    canvas.classList.toggle('reduced', factor < 1);
    canvas.style.width = `${width}px`;
    canvas.style.height = `${height}px`;
    const left = Math.max(0, (document.documentElement.clientWidth - width) / 2);
    canvas.style.marginLeft = `${Math.round(left * ratio) / ratio - main.getBoundingClientRect().left
      - parseFloat(style.paddingLeft)}px`;
    // The findings scroll in what is left of the window below the rest.
    const below = innerHeight - findings.getBoundingClientRect().top + scrollY - 8;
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

  addEventListener('resize', fit);
  addEventListener('orientationchange', fit);
  followRatio();
  fit();
  window.torvelinFit = fit;
})();
