// Writes tests/reference/lightness-scale.tsv, the lightness scales of a few
// thousand 8-bit colours made the program's way but with colorjs.io, the
// library of CSS Color 4's editors, doing every conversion, gamut check and
// contrast ratio:
//
//   the colour's OKLCH; the largest chroma inside sRGB at a lightness and
//   hue found by bisection with inGamut (no tolerance) to 1e-13; each
//   step's OKLCH (the lightness of the table below, the colour's hue, the
//   colour's share of the largest chroma at its own lightness times the
//   largest at the step's), converted to sRGB and rounded to 8 bits, and
//   where that turns a step of chroma 0.025 or more by over 0.9 degrees,
//   the 8-bit colour up to two levels off on each channel nearest to the
//   point in OKLab among those that turn it less, or else the least turned;
//   a step's chroma in a dip of sRGB's edge below the largest chroma
//   (some dark blues) brought down to the edge below it, by bisection;
//   the colour itself as the step nearest to it in lightness.
//
// One line a step:
//   step hex on-white on-black inside l c h least
// with the step's name and 8-bit colour, its WCAG 2.1 ratios
// on white and black (unrounded), whether its unrounded point lay inside
// sRGB, the OKLCH of the 8-bit colour ("none" for a grey's hue) and the
// least turn of the colour's hue that an 8-bit colour near it of chroma
// 0.03 or more has (leastTurn below; "none" for a grey colour). The
// colour's own OKLCH comes on a line of its own before its steps:
//   colour red green blue l c h
//
// Run by hand after changing this script, the lightness table or the pinned
// colorjs.io:
//     cd scripts/reference && npm ci && npm run scale
// The colours come from a fixed seed, so the table changes only when one of
// those does.

