// Writes tests/reference/css-colours.tsv: what colorjs.io, the library of
// CSS Color 4's editors, makes of several thousand colour texts of every
// form. The test tst_csscolors reads the table, so CI needs no JavaScript.
//
// Run by hand after changing the inputs or the pinned colorjs.io version:
//     cd scripts/reference && npm ci && node generate.mjs
// The inputs come from a fixed seed, so the table changes only when this
// script or colorjs.io does; commit the table with the change.
//
// Columns, tab-separated:
//   text       the colour text, with \t \n \r \f \\ escaped
//   reference  the text handed to colorjs.io, or "=" for the same: white
//              space made single spaces, and where CSS
//              clamps a value when reading it (rgb() channels, negative hsl()
//              saturation, lab() and oklab() lightness) and colorjs.io does
//              not, it gets the clamped text
//   red green blue  the gamut-mapped sRGB channels times 255, unrounded
//   mapped     1 where a channel lay more than half a level outside sRGB
//   alpha      1 where the alpha was below 1 (or none) and so is dropped

import Color from "colorjs.io";
import { readFileSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const out = fileURLToPath(new URL("../../tests/reference/css-colours.tsv", import.meta.url));

let seed = 0x19c55;
function random() {
    // mulberry32: small, fast, and the same sequence on every machine.
    seed = (seed + 0x6d2b79f5) | 0;
    let t = seed;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const pick = list => list[Math.floor(random() * list.length)];
const between = (low, high) => low + random() * (high - low);
const chance = p => random() < p;
// Short decimals mostly, as people write them, with long ones now and then.
const num = (value, most = 3) => {
    const decimals = chance(0.15) ? 7 : Math.floor(random() * (most + 1));
    return String(Number(value.toFixed(decimals)));
};

const rows = [];
// colorjs.io reads only spaces inside the brackets; CSS takes any white
// space alike, so the reference gets single spaces.
function add(text, reference = text) {
    rows.push({ text, reference: reference.replace(/[ \t\n\r\f]+/g, " ").trim() });
}

// Channels exactly 1e-7 either side of a half-way point between two levels,
// where a reader that rounds carelessly lands on the wrong level.
function halfway() {
    const level = Math.floor(between(0, 255));
    return level + 0.5 + pick([-1e-7, 0, 1e-7]);
}

const ws = () => pick(["", "", "", " ", "  ", "\t", "\n", " \r\n "]);
const alpha = () => {
    if (!chance(0.3)) return "";
    const a = pick(["0", "1", "0.5", "50%", "none", "100%", "0%", num(between(0, 1)), "1.5", "-0.2"]);
    return ` / ${a}`;
};
const hue = () => {
    const value = pick([0, 360, -30, 720.5, 359.9999999, between(0, 360), between(-720, 720)]);
    switch (pick(["", "", "deg", "rad", "grad", "turn", "none"])) {
        case "": return num(value);
        case "deg": return num(value) + "deg";
        case "rad": return num(value * Math.PI / 180, 5) + "rad";
        case "grad": return num(value / 0.9) + "grad";
        case "turn": return num(value / 360, 5) + "turn";
        default: return "none";
    }
};

// Hex
for (let i = 0; i < 400; ++i) {
    const digits = pick([3, 4, 6, 8]);
    let hex = "";
    for (let d = 0; d < digits; ++d) hex += pick("0123456789abcdefABCDEF".split(""));
    add(`${ws()}#${hex}${ws()}`);
}

// Names, in any letter case
const names = Object.keys(await import("colorjs.io/src/keywords.js").then(m => m.default));
for (const name of names) {
    add(name);
    add([...name].map(c => (chance(0.5) ? c.toUpperCase() : c)).join(""));
}
add("transparent");
add("TRANSPARENT");

// rgb(), both syntaxes; out-of-range channels are clamped by CSS
for (let i = 0; i < 1000; ++i) {
    const percent = chance(0.35);
    const legacy = chance(0.35);
    const channels = [];
    const clamped = [];
    for (let c = 0; c < 3; ++c) {
        const p = legacy ? percent : chance(0.5) ? percent : !percent;
        let value = pick([0, 255, between(0, 255), between(0, 255), halfway(), between(-40, 300)]);
        if (p) value = value / 2.55;
        if (!legacy && chance(0.05)) {
            channels.push("none");
            clamped.push("none");
            continue;
        }
        const text = num(value) + (p ? "%" : "");
        channels.push(text);
        const limit = p ? 100 : 255;
        const v = Number(num(value));
        clamped.push((v < 0 ? "0" : v > limit ? String(limit) : text.replace("%", "")) + (p ? "%" : ""));
    }
    const name = chance(0.2) ? "rgba" : pick(["rgb", "RGB", "Rgb", "rgb"]);
    if (legacy) {
        const a = chance(0.3) ? `,${ws()}${pick(["0.5", "1", "0", "25%", num(between(0, 1))])}` : "";
        const join = v => v.join(`,${ws()}`);
        add(`${name}(${ws()}${join(channels)}${a}${ws()})`, `rgb(${join(clamped)}${a})`);
    } else {
        const a = alpha();
        add(`${ws()}${name}(${channels.join(" ")}${a})`, `rgb(${clamped.join(" ")}${a})`);
    }
}

// Exact halves in color(srgb), where the rounding of .5 itself shows
for (let i = 0; i < 200; ++i) {
    const v = () => num(halfway() / 255, 12);
    add(`color(srgb ${v()} ${v()} ${v()})`);
}

// hsl(); CSS clamps a negative saturation to 0
for (let i = 0; i < 800; ++i) {
    const legacy = chance(0.35);
    const s = pick([0, 100, between(0, 100), between(0, 100), between(-20, 130)]);
    const l = pick([0, 100, 50, between(0, 100), between(0, 100), between(-10, 120)]);
    const unit = () => (legacy || chance(0.7) ? "%" : "");
    const su = unit(), lu = unit();
    const st = num(s) + su, lt = num(l) + lu;
    const sClamped = Number(num(s)) < 0 ? "0" + su : st;
    let h = hue();
    if (legacy && h === "none") h = "0";
    const name = chance(0.2) ? "hsla" : "hsl";
    if (legacy) {
        const a = chance(0.3) ? `, ${pick(["0.5", "1", "0", "40%"])}` : "";
        add(`${name}(${h},${ws()}${st},${ws()}${lt}${a})`, `hsl(${h}, ${sClamped}, ${lt}${a})`);
    } else {
        const sv = chance(0.05) ? "none" : st;
        const a = alpha();
        add(`${name}(${h} ${sv} ${lt}${a})`, `hsl(${h} ${sv === "none" ? sv : sClamped} ${lt}${a})`);
    }
}

// hwb(), including whiteness and blackness adding up past 100%
for (let i = 0; i < 400; ++i) {
    const w = pick([0, 100, between(0, 100), between(0, 60), between(-10, 110)]);
    const b = pick([0, 100, between(0, 100), between(0, 60), between(-10, 110)]);
    const u = () => (chance(0.8) ? "%" : "");
    add(`hwb(${hue()} ${chance(0.05) ? "none" : num(w) + u()} ${num(b) + u()}${alpha()})`);
}

// lab() and lch(); CSS clamps lightness to 0..100 and a negative chroma to 0
for (let i = 0; i < 700; ++i) {
    const L = pick([0, 100, 50, between(0, 100), between(0, 100), between(-10, 120)]);
    const Lp = chance(0.25);
    const Lt = Lp ? num(L) + "%" : num(L);
    const Lwritten = Number(Lt.replace("%", ""));
    const Lc = Math.min(Math.max(Lwritten, 0), 100);
    const LcText = Lc === Lwritten ? Lt : Lp ? `${Lc}%` : String(Lc);
    const Lv = chance(0.03) ? "none" : Lt;
    const Lr = Lv === "none" ? "none" : LcText;
    const a = alpha();
    if (chance(0.5)) {
        const ab = () => {
            if (chance(0.05)) return "none";
            const v = pick([0, between(-40, 40), between(-160, 160)]);
            return chance(0.2) ? num(v / 1.25) + "%" : num(v);
        };
        const x = ab(), y = ab();
        add(`lab(${Lv} ${x} ${y}${a})`, `lab(${Lr} ${x} ${y}${a})`);
    } else {
        const C = pick([0, between(0, 50), between(0, 230), between(-20, 0)]);
        const Ct = chance(0.2) ? num(C / 1.5) + "%" : num(C);
        const Cc = Number(Ct.replace("%", "")) < 0 ? "0" : Ct;
        const h = hue();
        add(`lch(${Lv} ${Ct} ${h}${a})`, `lch(${Lr} ${Cc} ${h}${a})`);
    }
}

// oklab() and oklch(); CSS clamps lightness to 0..1 and a negative chroma to 0
for (let i = 0; i < 700; ++i) {
    const L = pick([0, 1, 0.5, between(0, 1), between(0, 1), between(-0.1, 1.2)]);
    const Lp = chance(0.3);
    const Lt = Lp ? num(L * 100) + "%" : num(L, 4);
    const Lraw = Lp ? Number(Lt.replace("%", "")) / 100 : Number(Lt);
    const Lc = Math.min(Math.max(Lraw, 0), 1);
    const Lclamped = Lraw === Lc ? Lt : Lp ? `${Lc * 100}%` : String(Lc);
    const Lv = chance(0.03) ? "none" : Lt;
    const Lr = Lv === "none" ? "none" : Lclamped;
    const a = alpha();
    if (chance(0.5)) {
        const ab = () => {
            if (chance(0.05)) return "none";
            const v = pick([0, between(-0.1, 0.1), between(-0.45, 0.45)]);
            return chance(0.2) ? num(v * 250) + "%" : num(v, 4);
        };
        const x = ab(), y = ab();
        add(`oklab(${Lv} ${x} ${y}${a})`, `oklab(${Lr} ${x} ${y}${a})`);
    } else {
        const C = pick([0, between(0, 0.15), between(0, 0.5), between(-0.1, 0)]);
        const Ct = chance(0.2) ? num(C * 250) + "%" : num(C, 4);
        const Cc = Number(Ct.replace("%", "")) < 0 ? "0" : Ct;
        const h = hue();
        add(`oklch(${Lv} ${Ct} ${h}${a})`, `oklch(${Lr} ${Cc} ${h}${a})`);
    }
}

// color() in every predefined space, in and out of gamut
const spaces = ["srgb", "srgb-linear", "display-p3", "a98-rgb", "prophoto-rgb", "rec2020",
    "xyz", "xyz-d50", "xyz-d65"];
for (let i = 0; i < 1100; ++i) {
    const space = pick(spaces);
    const v = () => {
        if (chance(0.04)) return "none";
        const x = pick([0, 1, between(0, 1), between(0, 1), between(-0.2, 1.2)]);
        return chance(0.2) ? num(x * 100) + "%" : num(x, 4);
    };
    // colorjs.io knows the spaces in lower case only; CSS in any case.
    const values = `${v()} ${v()} ${v()}${alpha()}${ws()})${ws()}`;
    const written = chance(0.1) ? space.toUpperCase() : space;
    add(`${ws()}color(${ws()}${written} ${values}`, `color(${space} ${values}`);
}

// The serialisations' own shapes: every 8-bit colour of a coarse grid
// written in each form colorjs.io writes, read back by both
for (let r = 0; r < 256; r += 51) {
    for (let g = 0; g < 256; g += 85) {
        for (let b = 0; b < 256; b += 85) {
            const c = new Color("srgb", [r / 255, g / 255, b / 255]);
            for (const space of ["hwb", "lab", "lch", "oklab", "oklch", "p3"])
                add(c.to(space).toString({ precision: 4 }));
        }
    }
}

const escape = text => text.replace(/\\/g, "\\\\").replace(/\t/g, "\\t").replace(/\n/g, "\\n")
    .replace(/\r/g, "\\r").replace(/\f/g, "\\f");

const half = 0.5 / 255;
const lines = [
    "# colorjs.io " + JSON.parse(readFileSync(new URL("node_modules/colorjs.io/package.json", import.meta.url))).version +
        ": text, reference, red, green, blue (x255, gamut-mapped), mapped, alpha dropped",
];
const seen = new Set();
for (const { text, reference } of rows) {
    if (seen.has(text)) continue;
    seen.add(text);
    const color = new Color(reference);
    const origin = color.to("srgb").coords.map(c => (Number.isNaN(c) || c === null ? 0 : c));
    const mapped = origin.some(c => !(c >= -half && c <= 1 + half));
    // Mapped from the colour's own space, as CSS maps it: a lightness of
    // exactly 1 is white there, but a hair below 1 once through sRGB.
    const srgb = color.clone().toGamut({ space: "srgb" }).to("srgb").coords
        .map(c => (Number.isNaN(c) || c === null ? 0 : Math.min(Math.max(c, 0), 1)));
    const dropped = !(color.alpha >= 1);
    lines.push([escape(text), reference === text ? "=" : escape(reference),
        ...srgb.map(c => (c * 255).toFixed(7)), mapped ? 1 : 0, dropped ? 1 : 0].join("\t"));
}
writeFileSync(out, lines.join("\n") + "\n");
console.log(`${lines.length - 1} rows written to ${out}`);
