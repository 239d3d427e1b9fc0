// Reads and writes PNG pictures of the program's screens: it reads 8-bit RGB
// or RGBA and palette pictures, not interlaced (what the program's snapshot
// tool, a canvas and encodePalettePng write); it writes 8-bit RGB, and the
// smallest palette form for a picture of few colours (the page's first
// screen).
import { deflateSync, inflateSync } from 'node:zlib';

const SIGNATURE = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// { width, height, rgb: Uint8Array of width * height * 3 }
export function decodePng(bytes) {
  if (!bytes.subarray(0, 8).equals(SIGNATURE)) throw new Error('not a PNG file');
  let width = 0, height = 0, channels = 0, depth = 8, palette = null;
  const compressed = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const [bits, colourType, , , interlace] = data.subarray(8, 13);
      depth = bits;
      channels = { 2: 3, 3: 1, 6: 4 }[colourType];
      const depthKnown = colourType === 3 ? [1, 2, 4, 8].includes(depth) : depth === 8;
      if (!channels || !depthKnown || interlace !== 0) throw new Error('PNG is not 8-bit RGB(A) or a palette, without interlacing');
    } else if (type === 'PLTE') {
      palette = data;
    } else if (type === 'IDAT') {
      compressed.push(data);
    }
    at += 12 + length;
  }
  if (channels === 1 && !palette) throw new Error('palette PNG without a palette');
  const raw = inflateSync(Buffer.concat(compressed));
  // Filters work on whole bytes, one pixel's bytes apart (at least one).
  const stride = Math.ceil((width * channels * depth) / 8);
  const step = Math.max(1, (channels * depth) / 8);
  const rows = new Uint8Array(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= step ? rows[y * stride + x - step] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= step ? rows[(y - 1) * stride + x - step] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      if (predictor === undefined) throw new Error(`PNG row ${y} has filter type ${filter}`);
      rows[y * stride + x] = (line[x] + predictor) & 0xFF;
    }
  }
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = y * width + x;
      if (channels > 1) {
        rgb.set(rows.subarray(y * stride + x * channels, y * stride + x * channels + 3), i * 3);
        continue;
      }
      const bit = x * depth;
      const index = (rows[y * stride + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      if (3 * index + 3 > palette.length) throw new Error(`PNG pixel ${x}, ${y} is not in the palette`);
      rgb.set(palette.subarray(3 * index, 3 * index + 3), i * 3);
    }
  }
  return { width, height, rgb };
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

// A PNG file of an { width, height, rgb } picture (for a failing test's output).
export function encodePng({ width, height, rgb }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const raw = Buffer.alloc(height * (width * 3 + 1));
  for (let y = 0; y < height; ++y) raw.set(rgb.subarray(y * width * 3, (y + 1) * width * 3), y * (width * 3 + 1) + 1);
  return Buffer.concat([SIGNATURE, chunk('IHDR', header), chunk('IDAT', deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// The smallest palette PNG of an { width, height, rgb } picture of at most
// 256 colours: as few bits a pixel as its colours need (1, 2, 4 or 8), rows
// unfiltered (a palette's indices do not predict each other), deflated at
// the highest level.
export function encodePalettePng({ width, height, rgb }) {
  const indices = new Map();
  const pixels = new Uint8Array(width * height);
  for (let i = 0; i < pixels.length; ++i) {
    const colour = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
    if (!indices.has(colour)) {
      if (indices.size === 256) throw new Error('more than 256 colours: not a palette picture');
      indices.set(colour, indices.size);
    }
    pixels[i] = indices.get(colour);
  }
  const depth = [1, 2, 4, 8].find((bits) => indices.size <= 1 << bits);
  const stride = Math.ceil((width * depth) / 8);
  const raw = Buffer.alloc(height * (stride + 1));
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const bit = x * depth;
      raw[y * (stride + 1) + 1 + (bit >> 3)] |= pixels[y * width + x] << (8 - depth - (bit & 7));
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([depth, 3, 0, 0, 0], 8);
  const palette = Buffer.alloc(3 * indices.size);
  for (const [colour, index] of indices) palette.set([colour >> 16, (colour >> 8) & 0xFF, colour & 0xFF], 3 * index);
  return Buffer.concat([SIGNATURE, chunk('IHDR', header), chunk('PLTE', palette),
    chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}
