// GIMP's palette (.gpl), which GIMP, Inkscape, Krita, Scribus and
// LibreOffice read and write.
#include "model/exchange/GimpPalette.h"

#include "model/base/untGlobal.h"
#include "model/exchange/PaletteText.h"

#include <QRegularExpression>

namespace {

// GIMP palettes have no headings, only comments, which other tools fill with
// credits and licences: our headings are comments that say so.
QString HeadingMarker()
{
    return QStringLiteral("# Huelark heading:");
}

} // namespace

QByteArray WriteGpl(const TPalette& palette)
{
    QString text =
        QStringLiteral("GIMP Palette\nName: %1\nColumns: 0\n").arg(OneLine(palette.name));
    for (const TPaletteItem& item : palette.items) {
        if (!item.color) {
            text += HeadingMarker() + QLatin1Char(' ') + OneLine(item.caption) + QLatin1Char('\n');
            continue;
        }
        const TRgb c = ColorChannels(*item.color);
        text += QStringLiteral("%1 %2 %3\t%4\n")
                    .arg(c.r, 3)
                    .arg(c.g, 3)
                    .arg(c.b, 3)
                    .arg(OneLine(item.caption));
    }
    return text.toUtf8();
}

TPalette ReadGpl(const QByteArray& bytes)
{
    const QStringList lines = DecodedText(bytes).split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.constFirst().trimmed() != QStringLiteral("GIMP Palette"))
        throw AppError(THuelark::tr("line 1: a GIMP palette begins with \"GIMP Palette\""));
    // Pixel-art editors write "Channels: RGBA" and an alpha after the blue.
    static const QRegularExpression rgbLine(
        QStringLiteral(R"(^\s*(-?\d+)\s+(-?\d+)\s+(-?\d+)(?:\s+(.*))?$)"));
    static const QRegularExpression rgbaLine(
        QStringLiteral(R"(^\s*(-?\d+)\s+(-?\d+)\s+(-?\d+)\s+(-?\d+)(?:\s+(.*))?$)"));
    bool withAlpha = false;
    int translucent = 0;
    TPalette palette;
    for (int i = 1; i < lines.size(); ++i) {
        // A carriage return inside a line reads as the blank the writer makes of it.
        const QString line = OneLine(lines[i]).trimmed();
        const int number = i + 1;
        if (line.isEmpty())
            continue;
        if (line.startsWith(HeadingMarker()))
            palette.items.push_back({line.mid(HeadingMarker().size()).trimmed(), std::nullopt});
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QStringLiteral("Name:"))) {
            palette.name = line.mid(5).trimmed();
            continue;
        }
        if (line.startsWith(QStringLiteral("Columns:")))
            continue;
        if (line.startsWith(QStringLiteral("Channels:"))) {
            const QString channels = line.mid(9).trimmed();
            if (channels != QStringLiteral("RGB") && channels != QStringLiteral("RGBA"))
                throw AppError(THuelark::tr("line %1: the channels %2 are not RGB or RGBA")
                                   .arg(number)
                                   .arg(channels));
            withAlpha = channels == QStringLiteral("RGBA");
            continue;
        }
        const QRegularExpressionMatch match = (withAlpha ? rgbaLine : rgbLine).match(line);
        if (!match.hasMatch())
            throw AppError(THuelark::tr("line %1: expected a color as \"%2\"")
                               .arg(number)
                               .arg(withAlpha ? THuelark::tr("red green blue alpha name")
                                              : THuelark::tr("red green blue name")));
        const int components = withAlpha ? 4 : 3;
        int channels[4] = {0, 0, 0, 255};
        for (int c = 0; c < components; ++c) {
            bool ok = false;
            channels[c] = match.captured(c + 1).toInt(&ok);
            if (!ok || channels[c] < 0 || channels[c] > 255)
                throw AppError(
                    THuelark::tr("line %1: the color component %2 is not between 0 and 255")
                        .arg(number)
                        .arg(match.captured(c + 1)));
        }
        if (channels[3] < 255)
            ++translucent;
        palette.items.push_back({match.captured(components + 1).trimmed(),
                                 ColorFromRgb(channels[0], channels[1], channels[2])});
    }
    if (translucent > 0)
        palette.notes.append(TranslucencyNote(translucent));
    return palette;
}
