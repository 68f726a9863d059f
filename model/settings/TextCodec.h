#pragma once

#include <QByteArray>
#include <QString>

// UTF-8 that loses nothing: every byte that is not part of valid UTF-8 is
// carried as a lone low surrogate U+DC80 to U+DCFF, which valid UTF-8 can
// never produce, and encoding gives that byte back. So a file with foreign
// bytes is written back byte for byte.
QString DecodeUtf8Lossless(const QByteArray& bytes);
QByteArray EncodeUtf8Lossless(const QString& text);

// Whether a decoded text carries bytes that were not UTF-8.
bool HasForeignBytes(const QString& text);
// The text as shown to a person: each carried foreign byte is U+FFFD.
QString ShownText(const QString& text);
