#pragma once

#include "model/color/ColorText.h"

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

class TColorCollection;
class TIniDocument;

inline constexpr char ColorsSection[] = "Colors";

// A colour value as the settings file holds it: blanks before it, an optional
// sign, then decimal digits or up to eight hex digits after "$", "x" or "0x".
// The whole text must be used and the number must fit 32 bits.
std::optional<TColor> ParseColorValue(const QString& text);

// Captions as keys of [Colors]. One that an INI reader would not give back as
// it stands is written quoted: in double quotes, with \\, \", \t, \n, \r and
// \uXXXX for every other control character, "=" and unpaired surrogate.
QString EncodeCaptionKey(const QString& caption);
QString DecodeCaptionKey(const QString& key);

// A line of [Colors] that did not load, kept to be written back as it is, in
// its place: after the first `position` items.
struct TKeptLine {
    QString line;
    int position = 0;
    bool operator==(const TKeptLine&) const = default;
};

struct TColorsLoad {
    std::vector<TKeptLine> keptLines;
    // The first value that did not convert, for the error box.
    std::optional<QString> firstBadValue;
};

// Appends the items of [Colors] to the collection in file order.
TColorsLoad PopulateColorList(const TIniDocument& file, TColorCollection& collection);
// The same from the lines of [Colors] as they stand.
TColorsLoad PopulateColorList(const std::vector<QString>& colorLines, TColorCollection& collection);
// A line of [Colors] told apart from another with the odds of a 64-bit hash,
// from its UTF-8 bytes: a write keeps the digests of the lines it wrote.
size_t LineDigest(QByteArrayView utf8Line);
size_t LineDigest(const QString& line);

// The lines of [Colors] for the collection, with the kept lines in their
// places: as UTF-8 text, each line ended by LF, and each line's digest.
struct TColorListText {
    QByteArray utf8;
    std::vector<size_t> lineDigests;
};
TColorListText ColorListText(const TColorCollection& collection,
                             const std::vector<TKeptLine>& keptLines);
// The same lines one by one.
std::vector<QString> ColorListLines(const TColorCollection& collection,
                                    const std::vector<TKeptLine>& keptLines);
// Puts those lines in place of [Colors]; no collection and nothing kept
// removes the section.
void SaveColorList(TIniDocument& file, const TColorCollection& collection,
                   const std::vector<TKeptLine>& keptLines);
