#pragma once

#include <QByteArrayView>
#include <QImage>

// A portal's screenshot, or one of our own pictures, with the pixels and
// format Qt's own PNG reader gives it (RGB32 for RGB, ARGB32 for RGBA), read
// many times faster: a screenshot is mostly long runs, which zlib inflates
// slowly and libdeflate at once. Reads the PNGs screenshots are written as (8
// bits a channel, RGB or RGBA, not interlaced, without a colour key or colour
// space); a null picture for any other, or for a damaged one, which Qt's
// reader then has to judge.
QImage DecodeStillPng(QByteArrayView file);

// The picture in the file: through DecodeStillPng where it can, else through
// Qt's readers. Null when neither can read it.
QImage ReadStill(const QString& path);
