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
    static const QRegularExpression colorLine(
        QStringLiteral(R"(^\s*(-?\d+)\s+(-?\d+)\s+(-?\d+)(?:\s+(.*))?$)"));
    TPalette palette;
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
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
        const QRegularExpressionMatch match = colorLine.match(line);
        if (!match.hasMatch())
            throw AppError(
                THuelark::tr("line %1: expected a colour as \"red green blue name\"").arg(number));
        int channels[3] = {};
        for (int c = 0; c < 3; ++c) {
            bool ok = false;
            channels[c] = match.captured(c + 1).toInt(&ok);
            if (!ok || channels[c] < 0 || channels[c] > 255)
                throw AppError(
                    THuelark::tr("line %1: the colour component %2 is not between 0 and 255")
                        .arg(number)
                        .arg(match.captured(c + 1)));
        }
        palette.items.push_back(
            {match.captured(4).trimmed(), ColorFromRgb(channels[0], channels[1], channels[2])});
    }
    return palette;
}
