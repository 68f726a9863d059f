/*
 * Tests the way of a settings file from disk to memory and back: reading it, replacing it, keeping
 * bytes that can't be decoded, and merging what another writer put there meanwhile. The early
 * tests call ReplaceFile and ReadRegularFile directly, the middle ones TIniDocument, and the later
 * ones load a TSettingsStore, change the file behind its back and save. The rival writer is played
 * by the test itself, in sequence, so no threads or timing are involved. An empty optional from
 * ReplaceFile or save means no failure, hence the checks on !ReplaceFile and !save.
 */
#include "model/collection/ColorCollection.h"
#include "model/settings/HistoryStore.h"
#include "model/settings/IniDocument.h"
#include "model/settings/SafeFile.h"
#include "model/settings/SettingsStore.h"
#include "model/settings/TextCodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

class TestSafeFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void failedStepKeepsOldFile_data();
    void failedStepKeepsOldFile();
    void replacesOnlyTheFileItRead_data();
    void replacesOnlyTheFileItRead();
    void updateMergesWhatAnotherWriterWrote();
    void leftoversOfKilledWritesRemoved();
    void replacesThroughLinkAndKeepsMode();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void foreignBytesRoundTrip_data();
    void foreignBytesRoundTrip();
    void shownTextMarksForeignBytes();
    void storeMergesEditsMadeOnDisk();
    void storeWritesTheSameWhetherItKeptTheFileOrReadsIt_data();
    void storeWritesTheSameWhetherItKeptTheFileOrReadsIt();
    void storeSeesEveryFateOfTheFileBetweenWrites_data();
    void storeSeesEveryFateOfTheFileBetweenWrites();
    void recentColorsMergeWithPicksBeside_data();
    void recentColorsMergeWithPicksBeside();
    void recentColorsKeepOneEntryPerColorAndFifty();
    void storeKeepsForeignCaptionBytes();
    void storeRefusesWhatItCannotRead();
    void noHomeNoSettingsFile();

private:
    QString write(const QString& name, const QByteArray& bytes);
    QByteArray read(const QString& name);

    // Optional so that init can make a new directory each time; replacing the old one also deletes
    // it with its files.
    std::optional<QTemporaryDir> fDir;
};

// Qt Test calls this before each test function and each row of a table, so no row finds the files
// of the one before.
void TestSafeFile::init()
{
    fDir.emplace();
}

// An existing file is overwritten in place and stays the same file. Failure ends the run by
// qFatal, as QVERIFY can't be used in a function that returns a value.
QString TestSafeFile::write(const QString& name, const QByteArray& bytes)
{
    const QString path = fDir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot prepare %s", qPrintable(path));
    return path;
}

