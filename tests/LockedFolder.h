#pragma once

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

// Takes the right to write away from a folder and a file in it for one test:
// read-only permissions, and where that is not enough (root may write
// anyway) the folder made immutable. Undone when it goes.
class TLockedFolder {
public:
    TLockedFolder(const QString& folder, const QString& file)
        : fFolder(folder)
        , fFile(file)
    {
        QFile::setPermissions(fFile, QFileDevice::ReadOwner);
        QFile::setPermissions(fFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (Writable())
            fImmutable = QProcess::execute(QStringLiteral("chattr"), {"+i", fFolder}) == 0;
    }
    ~TLockedFolder()
    {
        if (fImmutable)
            QProcess::execute(QStringLiteral("chattr"), {"-i", fFolder});
        QFile::setPermissions(fFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
        QFile::setPermissions(fFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    TLockedFolder(const TLockedFolder&) = delete;
    TLockedFolder& operator=(const TLockedFolder&) = delete;

    bool locked() const { return fImmutable || !Writable(); }

private:
    bool Writable() const
    {
        QFile probe(fFolder + QStringLiteral("/.probe"));
        const bool writable = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return writable;
    }

    QString fFolder;
    QString fFile;
    bool fImmutable = false;
};
