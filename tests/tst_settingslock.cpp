/*
 * Takes the settings file's lock and the window's presence from two sides and checks who wins,
 * what the loser learns about the holder, and that files linked to the lock's name keep their
 * contents. A lock is made from the name LockFileOf derives from the settings path; tryAcquire
 * answers Held, Busy or Failed, and release lets the other side in. The settings path lies in a
 * new temporary folder for each run, so tests do not meet each other's locks.
 */
#include "model/settings/SafeFile.h"
#include "platform/session/SettingsLock.h"
#include "platform/session/WindowPresence.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The settings file's lock and the window's presence, each side of them in
// one process: open file description locks conflict between two opens of the
// file as they do between two processes.
class TestSettingsLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void secondHolderWaitsAndSeesWhoHoldsIt();
    void closingAnotherDescriptorKeepsTheLock();
    void whatIsNoLockFileIsRefused_data();
    void whatIsNoLockFileIsRefused();
    void hardLinkedLockFileChangesNoOtherFile_data();
    void hardLinkedLockFileChangesNoOtherFile();
    void presenceIsOnePerSettingsFile();

private:
    std::unique_ptr<QTemporaryDir> fDir;
    QString fSettings;
};

// Runs before each test and each data row. Replacing the pointer destroys the last QTemporaryDir
// with its files. The folders below the new one are not created here, so taking the first lock has
// to cope with a missing path.
void TestSettingsLock::init()
{
    fDir = std::make_unique<QTemporaryDir>();
    fSettings = fDir->filePath(QStringLiteral("Vantrell/Huelark/Huelark.INI"));
}

void TestSettingsLock::secondHolderWaitsAndSeesWhoHoldsIt()
{
    const QString file = TSettingsLock::LockFileOf(fSettings);
    TSettingsLock window(file, TSettingsLock::TRole::Window);
    QCOMPARE(window.tryAcquire(), TSettingsLock::TAttempt::Held);
    TSettingsLock command(file, TSettingsLock::TRole::Command);
    QCOMPARE(command.tryAcquire(), TSettingsLock::TAttempt::Busy);
    // Both locks belong to this process, so the pid would be the same for either; the role is what
    // shows that the window is meant.
    const std::optional<TSettingsLock::THolder> holder = command.holder();
    QVERIFY(holder);
    QCOMPARE(holder->pid, qint64(::getpid()));
    QCOMPARE(holder->role, TSettingsLock::TRole::Window);
    window.release();
    QCOMPARE(command.tryAcquire(), TSettingsLock::TAttempt::Held);
    QVERIFY(!command.holder()); // its own
}

void TestSettingsLock::closingAnotherDescriptorKeepsTheLock()
{
    const QString file = TSettingsLock::LockFileOf(fSettings);
    TSettingsLock window(file, TSettingsLock::TRole::Window);
    QCOMPARE(window.tryAcquire(), TSettingsLock::TAttempt::Held);
    // The window reads a palette that is a link to its lock file: one more
    // open and close of the file, which would drop a POSIX record lock.
    const QString link = fDir->filePath(QStringLiteral("palette.gpl"));
    QVERIFY(QFile::link(file, link));
    QCOMPARE(ReadRegularFile(link).status, TFileRead::TStatus::Read);
    const int other = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(other >= 0);
    // The braces zero the remaining fields: start and length 0 cover the whole file, and
    // F_OFD_SETLK demands an l_pid of 0.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // F_OFD_SETLK returns at once instead of waiting. The result is stored so that the descriptor
    // can be closed before the check, which leaves the function if it fails.
    const int taken = ::fcntl(other, F_OFD_SETLK, &lock);
    ::close(other);
    QCOMPARE(taken, -1);
}

void TestSettingsLock::whatIsNoLockFileIsRefused_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link, even to a file of ours") << "link";
    QTest::newRow("a FIFO") << "fifo";
}

