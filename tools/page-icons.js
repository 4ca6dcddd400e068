// Draws the page's icons, the ones a browser shows for the installed page:
// node tools/page-icons.js FOLDER writes icon-192.png and icon-512.png there.
// The picture is the program's own: the exact solution for Re = 10 rising
// from (0, 0) to (1, 1), with the points of a coarse grid on it.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");

const background = [0x1d, 0x4e, 0x89];
const curve = [0xff, 0xff, 0xff];
const points = [0xff, 0xc8, 0x3d];

const exact = (x) => Math.expm1(10 * x) / Math.expm1(10);

// Distance from (px, py) to the segment from a to b.
function segmentDistance(px, py, [ax, ay], [bx, by]) {
  const dx = bx - ax, dy = by - ay;
  const t = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
}

function draw(size) {
  const margin = size * 0.18;
  const span = size - 2 * margin;
  const at = (x, u) => [margin + x * span, size - margin - u * span];
  const line = Array.from({ length: 121 }, (_, i) => at(i / 120, exact(i / 120)));
  const dots = [0.1, 0.3, 0.5, 0.7, 0.9].map((x) => at(x, exact(x)));
  const lineHalfWidth = size * 0.025, dotRadius = size * 0.045;
  // Each segment with the box beyond which it leaves a pixel untouched.
  const reach = lineHalfWidth + 1;
  const segments = line.slice(1).map((b, i) => {
    const a = line[i];
    return [a, b, [Math.min(a[0], b[0]) - reach, Math.min(a[1], b[1]) - reach,
                   Math.max(a[0], b[0]) + reach, Math.max(a[1], b[1]) + reach]];
  });

  const rgb = Buffer.alloc(size * (1 + 3 * size));
  for (let y = 0; y < size; y++) {
    const row = y * (1 + 3 * size); // each row starts with filter type 0
    for (let x = 0; x < size; x++) {
      const px = x + 0.5, py = y + 0.5;
      let nearest = Infinity;
      for (const [a, b, box] of segments) {
        if (px >= box[0] && px <= box[2] && py >= box[1] && py <= box[3]) {
          nearest = Math.min(nearest, segmentDistance(px, py, a, b));
        }
      }
      const onLine = Math.max(0, Math.min(1, lineHalfWidth + 0.5 - nearest));
      const onDot = Math.max(0, Math.min(1, dotRadius + 0.5 - Math.min(...dots.map(([cx, cy]) => Math.hypot(px - cx, py - cy)))));
      for (let c = 0; c < 3; c++) {
        const underDots = background[c] + (curve[c] - background[c]) * onLine;
        rgb[row + 1 + 3 * x + c] = Math.round(underDots + (points[c] - underDots) * onDot);
      }
    }
  }
  return png(size, rgb);
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// An 8-bit RGB image from its filtered rows.
function png(size, rows) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", zlib.deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

const folder = process.argv[2];
for (const size of [192, 512]) fs.writeFileSync(path.join(folder, `icon-${size}.png`), draw(size));
