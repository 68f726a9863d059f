// Fuzz target for the portal screenshot's PNG reader: any input either reads
// or is left to Qt (a null picture), never crashes or reads out of bounds, and
// a picture it reads is the one Qt's reader gives. Built for libFuzzer
// (HUELARK_LIBFUZZER, see scripts/fuzz.sh), or as a seeded random driver that
// breaks well-formed PNGs and mends their checksums, so that the breakage
// reaches the header and the pixels.
#include "platform/image/StillPng.h"
#include "tests/fuzz/Mutations.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QtEndian>

#include <libdeflate.h>

#include <cstdio>
#include <cstdlib>

namespace {

void CheckOneInput(const QByteArray& input)
{
    const QImage ours = DecodeStillPng(input);
    if (ours.isNull())
        return;
    Require(ours.format() == QImage::Format_RGB32 || ours.format() == QImage::Format_ARGB32,
            "Qt's format", input);
    Require(ours == QImage::fromData(input, "png"), "the picture Qt reads", input);
}

} // namespace

#ifdef HUELARK_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckOneInput(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    return 0;
}
#else
namespace {

// Each chunk's checksum made right again after its bytes were changed.
void MendChecksums(QByteArray& png)
{
    qsizetype at = 8;
    while (png.size() - at >= 12) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        if (length > quint32(png.size() - at - 12))
            return;
        const quint32 crc = libdeflate_crc32(0, png.constData() + at + 4, length + 4);
        qToBigEndian(crc, png.data() + at + 8 + length);
        at += 12 + qsizetype(length);
    }
}

} // namespace

// usage: fuzz_still [inputs] [seed]
int main(int argc, char* argv[])
{
    const long inputs = argc > 1 ? std::atol(argv[1]) : 2000;
    const quint32 seed = argc > 2 ? quint32(std::atol(argv[2])) : 20261231u;
    QRandomGenerator random(seed);
    for (long n = 0; n < inputs; ++n) {
        const bool alpha = random.bounded(2) == 1;
        QImage picture(int(random.bounded(1, 40)), int(random.bounded(1, 40)),
                       alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, random.generate() | (alpha ? 0 : 0xff000000u));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "png");
        Mutate(bytes, random);
        if (random.bounded(4) != 0)
            MendChecksums(bytes);
        CheckOneInput(bytes);
    }
    std::printf("fuzz_still: %ld inputs (seed %u), no invariant broken\n", inputs, seed);
    return 0;
}
#endif