// The marker makes a missing file differ from an empty one in a comparison.
QByteArray TestSafeFile::read(const QString& name)
{
    QFile file(fDir->filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void TestSafeFile::failedStepKeepsOldFile_data()
{
    QTest::addColumn<TWriteStep>("step");
    QTest::newRow("temporary file not made") << TWriteStep::Open;
    QTest::newRow("write fails (disk full)") << TWriteStep::Write;
    QTest::newRow("fsync fails") << TWriteStep::Sync;
    QTest::newRow("close reports the lost write") << TWriteStep::Close;
    QTest::newRow("another writer replaced it") << TWriteStep::Check;
    QTest::newRow("rename fails") << TWriteStep::Rename;
}

void TestSafeFile::failedStepKeepsOldFile()
{
    QFETCH(TWriteStep, step);
    const QByteArray old("[Colors]\nOld=1\n");
    const QString path = write(QStringLiteral("Huelark.INI"), old);
    // The last argument names the step that is made to fail; the null before it means there is no
    // earlier read to compare with. The failure has to name that same step, even for Check, where
    // no rival has written.
    const std::optional<TWriteFailure> failure =
        ReplaceFile(path, "[Colors]\nNew=2\n", nullptr, step);
    QVERIFY(failure);
    QCOMPARE(failure->step, step);
    QVERIFY(!failure->reason.isEmpty());
    QCOMPARE(read(QStringLiteral("Huelark.INI")), old);
    // No temporary file is left beside it.
    QCOMPARE(QDir(fDir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Huelark.INI")});

    QVERIFY(!ReplaceFile(path, "[Colors]\nNew=2\n"));
    QCOMPARE(read(QStringLiteral("Huelark.INI")), QByteArray("[Colors]\nNew=2\n"));
}

// A writer that a lock did not keep out of the way: the file it read is
// replaced only while it is still that file with those bytes.
void TestSafeFile::replacesOnlyTheFileItRead_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("nothing happened") << "" << true;
    QTest::newRow("another writer renamed its file over it") << "rename" << false;
    QTest::newRow("edited in place") << "edit" << false;
    QTest::newRow("made while it was missing") << "create" << false;
}

void TestSafeFile::replacesOnlyTheFileItRead()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, replaced);
    const QString path = fDir->filePath(QStringLiteral("Huelark.INI"));
    if (meanwhile != u"create")
        write(QStringLiteral("Huelark.INI"), "[Colors]\nOld=1\n");
    // Read before the rival acts, since what happens to the file from here on is what the final
    // ReplaceFile has to notice. In the "create" row the basis records that there was no file.
    const TFileRead basis = ReadRegularFile(path);
    const QByteArray other("[Colors]\nOther=3\n");
    if (meanwhile == u"rename" || meanwhile == u"create") {
        // The rival passes no basis, so it isn't held to one. Its rename puts a different file
        // under the name, whereas the edit below keeps the same file and changes its bytes.
        QVERIFY(!ReplaceFile(path, other));
    } else if (meanwhile == u"edit") {
        // The file closes at the end of this block, which puts the buffered bytes on disk before
        // the replacement is tried.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(other);
    }
    const std::optional<TWriteFailure> failure = ReplaceFile(path, "[Colors]\nMine=2\n", &basis);
    QCOMPARE(!failure, replaced);
    if (failure)
        QCOMPARE(failure->step, TWriteStep::Check);
    QCOMPARE(read(QStringLiteral("Huelark.INI")),
             replaced ? QByteArray("[Colors]\nMine=2\n") : other);
}

void TestSafeFile::updateMergesWhatAnotherWriterWrote()
{
    const QString path = write(QStringLiteral("Huelark.INI"), "[Colors]\nOld=1\n");
    int rounds = 0;
    // The callback runs once for each round. In the first the rival writes after the file was
    // read, so that round can't be kept and the update starts over; the second sees Theirs=3 and
    // appends after it. Each round has to start from a freshly read document, or Theirs=3 would be
    // lost or Mine=2 stand twice.
    const TIniDocument written = UpdateIniFile(path, [&](TIniDocument& file) {
        // Another import lands while the first round is being made.
        if (++rounds == 1)
            QVERIFY(!ReplaceFile(path, "[Colors]\nOld=1\nTheirs=3\n"));
        file.AppendToSection(QStringLiteral("Colors"), {QStringLiteral("Mine=2")});
    });
    QCOMPARE(rounds, 2);
    QCOMPARE(read(QStringLiteral("Huelark.INI")),
             QByteArray("[Colors]\nOld=1\nTheirs=3\nMine=2\n"));
    QCOMPARE(written.ToBytes(), read(QStringLiteral("Huelark.INI")));
}

void TestSafeFile::leftoversOfKilledWritesRemoved()
{
    const QString path = write(QStringLiteral("Huelark.INI"), "[Colors]\n");
    // A leftover is the file's own name, then .tmp. and exactly six characters.
    for (const char* name : {"Huelark.INI.tmp.aB3xY9", "Huelark.INI.tmp.000000"})
        write(QString::fromLatin1(name), "half a file");
    // Not ours: the lock, a backup, another file's leftover (one differs only
    // in case), a longer name, a shorter one.
    const QStringList kept{
        "Huelark.INI",          "Huelark.INI.lock",       "Huelark.INI.backup",
        "Other.INI.tmp.aB3xY9", "huelark.ini.tmp.aB3xY9", "Huelark.INI.tmp.aB3xY9z",
        "Huelark.INI.tmp.aB3xY"};
    for (const QString& name : kept.mid(1))
        write(name, "x");
    RemoveLeftoverTemporaries(path);
    QStringList left = QDir(fDir->path()).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept;
    // Both lists are sorted the same way, so the order QDir gives doesn't matter.
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

void TestSafeFile::replacesThroughLinkAndKeepsMode()
{
    const QString target = write(QStringLiteral("real.ini"), "old");
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup);
    const QString link = fDir->filePath(QStringLiteral("link.ini"));
    QVERIFY(QFile::link(target, link));
    // A rename onto the link itself would turn it into a regular file and leave real.ini old, so
    // the link has to be followed. The mode must be carried over as well, because the contents
    // arrive in a new file.
    QVERIFY(!ReplaceFile(link, "new"));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(read(QStringLiteral("real.ini")), QByteArray("new"));
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &status), 0);
    // 0640 is read and write for the owner and read for the group; the mask drops the bits that
    // tell the file type.
    QCOMPARE(status.st_mode & 0777, 0640u);
}

