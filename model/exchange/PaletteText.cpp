/*
 * Text helpers shared by the palette readers and writers: line flattening, decoding, and hex
 * colours in both directions.
 */
#include "model/exchange/PaletteText.h"

#include "model/base/untGlobal.h"

#include <QRegularExpression>

QString OneLine(QString text)
{
    // Each character is replaced on its own, so "\r\n" becomes two blanks.
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString Hex(TColor color)
{
    return QLatin1Char('#') + ColorToHtmlText(color);
}

QString DecodedText(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<TColor> HexColor(QStringView text)
{
    if (text.startsWith(u'#'))
        text = text.sliced(1);
    QString digits = text.toString();
    // Short forms double each digit: "f80" becomes "ff8800" and "f80c" becomes "ff8800cc". The
    // length and digit check comes after, on the doubled text.
    if (digits.size() == 3 || digits.size() == 4) {
        QString doubled;
        for (QChar digit : digits)
            doubled += QString(2, digit);
        digits = doubled;
    }
    static const QRegularExpression hex(QStringLiteral("^([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    if (!hex.match(digits).hasMatch())
        return std::nullopt;
    // Only the first six digits count: "ff8800cc" gives 0xff8800, split into 255, 136 and 0.
    const uint value = digits.left(6).toUInt(nullptr, 16);
    return ColorFromRgb(int(value >> 16), int(value >> 8 & 0xFF), int(value & 0xFF));
}

QString TranslucencyNote(int colors)
{
    return colors == 1
               ? THuelark::tr("the transparency of one color, which came in opaque")
               : THuelark::tr("the transparency of %1 colors, which came in opaque").arg(colors);
}
