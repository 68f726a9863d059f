// The nearest named colours by culori's CIEDE2000, the reference the colour
// names are measured against. Arguments: the xkcd table's source file, the
// JSON file to write, and how many seeded random colours to name beside every
// named colour and its neighbours. Each entry lists every name within a hair of
// the nearest, so that the comparison leaves ties aside.
'use strict';
const fs = require('fs');
const culori = require('culori');

const [xkcdSource, output, count] = process.argv.slice(2);
const hex = (n) => '#' + n.toString(16).padStart(6, '0');

const css = Object.entries(culori.colorsNamed).map(([name, value]) => ({ name, color: hex(value) }));
const xkcd = [...fs.readFileSync(xkcdSource, 'utf8').matchAll(/\{"([^"]+)", 0x([0-9a-f]{6})\}/g)]
    .map((m) => ({ name: m[1], color: '#' + m[2] }));
if (xkcd.length !== 949)
    throw new Error(`${xkcdSource} holds ${xkcd.length} xkcd colours, not 949`);

const distance = culori.differenceCiede2000();
function nearest(list, color) {
    const distances = list.map((entry) => distance(color, entry.color));
    const best = Math.min(...distances);
    return list.filter((entry, i) => distances[i] <= best + 1e-6).map((entry) => entry.name);
}

let seed = 20261217;
const random = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 8;
const colors = [];
for (const { color } of [...css, ...xkcd]) {
    const n = parseInt(color.slice(1), 16);
    colors.push(n, n ^ 0x010000, n ^ 0x000100, n ^ 0x000001);
}
for (let i = 0; i < Number(count); ++i)
    colors.push(random() & 0xffffff);

const entries = colors.map((n) => ({ rgb: hex(n), css: nearest(css, hex(n)), xkcd: nearest(xkcd, hex(n)) }));
fs.writeFileSync(output, JSON.stringify(entries));
