// The floor the page's start is measured against (bench/web_page.mjs): the
// least a program built like the page can do, with Asyncify as the page's
// module is. It puts one 640 x 480 picture on the canvas, then waits for a
// key, and ends.
#include <emscripten.h>
#include <stdint.h>

enum { WIDTH = 640, HEIGHT = 480 };

EM_JS(void, put_picture, (const uint8_t* rgba, int width, int height), {
  const canvas = document.getElementById('screen');
  const picture = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
  canvas.getContext('2d', { alpha: false }).putImageData(picture, 0, 0);
});

EM_ASYNC_JS(int, wait_for_key, (), {
  return await new Promise((pressed) => addEventListener('keydown', (event) => pressed(event.keyCode), { once: true }));
});

static uint8_t picture[WIDTH * HEIGHT * 4];

int main(void) {
  // Blue with a yellow frame, written pixel by pixel as a program would.
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      uint8_t* pixel = picture + 4 * (y * WIDTH + x);
      const int frame = x < 8 || y < 8 || x >= WIDTH - 8 || y >= HEIGHT - 8;
      pixel[0] = frame ? 252 : 0;
      pixel[1] = frame ? 252 : 0;
      pixel[2] = frame ? 84 : 168;
      pixel[3] = 255;
    }
  }
  put_picture(picture, WIDTH, HEIGHT);
  return wait_for_key() == 0;
}
