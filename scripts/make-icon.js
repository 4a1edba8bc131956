/* global require, Buffer, __dirname */
// Draws the application icon (a flask over a flame) and writes it as
// launcher/quiventa.ico, at 16 and 32 pixels, 32-bit colour with alpha.
// The .ico is committed; run this only to change it: node scripts/make-icon.js
'use strict';
const fs = require('fs');
const path = require('path');

const BACK = [20, 80, 107];
const GLASS = [244, 247, 248];
const LIQUID = [232, 80, 58];
const FLAME = [240, 138, 36];
const CORE = [255, 210, 63];

// Shapes in unit coordinates, y downwards; later shapes paint over earlier ones.
function inRoundedSquare(x, y) {
  const lo = 0.03, hi = 0.97, r = 0.2;
  if (x < lo || x > hi || y < lo || y > hi) return false;
  const cx = Math.min(Math.max(x, lo + r), hi - r), cy = Math.min(Math.max(y, lo + r), hi - r);
  return (x - cx) ** 2 + (y - cy) ** 2 <= r * r;
}

function flaskHalfWidth(y) {
  if (y >= 0.12 && y < 0.34) return 0.075;
  if (y >= 0.34 && y <= 0.66) return 0.075 + (0.27 - 0.075) * (y - 0.34) / 0.32;
  return -1;
}

function flameHalfWidth(y, top, height, width) {
  const t = (y - top) / height;
  if (t <= 0 || t >= 1) return -1;
  return width * t ** 0.7 * Math.sqrt(1 - t * t);
}

function colourAt(x, y) {
  if (!inRoundedSquare(x, y)) return null;
  const dx = Math.abs(x - 0.5);
  if (dx <= flaskHalfWidth(y)) {
    return y > 0.5 && y < 0.63 && dx <= flaskHalfWidth(y) - 0.05 ? LIQUID : GLASS;
  }
  if (dx <= flameHalfWidth(y, 0.77, 0.15, 0.075)) return CORE;
  if (dx <= flameHalfWidth(y, 0.68, 0.26, 0.14)) return FLAME;
  return BACK;
}

// One image: BITMAPINFOHEADER, BGRA rows bottom-up, then the 1-bit mask.
function bitmap(size) {
  const n = 4;
  const pixels = Buffer.alloc(size * size * 4);
  const maskRow = Math.ceil(size / 32) * 4;
  const mask = Buffer.alloc(maskRow * size);
  for (let row = 0; row < size; row++) {
    for (let col = 0; col < size; col++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let i = 0; i < n; i++) {
        for (let j = 0; j < n; j++) {
          const c = colourAt((col + (j + 0.5) / n) / size, (row + (i + 0.5) / n) / size);
          if (c) { r += c[0]; g += c[1]; b += c[2]; a++; }
        }
      }
      const at = ((size - 1 - row) * size + col) * 4;
      if (a > 0) {
        pixels[at] = Math.round(b / a);
        pixels[at + 1] = Math.round(g / a);
        pixels[at + 2] = Math.round(r / a);
        pixels[at + 3] = Math.round((255 * a) / (n * n));
      } else {
        mask[(size - 1 - row) * maskRow + (col >> 3)] |= 0x80 >> (col & 7);
      }
    }
  }
  const header = Buffer.alloc(40);
  header.writeUInt32LE(40, 0);
  header.writeInt32LE(size, 4);
  header.writeInt32LE(size * 2, 8);
  header.writeUInt16LE(1, 12);
  header.writeUInt16LE(32, 14);
  header.writeUInt32LE(pixels.length + mask.length, 20);
  return Buffer.concat([header, pixels, mask]);
}

function icon(sizes) {
  const images = sizes.map(bitmap);
  const dir = Buffer.alloc(6 + 16 * sizes.length);
  dir.writeUInt16LE(1, 2);
  dir.writeUInt16LE(sizes.length, 4);
  let offset = dir.length;
  sizes.forEach((size, k) => {
    const e = 6 + 16 * k;
    dir.writeUInt8(size, e);
    dir.writeUInt8(size, e + 1);
    dir.writeUInt16LE(1, e + 4);
    dir.writeUInt16LE(32, e + 6);
    dir.writeUInt32LE(images[k].length, e + 8);
    dir.writeUInt32LE(offset, e + 12);
    offset += images[k].length;
  });
  return Buffer.concat([dir, ...images]);
}

fs.writeFileSync(path.join(__dirname, '..', 'launcher', 'quiventa.ico'), icon([16, 32]));
