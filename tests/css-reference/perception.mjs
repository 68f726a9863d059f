// What the colour-perception functions are measured against: APCA-W3 0.1.9's
// own contrast, and culori's colour-vision simulations (severity 1) and
// OKLCH conversions, for every named CSS colour and seeded random colours.
// culori applies Machado's matrices to gamma-encoded sRGB; the model meant
// them for linear sRGB, as Huelark does: culori's own matrices are given its
// own linear values here, and its own conversion takes them back.
// Arguments: the JSON file to write and how many random colours.
// The packages are where NODE_PATH says, which only require() reads.
import fs from 'fs';
import { createRequire } from 'module';
import { pathToFileURL } from 'url';

const require = createRequire(import.meta.url);
const culori = require('culori');
const { APCAcontrast, sRGBtoY } =
    await import(pathToFileURL(require.resolve('apca-w3/src/apca-w3.js')).href);

const [output, count] = process.argv.slice(2);
const hex = (n) => '#' + n.toString(16).padStart(6, '0');
const channels = (h) => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16));

let seed = 20270104;
const random = () => (seed = (Math.imul(seed, 1103515245) + 12345) >>> 0) >>> 8;
const colors = Object.values(culori.colorsNamed).map(hex);
for (let i = 0; i < Number(count); ++i)
    colors.push(hex(random() & 0xffffff));

const oklch = culori.converter('oklch');
const fromOklch = (l, c, h) => culori.formatHex({ mode: 'oklch', l, c, h });
const linear = culori.converter('lrgb');
const inLinearRgb = (filter) => (color) => {
    const { r, g, b } = linear(color);
    const seen = filter({ mode: 'rgb', r, g, b });
    return { mode: 'lrgb', r: seen.r, g: seen.g, b: seen.b };
};
const simulations = {
    protanopia: inLinearRgb(culori.filterDeficiencyProt(1)),
    deuteranopia: inLinearRgb(culori.filterDeficiencyDeuter(1)),
    tritanopia: inLinearRgb(culori.filterDeficiencyTrit(1)),
};
const apca = (text, background) =>
    APCAcontrast(sRGBtoY(channels(text)), sRGBtoY(channels(background)));

const entries = colors.map((color, i) => {
    const partner = colors[(i * 7 + 3) % colors.length];
    const { l, c, h = 0 } = oklch(color);
    const steps = [1, 2, 3, 4, 5].map((k) => k / 6);
    return {
        color,
        partner,
        apca: [apca(color, partner), apca(partner, color), apca(color, '#ffffff'),
               apca(color, '#000000')],
        simulated: Object.values(simulations).map((simulate) => culori.formatHex(simulate(color))),
        tints: steps.map((s) => fromOklch(l + (1 - l) * s, c, h)),
        shades: steps.map((s) => fromOklch(l * (1 - s), c, h)),
        harmonies: [h + 180, h - 30, h + 30, h - 120, h + 120].map((hue) => fromOklch(l, c, hue)),
    };
});
fs.writeFileSync(output, JSON.stringify(entries));