void TestSettingsLock::whatIsNoLockFileIsRefused()
{
    QFETCH(QString, what);
    const QString file = TSettingsLock::LockFileOf(fSettings);
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    if (what == u"folder") {
        QVERIFY(QDir().mkdir(file));
    } else if (what == u"link") {
        QFile target(fDir->filePath(QStringLiteral("precious")));
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write("keep me");
        target.close();
        QVERIFY(QFile::link(target.fileName(), file));
    } else {
        // No one has the FIFO's other end open, so an open that waits for a peer would hang the
        // test instead of failing it.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    }
    TSettingsLock lock(file, TSettingsLock::TRole::Command);
    QCOMPARE(lock.tryAcquire(), TSettingsLock::TAttempt::Failed);
    QVERIFY(lock.why().contains(file));
    if (what == u"link") { // nothing was written through the link
        QFile target(fDir->filePath(QStringLiteral("precious")));
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(target.readAll(), QByteArray("keep me"));
    }
}

void TestSettingsLock::hardLinkedLockFileChangesNoOtherFile_data()
{
    QTest::addColumn<QString>("linkedTo");
    QTest::newRow("the settings file") << "Huelark.INI";
    QTest::newRow("another file") << "notes.txt";
}

void TestSettingsLock::hardLinkedLockFileChangesNoOtherFile()
{
    QFETCH(QString, linkedTo);
    const QString file = TSettingsLock::LockFileOf(fSettings);
    const QString target = QFileInfo(fSettings).absoluteDir().filePath(linkedTo);
    QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
    const QByteArray kept = "[Colors]\nBrick=3355596\n";
    QFile original(target);
    QVERIFY(original.open(QIODevice::WriteOnly));
    original.write(kept);
    original.close();
    // QFile::link would make a symbolic link. link() gives the same file a second name, so
    // anything written into the lock file would appear in target too.
    QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(file).constData()), 0);

    TSettingsLock window(file, TSettingsLock::TRole::Window);
    QCOMPARE(window.tryAcquire(), TSettingsLock::TAttempt::Held);
    QCOMPARE(ReadRegularFile(target).bytes, kept);
    struct stat lockStatus {};
    QCOMPARE(::lstat(QFile::encodeName(file).constData(), &lockStatus), 0);
    // A count of 1 shows that the lock's name has been parted from target; with both names still
    // on one file it would be 2.
    QCOMPARE(lockStatus.st_nlink, nlink_t(1));
    // The fresh file is the lock now, for everyone who opens the name.
    TSettingsLock command(file, TSettingsLock::TRole::Command);
    QCOMPARE(command.tryAcquire(), TSettingsLock::TAttempt::Busy);
    QCOMPARE(command.holder()->pid, qint64(::getpid()));
    window.release();
    QCOMPARE(command.tryAcquire(), TSettingsLock::TAttempt::Held);
    QCOMPARE(ReadRegularFile(target).bytes, kept);
    // Target and lock, with no temporary file left beside them.
    QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files).size(), 2);
}

void TestSettingsLock::presenceIsOnePerSettingsFile()
{
    TWindowPresence first(fSettings);
    QVERIFY(!first.holder());
    QVERIFY(first.claim());
    QVERIFY(first.claimed());
    // Unlike the settings lock's, this holder() also names the caller itself.
    QCOMPARE(first.holder(), qint64(::getpid()));
    // Through a link to its folder it is the same settings file.
    const QString linked = fDir->filePath(QStringLiteral("linked"));
    QVERIFY(QFile::link(QFileInfo(fSettings).absolutePath(), linked));
    TWindowPresence second(linked + QStringLiteral("/Huelark.INI"));
    QVERIFY(!second.claim());
    // Another settings file is another window's.
    TWindowPresence other(fDir->filePath(QStringLiteral("other/Huelark.INI")));
    QVERIFY(other.claim());
    // Many callers never fill the window's queue.
    for (int i = 0; i < 100; ++i) {
        // The claiming object lives in this thread and gets its events when they are processed
        // here, hence the call after each question.
        QCOMPARE(second.holder(), qint64(::getpid()));
        QCoreApplication::processEvents();
    }
}

QTEST_GUILESS_MAIN(TestSettingsLock)
#include "tst_settingslock.moc"
