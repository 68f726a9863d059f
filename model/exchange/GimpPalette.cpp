// GIMP's palette (.gpl), which GIMP, Inkscape, Krita, Scribus and
// LibreOffice read and write.
#include "model/exchange/GimpPalette.h"

#include "model/base/untGlobal.h"
#include "model/exchange/PaletteText.h"

#include <QStringTokenizer>

#include <array>
#include <optional>

namespace {

// GIMP palettes have no headings, only comments, which other tools fill with
// credits and licences: our headings are comments that say so.
QString HeadingMarker()
{
    // ReadGpl tests for this same text, so writer and reader stay in step through this one
    // function. Changing it turns the headings of files already written into plain comments, which
    // the reader skips.
    return QStringLiteral("# Huelark heading:");
}

} // namespace

QByteArray WriteGpl(const TPalette& palette)
{
    // OneLine keeps a line break in the name from starting a new line, which the reader would take
    // for a colour or a comment.
    QString text =
        QStringLiteral("GIMP Palette\nName: %1\nColumns: 0\n").arg(OneLine(palette.name));
    for (const TPaletteItem& item : palette.items) {
        if (!item.color) {
            text += HeadingMarker() + QLatin1Char(' ') + OneLine(item.caption) + QLatin1Char('\n');
            continue;
        }
        // Channels are padded to three places, so 255, 128, 0 becomes "255 128   0", then a tab
        // and the caption. The caption goes in last because a "%1" inside it would otherwise be
        // replaced by a later arg.
        const TRgb c = ColorChannels(*item.color);
        text += QStringLiteral("%1 %2 %3\t%4\n")
                    .arg(c.r, 3)
                    .arg(c.g, 3)
                    .arg(c.b, 3)
                    .arg(OneLine(item.caption));
    }
    return text.toUtf8();
}

namespace {

// A colour line, "red green blue name" (or with the alpha after the blue):
// integers of decimal digits with an optional minus sign, blanks between,
// and the name after a blank, the rest of the line. Its numbers as written,
// for the message about one out of range; none when the line is not one.
struct TColorLine {
    std::array<QStringView, 4> numbers;
    QStringView name;
};

std::optional<TColorLine> ParseColorLine(QStringView line, int components)
{
    TColorLine parsed;
    qsizetype at = 0;
    const qsizetype length = line.size();
    const auto blanks = [&] {
        const qsizetype from = at;
        while (at < length && line[at].isSpace())
            ++at;
        return at > from;
    };
    for (int c = 0; c < components; ++c) {
        if (c > 0 && !blanks())
            return std::nullopt;
        const qsizetype from = at;
        if (at < length && line[at] == u'-')
            ++at;
        const qsizetype digits = at;
        while (at < length && line[at].isDigit())
            ++at;
        if (at == digits)
            return std::nullopt;
        parsed.numbers[size_t(c)] = line.sliced(from, at - from);
    }
    if (at < length && !blanks())
        return std::nullopt;
    parsed.name = line.sliced(at).trimmed();
    return parsed;
}

} // namespace

TPalette ReadGpl(const QByteArray& bytes)
{
    const QString text = DecodedText(bytes);
    // A carriage return inside a line reads as the blank the writer makes of it.
    const auto oneLine = [](QStringView view) {
        return view.contains(u'\r') ? OneLine(view.toString()) : view.toString();
    };
    bool first = true;
    bool withAlpha = false;
    int translucent = 0;
    int number = 0;
    TPalette palette;
    for (const QStringView whole : qTokenize(text, u'\n')) {
        ++number;
        const QStringView line = whole.trimmed();
        if (first) {
            if (line != u"GIMP Palette")
                throw AppError(THuelark::tr("line 1: a GIMP palette begins with \"GIMP Palette\""));
            first = false;
            continue;
        }
        if (line.isEmpty())
            continue;
        if (line.startsWith(HeadingMarker()))
            palette.items.push_back(
                {oneLine(line.sliced(HeadingMarker().size())).trimmed(), std::nullopt});
        if (line.startsWith(u'#'))
            continue;
        if (line.startsWith(u"Name:")) {
            palette.name = oneLine(line.sliced(5)).trimmed();
            continue;
        }
        if (line.startsWith(u"Columns:"))
            continue;
        if (line.startsWith(u"Channels:")) {
            const QStringView channels = line.sliced(9).trimmed();
            if (channels != u"RGB" && channels != u"RGBA")
                throw AppError(THuelark::tr("line %1: the channels %2 are not RGB or RGBA")
                                   .arg(number)
                                   .arg(channels));
            withAlpha = channels == u"RGBA";
            continue;
        }
        const int components = withAlpha ? 4 : 3;
        const std::optional<TColorLine> parsed = ParseColorLine(line, components);
        if (!parsed)
            throw AppError(THuelark::tr("line %1: expected a color as \"%2\"")
                               .arg(number)
                               .arg(withAlpha ? THuelark::tr("red green blue alpha name")
                                              : THuelark::tr("red green blue name")));
        int channels[4] = {0, 0, 0, 255};
        for (int c = 0; c < components; ++c) {
            bool ok = false;
            channels[c] = parsed->numbers[size_t(c)].toInt(&ok);
            if (!ok || channels[c] < 0 || channels[c] > 255)
                throw AppError(
                    THuelark::tr("line %1: the color component %2 is not between 0 and 255")
                        .arg(number)
                        .arg(parsed->numbers[size_t(c)]));
        }
        if (channels[3] < 255)
            ++translucent;
        palette.items.push_back(
            {oneLine(parsed->name).trimmed(), ColorFromRgb(channels[0], channels[1], channels[2])});
    }
    if (first)
        throw AppError(THuelark::tr("line 1: a GIMP palette begins with \"GIMP Palette\""));
    if (translucent > 0)
        palette.notes.append(TranslucencyNote(translucent));
    return palette;
}
