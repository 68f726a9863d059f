/*
 * Turns bytes into a QString and back, keeping the bytes that are not UTF-8. Decoding alternates
 * between runs of valid sequences, which Qt converts, and single bad bytes, which become one code
 * unit each. Encoding cuts the text at those units and puts the bytes back between the converted
 * runs. Encoding and the two helpers for display recognise a carried unit by the same test, so
 * they agree on what is foreign.
 */
#include "model/settings/TextCodec.h"

#include <QStringDecoder>

namespace {

constexpr char16_t FirstCarried = 0xDC80;
constexpr char16_t LastCarried = 0xDCFF;

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return byte >= low && byte <= high;
}

// The length of the valid UTF-8 sequence at i, or 0.
qsizetype SequenceLength(const unsigned char* data, qsizetype i, qsizetype size)
{
    const unsigned char lead = data[i];
    const auto at = [&](qsizetype k, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i + k < size && IsContinuation(data[i + k], low, high);
    };
    if (lead < 0x80)
        return 1;
    // Leads 0xC0 and 0xC1 could only start overlong forms of ASCII, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return at(1) ? 2 : 0;
    if (lead == 0xE0)
        return at(1, 0xA0) && at(2) ? 3 : 0;
    if (lead == 0xED) // no surrogates
        return at(1, 0x80, 0x9F) && at(2) ? 3 : 0;
    if (lead >= 0xE1 && lead <= 0xEF)
        return at(1) && at(2) ? 3 : 0;
    if (lead == 0xF0)
        return at(1, 0x90) && at(2) && at(3) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3)
        return at(1) && at(2) && at(3) ? 4 : 0;
    if (lead == 0xF4)
        return at(1, 0x80, 0x8F) && at(2) && at(3) ? 4 : 0;
    return 0;
}

bool IsCarried(const QString& text, qsizetype i)
{
    const char16_t u = text.at(i).unicode();
    // A low surrogate after a high one is half of a real character: U+1F480 is D83D DC80 and must
    // not be taken for byte 0x80.
    return u >= FirstCarried && u <= LastCarried && !(i > 0 && text.at(i - 1).isHighSurrogate());
}

} // namespace

QString DecodeUtf8Lossless(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    // Without ConvertInitialBom a mark at the start would be dropped and so lost on encoding.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text;
    text.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        // Runs of valid UTF-8 go through Qt's own decoder in one piece.
        qsizetype end = i;
        while (end < size) {
            const qsizetype length = SequenceLength(data, end, size);
            if (length == 0)
                break;
            end += length;
        }
        // A byte-order mark inside the text is a character like any other.
        if (end > i)
            text += decoder.decode(QByteArrayView(bytes.constData() + i, end - i));
        // Byte 0xE9 becomes 0xDC80 - 0x80 + 0xE9 = 0xDCE9. Bytes below 0x80 count as valid
        // sequences, so the result stays in the carried range.
        if (end < size)
            text += QChar(char16_t(FirstCarried - 0x80 + data[end]));
        i = end + 1;
    }
    return text;
}

QByteArray EncodeUtf8Lossless(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsCarried(text, i))
            continue;
        bytes += QStringView(text).mid(start, i - start).toUtf8();
        bytes += char(text.at(i).unicode() - FirstCarried + 0x80);
        start = i + 1;
    }
    // The tail after the last carried unit, or the whole text when there was none.
    bytes += QStringView(text).mid(start).toUtf8();
    return bytes;
}

bool HasForeignBytes(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (IsCarried(text, i))
            return true;
    return false;
}

QString ShownText(const QString& text)
{
    if (!HasForeignBytes(text))
        return text;
    QString shown = text;
    // One unit replaces one unit, so indexes into both strings stay aligned.
    for (qsizetype i = 0; i < shown.size(); ++i)
        if (IsCarried(text, i))
            shown[i] = QChar::ReplacementCharacter;
    return shown;
}
