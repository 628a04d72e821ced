// Writes tests/reference/shortest-css.tsv: for a sample of 8-bit colours and
// each CSS form the program writes with decimals, the fewest decimals of a
// text that colorjs.io reads back as that very colour, and one such text.
// Fewest means the fewest on any one value, then the fewest in all, as the
// program ranks them. tst_csscolors checks that the program never writes
// more.
//
// Run by hand after changing the sample or the pinned colorjs.io version:
//     cd scripts/reference && npm ci && npm run shortest
//
// A text counts when each value lies in the range a reader clamps it to and
// every sRGB channel colorjs.io makes of it lands within half a level of the
// colour's, clear of the half-way point (HalfLevel below), so that a reader
// that rounds either way gets the colour; a channel outside sRGB must also
// come back there through colorjs.io's gamut mapping. The search is plain
// and wide: every combination of 0 to 6 decimals per value, each value taken
// up to two steps either side of its rounding.
//
// Columns, tab-separated: code, form, the most decimals on one value, the
// decimals in all, one such text.

import Color from "colorjs.io";
import { writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const out = fileURLToPath(new URL("../../tests/reference/shortest-css.tsv", import.meta.url));

let seed = 0x5e0f7;
function random() {
    // mulberry32, as generate.mjs: the same sequence on every machine.
    seed = (seed + 0x6d2b79f5) | 0;
    let t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const HalfLevel = 0.5 - 1e-6;
const Big = 1e9;
const forms = [
    { name: "hsl", space: "hsl", open: "hsl(", percent: [0, 1, 1], hue: 0, chroma: 1,
      ranges: [[0, 360], [0, 100], [0, 100]] },
    { name: "hwb", space: "hwb", open: "hwb(", percent: [0, 1, 1], hue: 0, chroma: -1,
      ranges: [[0, 360], [0, 100], [0, 100]] },
    { name: "lab", space: "lab", open: "lab(", percent: [0, 0, 0], hue: -1, chroma: -1,
      ranges: [[0, 100], [-Big, Big], [-Big, Big]] },
    { name: "lch", space: "lch", open: "lch(", percent: [0, 0, 0], hue: 2, chroma: 1,
      ranges: [[0, 100], [0, Big], [0, 360]] },
    { name: "oklab", space: "oklab", open: "oklab(", percent: [0, 0, 0], hue: -1, chroma: -1,
      ranges: [[0, 1], [-Big, Big], [-Big, Big]] },
    { name: "oklch", space: "oklch", open: "oklch(", percent: [0, 0, 0], hue: 2, chroma: 1,
      ranges: [[0, 1], [0, Big], [0, 360]] },
    { name: "p3", space: "p3", open: "color(display-p3 ", percent: [0, 0, 0], hue: -1, chroma: -1,
      ranges: [[0, 1], [0, 1], [0, 1]] },
];

function number(value, decimals) {
    let text = value.toFixed(decimals);
    if (decimals > 0)
        text = text.replace(/0+$/, "").replace(/\.$/, "");
    return text === "-0" ? "0" : text;
}

function write(form, values, decimals) {
    const texts = values.map((v, i) => number(v, decimals[i]));
    if (form.hue >= 0) {
        if (texts[form.hue] === "360")
            texts[form.hue] = "0";
        if (form.chroma >= 0 && texts[form.chroma] === "0")
            texts[form.hue] = "0";
    }
    return form.open + texts.map((t, i) => t + (form.percent[i] ? "%" : "")).join(" ") + ")";
}

function near(coords, levels) {
    return coords.every((c, i) => Math.abs(c * 255 - levels[i]) <= HalfLevel);
}

function fits(form, values, levels) {
    for (let i = 0; i < 3; ++i) {
        if (!(values[i] >= form.ranges[i][0] && values[i] <= form.ranges[i][1]))
            return false;
    }
    const color = new Color(form.space, values).to("srgb");
    if (!near(color.coords, levels))
        return false;
    if (color.coords.every(c => c >= 0 && c <= 1))
        return true;
    return near(color.toGamut({ space: "srgb" }).coords, levels);
}

function shortest(form, levels) {
    const srgb = new Color("srgb", levels.map(l => l / 255));
    const exact = srgb.to(form.space).coords.map((c, i) => {
        let v = Number.isNaN(c) || c === null ? 0 : c;
        v = Math.min(Math.max(v, form.ranges[i][0]), form.ranges[i][1]);
        return i === form.hue ? ((v % 360) + 360) % 360 : v;
    });
    let best = null;
    for (let most = 0; most <= 6 && !best; ++most) {
        for (let total = most; total <= 3 * most && !best; ++total) {
            for (let a = 0; a <= most; ++a)
                for (let b = 0; b <= most; ++b) {
                    const c = total - a - b;
                    if (c < 0 || c > most || Math.max(a, b, c) !== most)
                        continue;
                    best = best ?? search(form, exact, [a, b, c], levels);
                }
        }
    }
    return best;
}

// The decimals a written number shows.
const shown = text => (text.match(/\.(\d+)/g) ?? []).map(m => m.length - 1);

function search(form, exact, decimals, levels) {
    const steps = decimals.map(d => 10 ** -d);
    const rounded = exact.map((v, i) => Math.round(v / steps[i]) * steps[i]);
    for (let i = -2; i <= 2; ++i)
        for (let j = -2; j <= 2; ++j)
            for (let k = -2; k <= 2; ++k) {
                const values = [rounded[0] + i * steps[0], rounded[1] + j * steps[1],
                                rounded[2] + k * steps[2]];
                if (form.hue >= 0 && values[form.hue] < 0)
                    values[form.hue] += 360;
                const text = write(form, values, decimals);
                // Trailing zeros dropped, it belongs to a rank already tried.
                const d = shown(text);
                if (d.reduce((s, n) => s + n, 0) !== decimals[0] + decimals[1] + decimals[2])
                    continue;
                if (fits(form, values, levels))
                    return text;
            }
    return null;
}

const colours = [[0, 0, 0], [255, 255, 255], [128, 128, 128], [1, 1, 1], [254, 254, 254],
                 [255, 0, 0], [0, 255, 0], [0, 0, 255], [0xcf, 0x09, 0x52], [0x46, 0x82, 0xb4]];
const count = Number(process.env.SHORTEST_COUNT ?? 1000);
while (colours.length < count)
    colours.push([0, 1, 2].map(() => Math.floor(random() * 256)));

const lines = ["# colorjs.io 0.7.1" +
               ": code, form, most decimals on one value, decimals in all, one such text"];
for (const levels of colours) {
    const code = "#" + levels.map(l => l.toString(16).padStart(2, "0")).join("").toUpperCase();
    for (const form of forms) {
        const text = shortest(form, levels);
        const d = shown(text);
        lines.push([code, form.name, Math.max(0, ...d), d.reduce((s, n) => s + n, 0), text]
                       .join("\t"));
    }
}
writeFileSync(out, lines.join("\n") + "\n");
