// Writes tests/reference/scale-exports.tsv: the lightness scales of 200
// colours (a few fixed, the rest from a seed) as the program exports them
// for CSS, Tailwind CSS, SCSS and design tokens, each file read back by a
// reader of its own kind: each value through colorjs.io, the library of
// CSS Color 4's editors, and the tokens through JSON.parse and Python's
// json. A file that does not read back whole stops the script.
//
// One line a value:
//   colour format key value hex
// the colour, the format, the property or the map's or group's key, the
// value as written and the 8-bit colour colorjs.io reads from it. The
// tokens are read by Python's json too, which must find the same.
// tests/store/tst_colorexport.cpp checks that the program writes the same
// values and that each is its step's colour.
//
// Run by hand with a built program, after changing the exports or this
// script:
//     cd scripts/reference && npm ci && npm run exports -- ../../build/src/tintora

import Color from "colorjs.io";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { fileURLToPath } from "node:url";

const program = process.argv[2];
if (!program)
    throw new Error("usage: node make-export-table.mjs PATH-TO-TINTORA");
const version = JSON.parse(
    readFileSync(new URL("./node_modules/colorjs.io/package.json", import.meta.url))).version;
const out = fileURLToPath(new URL("../../tests/reference/scale-exports.tsv", import.meta.url));

let seed = 0xe4b0;
function random() {
    // mulberry32: the same sequence on every machine.
    seed = (seed + 0x6d2b79f5) | 0;
    let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}

const hex = (rgb) => "#" + rgb.map((v) => v.toString(16).padStart(2, "0")).join("");
const colours = ["#3b82f6", "#4682b4", "#000000", "#ffffff", "#808080", "#ff0000", "#00ff00"];
while (colours.length < 200)
    colours.push(hex([0, 1, 2].map(() => Math.floor(random() * 256))));

// The 8-bit colour colorjs.io reads from a CSS value, gamut-mapped as CSS
// has it.
function read(value) {
    const srgb = new Color(value).toGamut({ space: "srgb", method: "css" }).to("srgb").coords;
    return hex(srgb.map((v) => Math.min(255, Math.max(0, Math.round(v * 255)))));
}

const steps = ["50", "100", "200", "300", "400", "500", "600", "700", "800", "900", "950"];

// Each reader gives [key, value] pairs, and throws where the text is not
// its kind of file throughout.
function properties(text, opening, prefix) {
    const lines = text.split("\n");
    if (lines.shift() !== `${opening} {` || lines.pop() !== "" || lines.pop() !== "}")
        throw new Error(`not a ${opening} block: ${text}`);
    return lines.map((line) => {
        const match = /^  --([a-z0-9-]+): ([^;]+);$/.exec(line);
        if (!match || !match[1].startsWith(prefix))
            throw new Error(`not a property: ${line}`);
        return [match[1], match[2]];
    });
}

// Prints "step value" a line for the tokens of the group "brand".
const pythonTokens = `
import json, sys
group = json.load(sys.stdin)["brand"]
for step, token in group.items():
    assert token["$type"] == "color", step
    print(step, token["$value"])
`;

const readers = {
    css: (text) => properties(text, ":root", "brand-"),
    tailwind: (text) => properties(text, "@theme", "color-brand-"),
    scss: (text) => {
        const lines = text.split("\n");
        if (lines.shift() !== "$brand: (" || lines.pop() !== "" || lines.pop() !== ");")
            throw new Error(`not an SCSS map: ${text}`);
        return lines.map((line) => {
            const match = /^  (\d+): (#[0-9a-f]{6}),$/.exec(line);
            if (!match)
                throw new Error(`not a map entry: ${line}`);
            return [match[1], match[2]];
        });
    },
    tokens: (text) => {
        // Python's json as a second reader: it must find the same tokens,
        // in the same order.
        const python = execFileSync("python3", ["-c", pythonTokens], { input: text, encoding: "utf8" });
        const group = JSON.parse(text).brand;
        const steps = Object.keys(group).map((step) => `${step} ${group[step].$value}`).join("\n");
        if (python.trim() !== steps)
            throw new Error(`Python's json reads otherwise: ${python}`);
        return Object.keys(group).map((step) => {
            if (group[step].$type !== "color")
                throw new Error(`not a colour token: ${step}`);
            return [step, group[step].$value];
        });
    },
};

const lines = [`# colorjs.io ${version}: colour, format, key, value, the 8-bit colour read`];
for (const colour of colours) {
    for (const [format, reader] of Object.entries(readers)) {
        const text = execFileSync(program, ["--scale", colour, "--name", "brand", "--export", format],
                                  { encoding: "utf8" });
        const pairs = reader(text);
        if (pairs.length !== steps.length)
            throw new Error(`${colour} ${format}: ${pairs.length} steps`);
        for (const [key, value] of pairs)
            lines.push([colour, format, key, value, read(value)].join("\t"));
    }
}
writeFileSync(out, lines.join("\n") + "\n");
