// Writes the APCA reference table that tests/model/tst_paircontrast.cpp checks
// the program's APCA against: one text,background,Lc line a pair, colours
// as RRGGBB, Lc as apca-w3 computes it to the last digit JavaScript gives.
// The pairs are fixed (no clock, no Math.random), so running this again
// with the pinned package writes the same file.

import { APCAcontrast, sRGBtoY } from 'apca-w3';
import { readFileSync } from 'node:fs';

const version = JSON.parse(
    readFileSync(new URL('./node_modules/apca-w3/package.json', import.meta.url))).version;

const hex = (rgb) => rgb.map((c) => c.toString(16).padStart(2, '0')).join('').toUpperCase();
const grey = (v) => [v, v, v];

// mulberry32: a small seeded generator, so that the random pairs are the
// same on every machine.
function generator(seed) {
    return () => {
        seed = (seed + 0x6d2b79f5) | 0;
        let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}
const random = generator(20);
const channel = () => Math.floor(random() * 256);

const pairs = [];
// Every grey as text on white, on black and on middle grey, and white,
// black and middle grey as text on every grey: both polarities, the soft
// clamp near black and the cut-off where the two come too close.
for (let v = 0; v < 256; ++v) {
    for (const other of [255, 0, 128]) {
        pairs.push([grey(v), grey(other)]);
        pairs.push([grey(other), grey(v)]);
    }
}
// Neighbouring greys, where the low clip and the least luminance step
// decide between 0 and a value.
for (let v = 0; v < 256; v += 3) {
    for (const step of [1, 2, 4, 8, 16, 24, 32]) {
        if (v + step < 256) {
            pairs.push([grey(v), grey(v + step)]);
            pairs.push([grey(v + step), grey(v)]);
        }
    }
}
// The primaries and secondaries on greys, for the channel weights.
for (const rgb of [[255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 255, 0], [0, 255, 255],
                   [255, 0, 255]]) {
    for (let v = 0; v < 256; v += 15) {
        pairs.push([rgb, grey(v)]);
        pairs.push([grey(v), rgb]);
    }
}
// Dark colours on dark colours, all inside the soft clamp.
for (let i = 0; i < 300; ++i) {
    const dark = () => [channel() % 64, channel() % 64, channel() % 64];
    pairs.push([dark(), dark()]);
}
// Any colours.
while (pairs.length < 5000)
    pairs.push([[channel(), channel(), channel()], [channel(), channel(), channel()]]);

const lines = [`# APCA Lc of text on background by apca-w3 ${version}: APCAcontrast(sRGBtoY(text), sRGBtoY(background))`,
               '# made by scripts/reference/make-apca-table.mjs; see scripts/reference/README.md'];
for (const [text, background] of pairs)
    lines.push(`${hex(text)},${hex(background)},${APCAcontrast(sRGBtoY(text), sRGBtoY(background))}`);
process.stdout.write(lines.join('\n') + '\n');
