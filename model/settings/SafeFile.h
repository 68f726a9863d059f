#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Settings and palette files are small: anything larger is not read.
inline constexpr qint64 MaxReadSize = 64 * 1024 * 1024;

struct TFileRead {
    enum class TStatus { Read, Missing, NotRegular, TooLarge, Unreadable };
    TStatus status = TStatus::Missing;
    QByteArray bytes;
    // Which file was read: a writer checks that it is still the one in place.
    quint64 device = 0;
    quint64 inode = 0;
};

// Reads a regular file, or a link to one, whole. A FIFO, device, socket or
// folder in its place is not opened for reading, so reading never blocks.
TFileRead ReadRegularFile(const QString& path, qint64 maxSize = MaxReadSize);

// Whether the path may be replaced by a file: nothing is there, or a regular
// file, or a link to one.
bool IsReplaceable(const QString& path);

// The steps of a replacement, in order; tests make one of them fail. Check
// fails when the file is no longer the one the writer read.
enum class TWriteStep { Open, Write, Sync, Close, Check, Rename };

// The system's words for an error number ("No space left on device").
QString SystemReason(int error);

struct TWriteFailure {
    TWriteStep step;
    QString reason; // the system's words for it
};

// Replaces the file in one step, creating its folders: the bytes go to a
// temporary file beside it, which is synced and closed, and renamed over the
// file only when every step succeeded. On failure the temporary file is
// removed and the old file stays as it was. A link keeps pointing where it
// did; its target is replaced. With `basis`, what the writer read of the file
// (missing, or read), the file is replaced only while it is still that file
// with those bytes: a writer that a lock did not keep out of the way fails at
// Check instead of overwriting what another one wrote. `failAt` injects a
// failure for tests.
std::optional<TWriteFailure> ReplaceFile(const QString& path, const QByteArray& bytes,
                                         const TFileRead* basis = nullptr,
                                         std::optional<TWriteStep> failAt = std::nullopt);

// Removes what killed writes of the file left beside it: the temporary files
// ReplaceFile names after it. Only while no write of the file can be under way.
void RemoveLeftoverTemporaries(const QString& path);

// Writes a file the user asked for (the colour sheet, a palette) in one step;
// an earlier file stays as it was on failure. Throws AppError
// "Cannot create file "<path>". <reason>" or "Stream write error: <path>: <reason>".
void WriteExportFile(const QString& path, const QByteArray& bytes);