void TestSafeFile::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<TFileRead::TStatus>("status");
    QTest::newRow("missing") << "missing" << TFileRead::TStatus::Missing;
    QTest::newRow("FIFO: never blocks") << "fifo" << TFileRead::TStatus::NotRegular;
    QTest::newRow("link to a FIFO") << "link to fifo" << TFileRead::TStatus::NotRegular;
    QTest::newRow("folder") << "folder" << TFileRead::TStatus::NotRegular;
    QTest::newRow("character device") << "device" << TFileRead::TStatus::NotRegular;
    QTest::newRow("over the size limit") << "large" << TFileRead::TStatus::TooLarge;
}

void TestSafeFile::onlyRegularFilesAreRead()
{
    QFETCH(QString, kind);
    QFETCH(TFileRead::TStatus, status);
    QString path = fDir->filePath(QStringLiteral("Huelark.INI"));
    const QByteArray name = QFile::encodeName(path);
    if (kind == QStringLiteral("fifo") || kind == QStringLiteral("link to fifo")) {
        // Nothing opens the other end, so an ordinary blocking open for reading would hang here
        // rather than fail.
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        if (kind == QStringLiteral("link to fifo")) {
            // The FIFO already has the settings file's name, so the link gets another, and from
            // here on path means the link.
            const QString link = fDir->filePath(QStringLiteral("link"));
            QVERIFY(QFile::link(path, link));
            path = link;
        }
    } else if (kind == QStringLiteral("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QStringLiteral("device")) {
        // A node of our own making, the same device as /dev/null.
        if (::mknod(name.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            QSKIP("making a device node needs root");
    } else if (kind == QStringLiteral("large")) {
        write(QStringLiteral("Huelark.INI"), QByteArray(2048, 'x'));
    }
    QCOMPARE(ReadRegularFile(path, 1024).status, status);
    // ReplaceFile is expected to fail here, so it stands without the usual !. The last check looks
    // at the original name and not at path: for the link, it is the FIFO behind it that must not
    // have become a file.
    if (status == TFileRead::TStatus::NotRegular) {
        QVERIFY(!IsReplaceable(path));
        QVERIFY(ReplaceFile(path, "x"));
        QVERIFY(!QFileInfo(fDir->filePath(QStringLiteral("Huelark.INI"))).isFile());
    }
}

void TestSafeFile::foreignBytesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("invalid UTF-8 in a section name, comment and caption")
        << QByteArray("[Sec\xff\xfe]\n; caf\xe9 note\n[Colors]\nCaf\xe9=255\n");
    // Rows that hold NUL bytes give a length, since a QByteArray made from a plain literal ends at
    // the first NUL.
    QTest::newRow("NUL and lone CR inside lines") << QByteArray("; a\0b\rc\n[X]\nk=v\r\n", 18);
    QTest::newRow("truncated sequence at the end") << QByteArray("[A]\nx=\xe2\x82");
    // ED A0 80 has the form of a three-byte sequence but would decode to U+D800, half of a
    // surrogate pair, which UTF-8 doesn't allow.
    QTest::newRow("encoded surrogate is foreign") << QByteArray("; \xed\xa0\x80\n");
    QTest::newRow("a byte-order mark after a foreign byte is kept")
        << QByteArray("\xb7\xef\xbb\xbf;\n");
    QTest::newRow("UTF-8 with its byte-order mark") << QByteArray("\xEF\xBB\xBF[A]\nk=\xc3\xa9\n");
    QTest::newRow("UTF-16 LE with BOM, lone surrogate")
        << QByteArray("\xFF\xFE[\0A\0]\0\n\0;\0\x00\xD8\n\0", 16);
    QTest::newRow("UTF-16 BE with BOM") << QByteArray("\xFE\xFF\0[\0B\0]\0\r\0\n", 12);
}

void TestSafeFile::foreignBytesRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(TIniDocument::FromBytes(bytes).ToBytes(), bytes);
    // A value set by us changes its own line only.
    TIniDocument document = TIniDocument::FromBytes(bytes);
    // No row has a [formMain], so the value comes in a new section after the old bytes, which must
    // stand unchanged in front of it.
    document.SetValue(QStringLiteral("formMain"), QStringLiteral("Height"), QStringLiteral("300"));
    const QByteArray written = document.ToBytes();
    QVERIFY(written.startsWith(bytes.endsWith('\n') ? bytes : bytes.left(bytes.size())));
    QCOMPARE(TIniDocument::FromBytes(written).Value(QStringLiteral("formMain"),
                                                    QStringLiteral("Height")),
             QStringLiteral("300"));
}

void TestSafeFile::shownTextMarksForeignBytes()
{
    // E9 would begin a three-byte sequence, but a space follows, so it is foreign; the last four
    // bytes are a valid U+1F3A8. Shown text has U+FFFD for the foreign byte, while a properly
    // decoded U+00E9 isn't taken for one.
    const QString decoded = DecodeUtf8Lossless("Caf\xe9 \xf0\x9f\x8e\xa8");
    QVERIFY(HasForeignBytes(decoded));
    QCOMPARE(ShownText(decoded), QStringLiteral("Caf\uFFFD \U0001F3A8"));
    QVERIFY(!HasForeignBytes(QStringLiteral("Caf\u00e9 \U0001F3A8")));
}

void TestSafeFile::storeMergesEditsMadeOnDisk()
{
    const QString path = write(QStringLiteral("Huelark.INI"),
                               "; mine\n[Colors]\nA=1\nB=2\n[formMain]\nHeight=300\n");
    TSettingsStore store(path);
    TColorCollection collection;
    const TSettingsLoad load = store.load(collection);
    QCOMPARE(load.window.height, 300);
    // The store saw A at load, so deleting it must remove its line from the file too. Teal,
    // written below, is a line the store has never seen and must be kept. What tells them apart is
    // what the file held at load.
    collection.Delete(0);
    collection.AddObject({3, QStringLiteral("C")});
    // Meanwhile an editor adds a section, a comment and a colour line.
    write(QStringLiteral("Huelark.INI"),
          "; mine\n; new note\n[Colors]\nA=1\nB=2\nTeal=8421376\n[formMain]\nHeight=300\n"
          "[Other]\nx=1\n");
    // The numbers land in Left, Top, Height and spbnShrink.Tag. [Colors] moves to the end, with
    // Teal after our colours under the comment that marks found lines. Teal's 8421376 is 0x808000,
    // and with red in the low byte that is red 0, green 128, blue 128.
    QVERIFY(!store.save({1, 2, 400, 200, {}, {}, {}, {}}, collection, {}));
    QCOMPARE(read(QStringLiteral("Huelark.INI")),
             QByteArray("; mine\n; new note\n[formMain]\nHeight=400\nLeft=1\nTop=2\n"
                        "spbnShrink.Tag=200\n[Other]\nx=1\n[Colors]\nB=2\nC=3\n") +
                 FoundOnDiskComment().toUtf8() + "\nTeal=8421376\n");
}

void TestSafeFile::storeWritesTheSameWhetherItKeptTheFileOrReadsIt_data()
{
    QTest::addColumn<QByteArray>("original");
    // Writes each code unit low byte first after the mark, so A becomes 41 00. Done by hand, it
    // lets a lone surrogate through as it is, which the last UTF-16 row needs.
    const auto utf16 = [](const QString& text) {
        QByteArray bytes("\xFF\xFE");
        for (const QChar c : text)
            bytes += char(c.unicode() & 0xFF) + QByteArray(1, char(c.unicode() >> 8));
        return bytes;
    };
    QTest::newRow("sections around [Colors]")
        << QByteArray("; mine\n[formMain]\nHeight=300\n[Colors]\nA=1\nB=2\n[Other]\nx=1\n");
    QTest::newRow("CR LF, no break at the end")
        << QByteArray("[formMain]\r\nHeight=300\r\n[Colors]\r\nA=1\r\n[Other]\r\nx=1");
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[Colors]\nA=1\n");
    QTest::newRow("[Colors] twice, [History] before it")
        << QByteArray("[History]\nFFD700=2027-01-04T05:00:00.002Z\n[Colors]\nA=1\n[x]\n"
                      "[colors]\nB=2\n");
    QTest::newRow("unreadable line, foreign bytes, quoted caption")
        << QByteArray("[Colors]\nCaf\xe9=255\nBad=xyz\n\" a\\tb\"=1\n");
    QTest::newRow("UTF-16") << utf16(QStringLiteral("[formMain]\r\nTop=5\r\n[Colors]\r\nA=1\r\n"));
    QTest::newRow("UTF-16, a lone surrogate in an unreadable line") << utf16(
        QStringLiteral("[Colors]\r\nA=1\r\nBad") + QChar(0xD800) + QStringLiteral("=xyz\r\n"));
    QTest::newRow("no [Colors]") << QByteArray("[formMain]\nTop=5\n");
}

// A store that finds the file as it left it writes without reading it line by
// line; what it writes must be what a store that reads the file writes.
void TestSafeFile::storeWritesTheSameWhetherItKeptTheFileOrReadsIt()
{
    QFETCH(QByteArray, original);
    const QString name = QStringLiteral("Huelark.INI");
    const QString path = write(name, original);
    // Both stores load the same original. The first to save finds the file as it was at load; the
    // second finds it changed and has to read it again. Equal bytes show that both ways agree.
    TSettingsStore kept(path);
    TSettingsStore reading(path);
    TColorCollection ours;
    TColorCollection theirs;
    kept.load(ours);
    reading.load(theirs);
    // This caption holds an equals sign and a quote, which could be misread in a key, so it has to
    // be escaped on the way out.
    for (TColorCollection* collection : {&ours, &theirs})
        collection->AddObject({3, QStringLiteral("C=\"")});
    const TWindowState window{1, 2, 400, 200, {}, {}, {}, {}};
    QVERIFY(!kept.save(window, ours, {}));
    const QByteArray written = read(name);
    QVERIFY(written != original);
    // Every line the section held stands in it still, as it stood.
    const std::vector<QString> before =
        TIniDocument::FromBytes(original).SectionLines(QStringLiteral("Colors"));
    const std::vector<QString> now =
        TIniDocument::FromBytes(written).SectionLines(QStringLiteral("Colors"));
    for (const QString& line : before)
        QVERIFY2(std::find(now.begin(), now.end(), line) != now.end(), qPrintable(line));
    // The other store read the file before that write: it reads it again.
    QVERIFY(!reading.save(window, theirs, {}));
    QCOMPARE(read(name), written);
    QVERIFY(!kept.save(window, ours, {}));
    QCOMPARE(read(name), written);

    // What changed on disk since, in [Colors] and beside it, is read and kept.
    TIniDocument edited = TIniDocument::Load(path);
    // One change lies outside [Colors] and one inside, so a store that relied on its own copy of
    // either part would lose a line.
    edited.SetValue(QStringLiteral("Added"), QStringLiteral("y"), QStringLiteral("1"));
    edited.AppendToSection(QStringLiteral("Colors"), {QStringLiteral("Teal=8421376")});
    QVERIFY(!edited.Save(path));
    QVERIFY(!kept.save({1, 2, 410, 200, {}, {}, {}, {}}, ours, {}));
    const TIniDocument after = TIniDocument::Load(path);
    QCOMPARE(after.Encoding(), edited.Encoding());
    QCOMPARE(after.Value(QStringLiteral("Added"), QStringLiteral("y")), QStringLiteral("1"));
    QCOMPARE(after.Value(QStringLiteral("formMain"), QStringLiteral("Height")),
             QStringLiteral("410"));
    const std::vector<QString> colors = after.SectionLines(QStringLiteral("Colors"));
    // For the first row that is 2 + 1 + 2 = 5: A, B, C, the comment and Teal.
    QCOMPARE(colors.size(), before.size() + 1 + 2); // with "C", the comment and "Teal"
    QCOMPARE(colors.back(), QStringLiteral("Teal=8421376"));
    QCOMPARE(colors[colors.size() - 2], FoundOnDiskComment());
    QCOMPARE(colors[colors.size() - 3], QStringLiteral("\"C\\u003d\\\"\"=3"));
}

void TestSafeFile::storeSeesEveryFateOfTheFileBetweenWrites_data()
{
    QTest::addColumn<QString>("fate");
    QTest::addColumn<bool>("theirsKept"); // another writer's section and colour line
    QTest::newRow("left as it was written") << "left" << false;
    QTest::newRow("the same bytes written again in place") << "same" << false;
    QTest::newRow("edited in place") << "edited" << true;
    QTest::newRow("edited in place to the same size") << "resized" << false;
    QTest::newRow("replaced by another file") << "replaced" << true;
    QTest::newRow("deleted") << "deleted" << false;
}

// Between two writes of one store, whatever became of the file: only bytes
// that are what the store wrote let it skip reading the file.
void TestSafeFile::storeSeesEveryFateOfTheFileBetweenWrites()
{
    QFETCH(QString, fate);
    QFETCH(bool, theirsKept);
    const QString name = QStringLiteral("Huelark.INI");
    const QString path = write(name, "[Other]\nx=1\n[Colors]\nA=1\n");
    TSettingsStore store(path);
    TColorCollection collection;
    store.load(collection);
    collection.AddObject({3, QStringLiteral("C")});
    QVERIFY(!store.save({1, 2, 400, 200, {}, {}, {}, {}}, collection, {}));
    const QByteArray written = read(name);
    const QByteArray theirs = written + "[Fate]\ny=1\n";
    if (fate == u"same" || fate == u"edited" || fate == u"resized") {
        QFile file(path); // in place: the same file, its bytes overwritten
        QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
        // x=1 and x=2 are equally long, so a look at the size alone would miss that edit. The
        // longer text adds a [Fate] section and a second [Colors] with Teal.
        const QByteArray bytes = fate == u"same"      ? written
                                 : fate == u"resized" ? QByteArray(written).replace("x=1", "x=2")
                                                      : theirs + "[Colors]\nTeal=8421376\n";
        QVERIFY(file.write(bytes) == bytes.size());
    } else if (fate == u"replaced") {
        write(QStringLiteral("other"), theirs + "[Colors]\nTeal=8421376\n");
        // QFile::rename doesn't overwrite, so the old file is removed first. The name then leads
        // to a different file.
        QVERIFY(QFile::remove(path) &&
                QFile::rename(fDir->filePath(QStringLiteral("other")), path));
    } else if (fate == u"deleted") {
        QVERIFY(QFile::remove(path));
    }
    QVERIFY(!store.save({1, 2, 410, 200, {}, {}, {}, {}}, collection, {}));
    const TIniDocument after = TIniDocument::Load(path);
    QCOMPARE(after.Value(QStringLiteral("formMain"), QStringLiteral("Height")),
             QStringLiteral("410"));
    QCOMPARE(after.Value(QStringLiteral("Fate"), QStringLiteral("y")).has_value(), theirsKept);
    // After a deletion x stays gone: the store writes its own window and colours but doesn't
    // revive a section that wasn't its own. After the edit of equal size, 2 shows that the file
    // was read again.
    QCOMPARE(after.Value(QStringLiteral("Other"), QStringLiteral("x")),
             fate == u"deleted"   ? std::nullopt
             : fate == u"resized" ? std::optional(QStringLiteral("2"))
                                  : std::optional(QStringLiteral("1")));
    // These two are expected after each fate, even deletion, since the collection still holds
    // them.
    std::vector<QString> colors{QStringLiteral("A=1"), QStringLiteral("C=3")};
    if (theirsKept)
        colors.insert(colors.end(), {FoundOnDiskComment(), QStringLiteral("Teal=8421376")});
    QCOMPARE(after.SectionLines(QStringLiteral("Colors")), colors);
}

namespace {

// [History] spells these as RRGGBB, so Blue appears there as 3A7BD5, while [Colors] has decimal
// numbers with red in the low byte, where 255 is red.
constexpr TColor Blue = ColorFromRgb(0x3A, 0x7B, 0xD5);
constexpr TColor Red = ColorFromRgb(0xFF, 0x00, 0x00);
constexpr TColor Gold = ColorFromRgb(0xFF, 0xD7, 0x00);
// 2027-01-04T05:00:00Z and a few seconds on.
constexpr qint64 At = 1799038800000;

} // namespace

void TestSafeFile::recentColorsMergeWithPicksBeside_data()
{
    QTest::addColumn<QByteArray>("atStart");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<int>("windowPicks");      // Blue, then Red, a second apart
    QTest::addColumn<QByteArray>("meanwhile"); // [History] as a --pick beside left it
    QTest::addColumn<QByteArray>("written");

    const QByteArray start = "[History]\nFF0000=2027-01-04T04:00:00.000Z\n";
    // FF0000 is in the file at 04:00 and picked again at 05:00:01, so it appears once, with the
    // later time. The pick beside, at 05:00:00.500, falls between the two window picks.
    QTest::newRow("a pick beside keeps its place in time")
        << start << false << 2
        << QByteArray("[History]\nFFD700=2027-01-04T05:00:00.500Z\n"
                      "FF0000=2027-01-04T04:00:00.000Z\n")
        << QByteArray("[History]\nFF0000=2027-01-04T05:00:01.000Z\n"
                      "FFD700=2027-01-04T05:00:00.500Z\n3A7BD5=2027-01-04T05:00:00.000Z\n");
    // FF0000 was there at load and has been cleared, so finding it on disk again doesn't bring it
    // back. FFD700 wasn't known at load and therefore counts as new.
    QTest::newRow("cleared stays cleared, a later pick beside stays")
        << start << true << 0
        << QByteArray("[History]\nFFD700=2027-01-04T05:00:00.500Z\n"
                      "FF0000=2027-01-04T04:00:00.000Z\n")
        << QByteArray("[History]\nFFD700=2027-01-04T05:00:00.500Z\n");
    QTest::newRow("nothing picked: the file as it was") << start << false << 0 << start << start;
    // One line has a bad colour and one a bad time, and both go. The empty meanwhile leaves the
    // starting file in place.
    QTest::newRow("unreadable lines dropped, the rest in time order")
        << QByteArray("[History]\nnot a colour=2027-01-04T04:00:00.000Z\n"
                      "FF0000=yesterday\nFFD700=2027-01-04T03:00:00.000Z\n")
        << false << 1 << QByteArray()
        << QByteArray("[History]\n3A7BD5=2027-01-04T05:00:00.000Z\n"
                      "FFD700=2027-01-04T03:00:00.000Z\n");
}

void TestSafeFile::recentColorsMergeWithPicksBeside()
{
    QFETCH(QByteArray, atStart);
    QFETCH(bool, cleared);
    QFETCH(int, windowPicks);
    QFETCH(QByteArray, meanwhile);
    QFETCH(QByteArray, written);
    const QString path = write(QStringLiteral("Huelark.INI"), atStart);
    TSettingsStore store(path);
    TColorCollection collection;
    TRecentColors recent = store.load(collection).recent;
    if (cleared)
        recent.clear();
    const TColor picks[] = {Blue, Red};
    for (int i = 0; i < windowPicks; ++i)
        recent = Remembered(recent, picks[i], At + 1000 * i);
    if (!meanwhile.isEmpty())
        write(QStringLiteral("Huelark.INI"), meanwhile);
    // A default window and an empty collection add no lines, so the whole file can be compared
    // with a [History] section alone. The count afterwards takes off one for the heading: four
    // line breaks make three colours.
    QVERIFY(!store.save({}, collection, recent));
    QCOMPARE(read(QStringLiteral("Huelark.INI")), written);
    // What the store wrote is what it reads.
    QCOMPARE(RecentColorLines(TSettingsStore(path).load(collection).recent).size(),
             size_t(written.count('\n') - 1));
}

void TestSafeFile::recentColorsKeepOneEntryPerColorAndFifty()
{
    TRecentColors recent;
    // Sixty picks leave the newest fifty, 59 down to 10. Picking 30 again moves its entry to the
    // front with a new time instead of adding one, so the count stays the same and 10 is still
    // last.
    for (int i = 0; i < 60; ++i)
        recent = Remembered(recent, ColorFromRgb(i, 0, 0), At + i);
    recent = Remembered(recent, ColorFromRgb(30, 0, 0), At + 100);
    QCOMPARE(recent.size(), RecentColorsKept);
    QCOMPARE(recent.front(), (TRecentColor{ColorFromRgb(30, 0, 0), At + 100}));
    QCOMPARE(recent[1].color, ColorFromRgb(59, 0, 0));
    // 59 down to 11, without 30 a second time.
    QCOMPARE(recent.back().color, ColorFromRgb(10, 0, 0));

    // A pick from the command line with no window: into the file beside its other sections.
    const QString path = write(QStringLiteral("Huelark.INI"), "[Colors]\nA=1\n");
    // Each call works on the file by itself, with no store kept between them. The third picks Gold
    // again, so FFD700 leads with .002 and its first time is gone.
    RememberInSettingsFile(path, Gold, At);
    RememberInSettingsFile(path, Blue, At + 1);
    RememberInSettingsFile(path, Gold, At + 2);
    QCOMPARE(read(QStringLiteral("Huelark.INI")),
             QByteArray("[Colors]\nA=1\n[History]\nFFD700=2027-01-04T05:00:00.002Z\n"
                        "3A7BD5=2027-01-04T05:00:00.001Z\n"));
}

void TestSafeFile::storeKeepsForeignCaptionBytes()
{
    const QByteArray original("[Colors]\nCaf\xe9=255\nBad=xyz\nSky=16711680\n");
    const QString path = write(QStringLiteral("Huelark.INI"), original);
    TSettingsStore store(path);
    TColorCollection collection;
    // The unreadable value is reported but doesn't stop the load: the colour above it is in the
    // collection.
    QCOMPARE(store.load(collection).firstBadValue, QStringLiteral("xyz"));
    QCOMPARE(collection.Objects(0).fCaption, QStringLiteral("Caf\uFFFD"));
    // The collection shows U+FFFD where the file has E9. Writing the caption from what is shown
    // would lose that byte, so a colour that wasn't renamed must keep its original bytes.
    QVERIFY(!store.save({}, collection, {}));
    // The unreadable line keeps its place, the caption its bytes.
    QCOMPARE(read(QStringLiteral("Huelark.INI")), original);
    // A rename gives up the old bytes, so this line is written anew while Bad=xyz stays below it.
    collection.Rename(0, QStringLiteral("Cafe"));
    QVERIFY(!store.save({}, collection, {}));
    QVERIFY(read(QStringLiteral("Huelark.INI")).startsWith("[Colors]\nCafe=255\nBad=xyz\n"));
}

void TestSafeFile::storeRefusesWhatItCannotRead()
{
    const QString path = fDir->filePath(QStringLiteral("Huelark.INI"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    TSettingsStore store(path);
    TColorCollection collection;
    const TSettingsLoad load = store.load(collection);
    QVERIFY(load.refusal);
    QVERIFY(load.refusal->contains(path));
    QVERIFY(!store.writable());
    collection.AddObject({1, QStringLiteral("A")});
    // Save reports no failure although it leaves the file alone; the refusal was already told at
    // load. lstat looks at the node itself and shows that the FIFO hasn't been replaced.
    QVERIFY(!store.save({}, collection, {}));
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
}

void TestSafeFile::noHomeNoSettingsFile()
{
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    // A relative HOME can't serve as a base, so without XDG_CONFIG_HOME there must be no file
    // name.
    qputenv("HOME", "relative/home");
    qunsetenv("XDG_CONFIG_HOME");
    const std::optional<QString> name = SettingsFileName();
    qputenv("XDG_CONFIG_HOME", fDir->path().toLocal8Bit());
    const std::optional<QString> withConfig = SettingsFileName();
    // The environment belongs to the whole process, so it is put back before the first check: a
    // failed QVERIFY returns at once and would leave the changed values behind.
    qputenv("HOME", home);
    // qgetenv gives a null array for an unset variable and an empty one for a variable set to
    // nothing, so null decides between unsetting and restoring.
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
    QVERIFY(!name);
    QCOMPARE(withConfig, fDir->path() + QStringLiteral("/Vantrell/Huelark/Huelark.INI"));
    // Without a name the store has to refuse at load, as it does for a FIFO, rather than pick a
    // place of its own.
    TSettingsStore store(std::nullopt);
    TColorCollection collection;
    QVERIFY(store.load(collection).refusal);
    QVERIFY(!store.writable());
}

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
