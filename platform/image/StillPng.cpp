#include "platform/image/StillPng.h"

#include "platform/image/MappedMemory.h"

#include <QFile>
#include <QtEndian>

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/mman.h>

namespace {

constexpr unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures than any screen's are left to Qt, which has limits of its own.
constexpr qsizetype MaxSide = 1 << 15;
constexpr qint64 MaxBytes = qint64(1) << 30;

struct TChunk {
    char type[4];
    const unsigned char* data;
    quint32 length;
};

// Walks the chunks, each checked against its CRC; false at the first that
// does not fit in the file or whose CRC differs.
class TChunkReader {
public:
    explicit TChunkReader(QByteArrayView file)
        : fNext(reinterpret_cast<const unsigned char*>(file.data()) + sizeof Signature)
        , fEnd(reinterpret_cast<const unsigned char*>(file.data()) + file.size())
    {
    }

    bool next(TChunk& chunk)
    {
        if (fEnd - fNext < 12)
            return false;
        chunk.length = qFromBigEndian<quint32>(fNext);
        if (chunk.length > quint32(fEnd - fNext - 12))
            return false;
        std::memcpy(chunk.type, fNext + 4, 4);
        // A type of anything but letters is a damaged file to libpng.
        if (!std::all_of(chunk.type, chunk.type + 4,
                         [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }))
            return false;
        chunk.data = fNext + 8;
        const quint32 crc = qFromBigEndian<quint32>(chunk.data + chunk.length);
        if (libdeflate_crc32(0, fNext + 4, chunk.length + 4) != crc)
            return false;
        fNext = chunk.data + chunk.length + 4;
        return true;
    }

private:
    const unsigned char* fNext;
    const unsigned char* fEnd;
};

bool Is(const TChunk& chunk, const char (&type)[5])
{
    return std::memcmp(chunk.type, type, 4) == 0;
}

unsigned char Paeth(unsigned char left, unsigned char up, unsigned char upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft)
        return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes one row's filter in place; `previous` is the row above, unfiltered
// (zeros above the first). False for a filter PNG does not have.
bool Unfilter(unsigned char filter, unsigned char* row, const unsigned char* previous,
              qsizetype length, int pixelBytes)
{
    // The first pixel has none to its left: only the row above counts.
    const auto first = [&](auto above) {
        for (qsizetype i = 0; i < pixelBytes; ++i)
            row[i] = static_cast<unsigned char>(row[i] + above(previous[i]));
    };
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (qsizetype i = pixelBytes; i < length; ++i)
            row[i] = static_cast<unsigned char>(row[i] + row[i - pixelBytes]);
        return true;
    case 2: {
        // Most of a screenshot's rows: eight bytes added at once, each
        // without a carry into the next.
        constexpr quint64 Low7 = 0x7f7f7f7f7f7f7f7fu;
        qsizetype i = 0;
        for (; i + 8 <= length; i += 8) {
            quint64 here, above;
            std::memcpy(&here, row + i, 8);
            std::memcpy(&above, previous + i, 8);
            const quint64 sum = ((here & Low7) + (above & Low7)) ^ ((here ^ above) & ~Low7);
            std::memcpy(row + i, &sum, 8);
        }
        for (; i < length; ++i)
            row[i] = static_cast<unsigned char>(row[i] + previous[i]);
        return true;
    }
    case 3:
        first([](unsigned char up) { return up >> 1; });
        for (qsizetype i = pixelBytes; i < length; ++i)
            row[i] =
                static_cast<unsigned char>(row[i] + ((row[i - pixelBytes] + previous[i]) >> 1));
        return true;
    case 4:
        first([](unsigned char up) { return up; });
        for (qsizetype i = pixelBytes; i < length; ++i)
            row[i] = static_cast<unsigned char>(
                row[i] + Paeth(row[i - pixelBytes], previous[i], previous[i - pixelBytes]));
        return true;
    default:
        return false;
    }
}

// RGBA pixels' bytes, read as little-endian words, in QRgb's order: red and
// blue change places in each 32 bits.
quint64 RgbaToArgb(quint64 rgba)
{
    constexpr quint64 Blue = 0x000000ff000000ffu;
    return (rgba & ~(Blue | Blue << 16)) | (rgba & Blue) << 16 | (rgba >> 16 & Blue);
}

} // namespace

