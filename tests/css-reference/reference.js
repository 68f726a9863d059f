// The colours a style sheet's custom properties hold, as postcss parses the
// sheet and culori converts each value: the reference the CSS import is
// measured against. Prints one JSON object a file:
// {"file": ..., "items": [{"name": ..., "hex": "#rrggbb", "alpha": a}]}, the
// name being the property's, or the comment that follows it on its line.
'use strict';
const fs = require('fs');
const postcss = require('postcss');
const culori = require('culori');

for (const file of process.argv.slice(2)) {
    const root = postcss.parse(fs.readFileSync(file, 'utf8'), { from: file });
    const items = [];
    root.walkDecls((decl) => {
        if (!decl.prop.startsWith('--') || decl.parent.type === 'root')
            return;
        // culori reads a bare number as a colour; in CSS it never is one.
        if (/^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i.test(decl.value.trim()))
            return;
        let color;
        try {
            color = culori.parse(decl.value.trim());
        } catch (error) {
            return; // culori throws on some values that are no colour
        }
        if (!color)
            return;
        // A comment after the declaration on its line is the colour's caption.
        const next = decl.next();
        const caption =
            next && next.type === 'comment' && next.source.start.line === decl.source.end.line
                ? next.text.split('\n').map((line) => line.trim().replace(/^[*!\s]*/, '').trim())
                      .filter((line) => line).join(' ')
                : '';
        items.push({
            name: caption || decl.prop.slice(2),
            hex: culori.formatHex(color),
            alpha: color.alpha === undefined ? 1 : color.alpha,
        });
    });
    console.log(JSON.stringify({ file, items }));
}
