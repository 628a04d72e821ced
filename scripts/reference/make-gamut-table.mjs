// Writes the two tables that the OKLCH plane of the colour space window is
// checked against, as colorjs.io, the library of CSS Color 4's editors,
// computes them:
//
// tests/reference/oklch-gamut.tsv: the largest OKLCH chroma inside sRGB and
// inside Display P3 for 101 lightnesses (0 to 1 by 0.01) and 72 hues (0 to
// 355 by 5), found by bisection with inGamut (no tolerance) to 1e-8.
//   lightness hue srgb p3
//
// tests/reference/oklch-plane.tsv: points of a 300 by 300 plane at a few
// hues, at pixel centres (chroma (x + 0.5) / 300 * 0.4, lightness
// 1 - (y + 0.5) / 300) chosen by a seeded generator, each with its gamut
// (srgb, p3 or beyond) and its sRGB colour after toGamut with CSS's
// method, times 255 and unrounded; then 8-bit colours with their OKLCH.
//   plane hue x y lightness chroma gamut red green blue
//   rgb red green blue lightness chroma hue
//
// Run by hand after changing this script or the pinned colorjs.io:
//     cd scripts/reference && npm ci && npm run gamut
// The points come from a fixed seed, so the tables change only when this
// script or colorjs.io does.

import Color from "colorjs.io";
import { readFileSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const version = JSON.parse(
    readFileSync(new URL("./node_modules/colorjs.io/package.json", import.meta.url))).version;
const out = (name) => fileURLToPath(new URL(`../../tests/reference/${name}`, import.meta.url));

let seed = 0x0c1c;
function random() {
    // mulberry32: the same sequence on every machine.
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const inside = (l, c, h, space) => new Color("oklch", [l, c, h]).inGamut(space, { epsilon: 0 });

function maxChroma(l, h, space) {
    if (l <= 0 || l >= 1)
        return 0;
    let lo = 0;
    let hi = 0.5;
    while (hi - lo > 1e-8) {
        const mid = (lo + hi) / 2;
        if (inside(l, mid, h, space))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

const gamutLines = [`# colorjs.io ${version}: lightness, hue, largest chroma inside srgb, inside p3`];
for (let i = 0; i <= 100; ++i) {
    const l = i / 100;
    for (let h = 0; h < 360; h += 5)
        gamutLines.push([l, h, maxChroma(l, h, "srgb").toFixed(8), maxChroma(l, h, "p3").toFixed(8)]
                            .join("\t"));
}
writeFileSync(out("oklch-gamut.tsv"), gamutLines.join("\n") + "\n");

const size = 300;
const planeLines = [
    `# colorjs.io ${version}: plane points (hue, x, y of a ${size}x${size} plane, lightness, ` +
        "chroma, gamut, sRGB after toGamut x255) and 8-bit colours (red, green, blue, oklch)"];
for (const hue of [0, 29, 110, 142, 200, 264, 328]) {
    for (let n = 0; n < 300; ++n) {
        const x = Math.floor(random() * size);
        const y = Math.floor(random() * size);
        const l = 1 - (y + 0.5) / size;
        const c = ((x + 0.5) / size) * 0.4;
        const gamut = inside(l, c, hue, "srgb") ? "srgb" : inside(l, c, hue, "p3") ? "p3" : "beyond";
        const rgb = new Color("oklch", [l, c, hue]).toGamut({ space: "srgb", method: "css" })
                        .to("srgb").coords.map((v) => (v * 255).toFixed(6));
        planeLines.push(["plane", hue, x, y, l, c, gamut, ...rgb].join("\t"));
    }
}
// 8-bit colours: the greys (whose hue is noise), colours a level off grey,
// the primaries and seeded colours.
const colours = [];
for (let v = 0; v <= 255; v += 17)
    colours.push([v, v, v]);
for (const v of [1, 60, 128, 254])
    colours.push([v + 1 > 255 ? v - 1 : v + 1, v, v], [v, v, v + 1 > 255 ? v - 1 : v + 1]);
colours.push([255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 255, 0], [0, 255, 255], [255, 0, 255]);
for (let n = 0; n < 200; ++n)
    colours.push([0, 1, 2].map(() => Math.floor(random() * 256)));
for (const rgb of colours) {
    const [l, c, h] = new Color("srgb", rgb.map((v) => v / 255)).to("oklch").coords;
    planeLines.push(["rgb", ...rgb, l, c, Number.isNaN(h) || h === null ? "none" : h].join("\t"));
}
writeFileSync(out("oklch-plane.tsv"), planeLines.join("\n") + "\n");