QImage DecodeStillPng(QByteArrayView file)
{
    if (file.size() < qsizetype(sizeof Signature) ||
        std::memcmp(file.data(), Signature, sizeof Signature) != 0)
        return {};
    TChunkReader chunks(file);
    TChunk chunk{};
    if (!chunks.next(chunk) || !Is(chunk, "IHDR") || chunk.length != 13)
        return {};
    const quint32 width = qFromBigEndian<quint32>(chunk.data);
    const quint32 height = qFromBigEndian<quint32>(chunk.data + 4);
    const unsigned char depth = chunk.data[8], colorType = chunk.data[9];
    const bool plain = chunk.data[10] == 0 && chunk.data[11] == 0 && chunk.data[12] == 0;
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide || depth != 8 ||
        (colorType != 2 && colorType != 6) || !plain)
        return {};
    const int pixelBytes = colorType == 6 ? 4 : 3;
    const qsizetype rowBytes = 1 + qsizetype(width) * pixelBytes;
    if (qint64(rowBytes) * height > MaxBytes)
        return {};

    QByteArray compressed;
    bool ended = false;
    while (!ended && chunks.next(chunk)) {
        if (Is(chunk, "IDAT"))
            compressed.append(reinterpret_cast<const char*>(chunk.data), chunk.length);
        else if (Is(chunk, "IEND"))
            ended = true;
        else if (Is(chunk, "tRNS") || Is(chunk, "iCCP") || Is(chunk, "sRGB") || Is(chunk, "gAMA") ||
                 Is(chunk, "cHRM") || (!(chunk.type[0] & 0x20) && !Is(chunk, "PLTE")))
            return {}; // a colour key or colour space Qt's reader would give, or a
                       // critical chunk that is not a suggested palette
    }
    if (!ended || compressed.isEmpty())
        return {};

    // One mapping holds the inflated rows and then the picture made of them in
    // place, made whole at once: a fault for each page of two buffers cost
    // more than all the rest.
    const qsizetype stride = qsizetype(width) * 4;
    const size_t bytes = size_t(std::max(rowBytes, stride) * height);
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (memory == MAP_FAILED)
        return {};
    const auto unmapped = [memory, bytes] {
        munmap(memory, bytes);
        return QImage();
    };
    auto* rows = static_cast<unsigned char*>(memory);
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>
        inflater(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    const size_t filteredBytes = size_t(rowBytes * height);
    size_t inflated = 0;
    if (!inflater ||
        libdeflate_zlib_decompress(inflater.get(), compressed.constData(),
                                   size_t(compressed.size()), rows, filteredBytes,
                                   &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != filteredBytes)
        return unmapped();

    // Each pixel moves to its place in the picture: RGBA rows are longer than
    // the picture's, so the pixels move back and go first to last, each row
    // once the row below is unfiltered (which needs it as it was), while it
    // is still in the cache; RGB rows are shorter, so they move on and go
    // last to first, once all are unfiltered. No pixel is overwritten before
    // it is read.
    const auto placeRgba = [&](quint32 y) {
        const unsigned char* from = rows + y * rowBytes + 1;
        unsigned char* to = rows + y * stride;
        // Two pixels at once, then the one left of an odd width.
        for (quint32 x = 0; x + 1 < width; x += 2, from += 8, to += 8) {
            quint64 pixels;
            std::memcpy(&pixels, from, 8);
            pixels = qToLittleEndian(RgbaToArgb(qFromLittleEndian(pixels)));
            std::memcpy(to, &pixels, 8);
        }
        if (width % 2 != 0) {
            quint32 pixel;
            std::memcpy(&pixel, from, 4);
            pixel = qToLittleEndian(quint32(RgbaToArgb(qFromLittleEndian(pixel))));
            std::memcpy(to, &pixel, 4);
        }
    };
    const QByteArray zeros(rowBytes, '\0');
    const auto* previous = reinterpret_cast<const unsigned char*>(zeros.constData()) + 1;
    for (quint32 y = 0; y < height; ++y) {
        unsigned char* row = rows + y * rowBytes;
        if (!Unfilter(row[0], row + 1, previous, rowBytes - 1, pixelBytes))
            return unmapped();
        if (pixelBytes == 4 && y > 0)
            placeRgba(y - 1);
        previous = row + 1;
    }
    if (pixelBytes == 4) {
        placeRgba(height - 1);
    } else {
        for (quint32 y = height; y-- > 0;) {
            const unsigned char* from = rows + y * rowBytes + 1 + 3 * qsizetype(width);
            unsigned char* to = rows + y * stride + stride;
            for (quint32 x = width; x-- > 0;) {
                from -= 3;
                to -= 4;
                const QRgb pixel = qRgb(from[0], from[1], from[2]);
                std::memcpy(to, &pixel, 4);
            }
        }
    }
    return MappedImage(memory, bytes, QSize(int(width), int(height)), int(stride),
                       pixelBytes == 4 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage ReadStill(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const QImage fast = DecodeStillPng(bytes);
    return fast.isNull() ? QImage::fromData(bytes) : fast;
}