import Color from "colorjs.io";
import { readFileSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const version = JSON.parse(
    readFileSync(new URL("./node_modules/colorjs.io/package.json", import.meta.url))).version;
const out = fileURLToPath(new URL("../../tests/reference/lightness-scale.tsv", import.meta.url));

// The program's table, src/model/LightnessScale.h.
const steps = [50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 950];
const lightness = [0.97, 0.93, 0.88, 0.81, 0.72, 0.63, 0.55, 0.48, 0.42, 0.37, 0.28];
// Below this chroma an 8-bit colour is a grey, its hue rounding noise.
const greyChroma = 2e-4;

let seed = 0x5ca1e;
function random() {
    // mulberry32: the same sequence on every machine.
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const inside = (l, c, h) => new Color("oklch", [l, c, h]).inGamut("srgb", { epsilon: 0 });

function maxChroma(l, h) {
    if (l <= 0 || l >= 1)
        return 0;
    let lo = 0;
    let hi = 0.5;
    while (hi - lo > 1e-13) {
        const mid = (lo + hi) / 2;
        if (inside(l, mid, h))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}

function oklchOf(rgb) {
    const [l, c, h] = new Color("srgb", rgb.map((v) => v / 255)).to("oklch").coords;
    const grey = c < greyChroma || h === null || Number.isNaN(h);
    return grey ? [l, 0, null] : [l, c, h];
}

const turn = (a, b) => {
    const d = Math.abs(a - b) % 360;
    return Math.min(d, 360 - d);
};
const oklab = ([l, c, h]) => [l, c * Math.cos((h * Math.PI) / 180), c * Math.sin((h * Math.PI) / 180)];
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// A grey takes the step's hue, as the program's OKLCH of an 8-bit grey does.
function oklchOn(rgb, hue) {
    const [l, c, h] = oklchOf(rgb);
    return h === null ? [l, 0, hue] : [l, c, h];
}

function stepColour(rounded, point) {
    const hue = point[2];
    const turned = (rgb) => turn(oklchOn(rgb, hue)[2], hue);
    if (point[1] < 0.025 || turned(rounded) <= 0.9)
        return rounded;
    const target = oklab(point);
    let best = rounded;
    let bestTurn = turned(rounded);
    let bestDistance = distance(oklab(oklchOn(rounded, hue)), target);
    for (let dr = -2; dr <= 2; ++dr)
        for (let dg = -2; dg <= 2; ++dg)
            for (let db = -2; db <= 2; ++db) {
                const candidate = [rounded[0] + dr, rounded[1] + dg, rounded[2] + db];
                if (candidate.some((v) => v < 0 || v > 255))
                    continue;
                const lch = oklchOn(candidate, hue);
                const candidateTurn = turn(lch[2], hue);
                const score = candidateTurn <= 0.9 ? 0 : candidateTurn;
                const bestScore = bestTurn <= 0.9 ? 0 : bestTurn;
                const d = distance(oklab(lch), target);
                if (score < bestScore || (score === bestScore && d < bestDistance)) {
                    best = candidate;
                    bestTurn = candidateTurn;
                    bestDistance = d;
                }
            }
    return best;
}

// The least that any 8-bit colour of chroma 0.03 or more, up to two levels
// off the step's point rounded on each channel, turns the hue: where even that is over a
// degree, no colour near the step keeps it.
function leastTurn(rgb, hue) {
    let least = 360;
    for (let dr = -2; dr <= 2; ++dr)
        for (let dg = -2; dg <= 2; ++dg)
            for (let db = -2; db <= 2; ++db) {
                const candidate = [rgb[0] + dr, rgb[1] + dg, rgb[2] + db];
                if (candidate.some((v) => v < 0 || v > 255))
                    continue;
                const [, c, h] = oklchOf(candidate);
                if (c >= 0.03)
                    least = Math.min(least, turn(h, hue));
            }
    return least;
}

const hex = (rgb) => "#" + rgb.map((v) => v.toString(16).padStart(2, "0")).join("");
const ratio = (rgb, background) =>
    new Color("srgb", rgb.map((v) => v / 255)).contrast(new Color(background), "WCAG21");

function nearestStep(l) {
    let nearest = 0;
    for (let i = 1; i < steps.length; ++i)
        if (Math.abs(lightness[i] - l) < Math.abs(lightness[nearest] - l))
            nearest = i;
    return nearest;
}

const colours = [];
for (let v = 0; v <= 255; v += 15)
    colours.push([v, v, v]);
colours.push([255, 0, 0], [0, 255, 0], [0, 0, 255], [255, 255, 0], [0, 255, 255], [255, 0, 255]);
colours.push([0x3b, 0x82, 0xf6], [0x46, 0x82, 0xb4], [0xff, 0xd7, 0x00], [0x80, 0x00, 0x80]);
// Colours a level off grey, whose hue is barely there.
for (const v of [1, 60, 128, 254])
    colours.push([v + 1 > 255 ? v - 1 : v + 1, v, v], [v, v, v + 1 > 255 ? v - 1 : v + 1]);
while (colours.length < 2000)
    colours.push([0, 1, 2].map(() => Math.floor(random() * 256)));

const lines = [`# colorjs.io ${version}: colour red green blue l c h, then its steps: ` +
               "step hex on-white on-black inside l c h least"];
// Far finer than the 8-bit colours and the ratios' two decimals tell apart.
const fixed = (v) => Number(v.toFixed(8));
const show = (h) => (h === null ? "none" : fixed(h));
for (const rgb of colours) {
    const [l, c, h] = oklchOf(rgb);
    lines.push(["colour", ...rgb, fixed(l), fixed(c), show(h)].join("\t"));
    const hue = h ?? 0;
    const most = maxChroma(l, hue);
    const share = most > 0 ? Math.min(1, c / most) : 0;
    const own = nearestStep(l);
    steps.forEach((name, i) => {
        let step = rgb;
        let rounded = rgb;
        let within = true;
        if (i !== own) {
            const lch = [lightness[i], share * maxChroma(lightness[i], hue), hue];
            // Along some dark blues sRGB's edge dips in and out again
            // below the largest chroma; a share that lands in the dip takes
            // the edge below it.
            if (!inside(...lch)) {
                let lo = 0;
                let hi = lch[1];
                while (hi - lo > 1e-13) {
                    const mid = (lo + hi) / 2;
                    if (inside(lch[0], mid, hue))
                        lo = mid;
                    else
                        hi = mid;
                }
                lch[1] = lo;
            }
            const point = new Color("oklch", lch);
            within = point.inGamut("srgb", { epsilon: 0 });
            const srgb = point.toGamut({ space: "srgb", method: "css" }).to("srgb").coords;
            rounded = srgb.map((v) => Math.min(255, Math.max(0, Math.round(v * 255))));
            step = stepColour(rounded, lch);
        }
        const [sl, sc, sh] = oklchOf(step);
        lines.push([name, hex(step), fixed(ratio(step, "white")),
                    fixed(ratio(step, "black")), within ? "inside" : "outside", fixed(sl),
                    fixed(sc), show(sh), h === null ? "none" : fixed(leastTurn(rounded, hue))]
                       .join("\t"));
    });
}
writeFileSync(out, lines.join("\n") + "\n");
