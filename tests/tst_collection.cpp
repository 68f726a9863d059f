/*
 * Checks the colour collection: how captions are made unique and cleaned, where new items land,
 * how moves and deletions keep the caption index right, and, on its own, the hash table that
 * counts keys. Most tests build a small collection with Make, which attaches a model tester, make
 * one or a few changes and compare captions and positions. Two tests work in bulk instead: they
 * apply the same seeded random changes to the real container and to a plain standard one and
 * compare the two. No window is needed.
 */
#include "model/collection/ColorCollection.h"
#include "model/collection/HashCounts.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <random>

class TestCollection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void uniqueItemName_data();
    void uniqueItemName();
    void newColorItem_data();
    void newColorItem();
    void newColorItemPosition_data();
    void newColorItemPosition();
    void newBookmark_data();
    void newBookmark();
    void rename_data();
    void rename();
    void move_data();
    void move();
    void deleteAndClear();
    void indexFollowsEveryChange();
    void hashCountsMatchAPlainCount_data();
    void hashCountsMatchAPlainCount();
    void keptTextFollowsEveryEdit();
    void displayText();
};

namespace {

// A collection from captions; "*" before a caption makes a bookmark.
TColorCollection* Make(const QStringList& captions, QObject* parent)
{
    auto* collection = new TColorCollection(parent);
    // Checks every signal the model sends while the test changes it.
    new QAbstractItemModelTester(collection, QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 collection);
    // Colours are numbered 1, 2, 3 in the order of the captions, skipping bookmarks, so a test can
    // tell items apart by colour: in {"Grass", "Sky"} Sky has 2.
    int color = 1;
    for (const QString& caption : captions) {
        if (caption.startsWith(QLatin1Char('*')))
            collection->AddObject({BookmarkColorValue, caption.mid(1)});
        else
            collection->AddObject({color++, caption});
    }
    return collection;
}

QStringList Captions(const TColorCollection& collection)
{
    QStringList captions;
    for (int i = 0; i < collection.Count(); ++i)
        captions << collection.Objects(i).fCaption;
    return captions;
}

} // namespace

void TestCollection::uniqueItemName_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free name unchanged") << QStringList{"Blue"} << "Red"
                                         << "Red";
    QTest::newRow("empty name unchanged") << QStringList{"Blue"} << ""
                                          << "";
    QTest::newRow("number appended to the wanted text") << QStringList{"Red", "Red1"} << "Red"
                                                        << "Red2";
    // The number goes after the full wanted text, even when that ends in a digit: "Red1" becomes
    // "Red11", not "Red2".
    QTest::newRow("never to an earlier candidate") << QStringList{"Red1"} << "Red1"
                                                   << "Red11";
    QTest::newRow("case ignored") << QStringList{"RED"} << "red"
                                  << "red1";
    QTest::newRow("case ignored beyond ASCII") << QStringList{"ÄPFEL"} << "äpfel"
                                               << "äpfel1";
    // These letters take two UTF-16 units each, so folding one QChar at a time would miss the
    // match.
    QTest::newRow("case ignored beyond the BMP") << QStringList{"\U00010400x"} << "\U00010428X"
                                                 << "\U00010428X1";
    // The closing ς and σ are two lower-case letters for one Σ; case folding brings them together,
    // lower-casing letter by letter would not.
    QTest::newRow("final sigma folds as sigma") << QStringList{"ΣΑΣ"} << "σας"
                                                << "σας1";
    // An empty name is returned as it is while free; once some item holds it, the number alone is
    // left.
    QTest::newRow("empty caption taken") << QStringList{""} << ""
                                         << "1";
}

void TestCollection::uniqueItemName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, wanted);
    QFETCH(QString, expected);
    QCOMPARE(Make(existing, this)->UniqueItemName(wanted), expected);
}

void TestCollection::newColorItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::newRow("equals removed, inner blanks kept") << "a = b"
                                                       << "a  b";
    // The fallback caption is the colour in hex with red first: 690687 is 0x0A89FF with red in the
    // low byte, hence FF890A.
    QTest::newRow("empty falls back to hex") << ""
                                             << "FF890A";
    QTest::newRow("only equals falls back to hex") << "= ="
                                                   << "FF890A";
    QTest::newRow("clash ignoring case") << "Sky"
                                         << "Sky1";
    // The order matters: equals signs go first, leaving " Sea ", and the trim comes after them.
    QTest::newRow("blanks left by equals trimmed") << "= Sea ="
                                                   << "Sea";
}

void TestCollection::newColorItem()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    auto* collection = Make({"sky"}, this);
    const int position = collection->NewColorItem(text, 690687, std::nullopt);
    QCOMPARE(position, 1);
    QCOMPARE(collection->Objects(position).fCaption, caption);
    QCOMPARE(collection->Objects(position).fColor, 690687);
}

void TestCollection::newColorItemPosition_data()
{
    QTest::addColumn<int>("selected"); // -1: none
    QTest::addColumn<int>("position");
    // A new colour goes straight below the selected row, so the expected position is the selection
    // plus one, or the old count without a selection.
    QTest::newRow("after the first") << 0 << 1;
    QTest::newRow("after the middle") << 1 << 2;
    QTest::newRow("after the last appends") << 2 << 3;
    QTest::newRow("no selection appends") << -1 << 3;
}

void TestCollection::newColorItemPosition()
{
    QFETCH(int, selected);
    QFETCH(int, position);
    auto* collection = Make({"A", "B", "C"}, this);
    const auto selection = selected >= 0 ? std::optional<int>(selected) : std::nullopt;
    QCOMPARE(collection->NewColorItem(QStringLiteral("New"), 5, selection), position);
    QCOMPARE(collection->Objects(position).fCaption, QStringLiteral("New"));
    QCOMPARE(collection->Count(), 4);
}

void TestCollection::newBookmark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption"); // empty: nothing made
    QTest::newRow("appended") << "Reds"
                              << "Reds";
    QTest::newRow("made unique") << "a"
                                 << "a1";
    QTest::newRow("only equals: nothing") << "=="
                                          << "";
    // Once the signs are gone just blanks remain, and they count as empty too. A colour falls back
    // to its hex text in that case, a bookmark has nothing to fall back on.
    QTest::newRow("equals and blanks: nothing") << " = = "
                                                << "";
}

void TestCollection::newBookmark()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    auto* collection = Make({"A", "B", "C"}, this);
    const std::optional<int> position = collection->NewBookmark(text);
    if (caption.isEmpty()) {
        QVERIFY(!position);
        QCOMPARE(collection->Count(), 3);
        return;
    }
    QCOMPARE(position, std::optional<int>(3)); // at the end whatever is selected
    QCOMPARE(collection->Objects(3).fCaption, caption);
    QCOMPARE(collection->Objects(3).fColor, BookmarkColorValue);
}

void TestCollection::rename_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    // The item's own caption does not count as taken; otherwise "Sky" would come back as "Sky1".
    QTest::newRow("own name kept") << "Sky"
                                   << "Sky";
    QTest::newRow("own name in other case") << "SKY"
                                            << "SKY";
    QTest::newRow("free name") << "Sea"
                               << "Sea";
    QTest::newRow("another item's name") << "GRASS"
                                         << "GRASS1";
    // The blank before the sign survives here, unlike in NewColorItem, where "= Sea =" is trimmed
    // to "Sea".
    QTest::newRow("equals removed, no second trim") << "Blue ="
                                                    << "Blue ";
    QTest::newRow("empty keeps the old caption") << ""
                                                 << "Sky";
    QTest::newRow("only equals keeps the old caption") << "= ="
                                                       << "Sky";
}

void TestCollection::rename()
{
    QFETCH(QString, text);
    QFETCH(QString, caption);
    auto* collection = Make({"Grass", "Sky"}, this);
    QSignalSpy changed(collection, &QAbstractItemModel::dataChanged);
    collection->Rename(1, text);
    QCOMPARE(Captions(*collection), (QStringList{"Grass", caption}));
    QCOMPARE(collection->Objects(1).fColor, 2);
    QCOMPARE(collection->IndexOf(caption), 1);
}

void TestCollection::move_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");
    // The target is the row the item has after the move, counted with the item already taken out:
    // B leaves A C D E and goes in at 3, giving A C D B E.
    QTest::newRow("forwards") << 1 << 3 << "ACDBE";
    QTest::newRow("backwards") << 3 << 1 << "ADBCE";
    // Qt's beginMoveRows refuses a move onto the same place, so this needs to be handled as no
    // move at all.
    QTest::newRow("onto itself") << 2 << 2 << "ABCDE";
    QTest::newRow("first to last") << 0 << 4 << "BCDEA";
    QTest::newRow("last to first") << 4 << 0 << "EABCD";
}

void TestCollection::move()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, order);
    auto* collection = Make({"A", "B", "C", "D", "E"}, this);
    collection->Move(from, to);
    QCOMPARE(Captions(*collection).join(QString()), order);
    QCOMPARE(collection->rowCount(), 5);
    QCOMPARE(collection->data(collection->index(to), Qt::DisplayRole).toString(),
             QString(order.at(to)));
}

void TestCollection::deleteAndClear()
{
    auto* collection = Make({"Only"}, this);
    collection->Delete(0);
    QCOMPARE(collection->Count(), 0);
    QCOMPARE(collection->IndexOf(QStringLiteral("only")), -1);
    QSignalSpy reset(collection, &QAbstractItemModel::modelReset);
    collection->Clear();
    QCOMPARE(reset.count(), 0); // clearing an empty collection changes nothing
    collection->AddObject({1, QStringLiteral("x")});
    collection->ClearColorInfo();
    QCOMPARE(collection->Count(), 0);
    QCOMPARE(collection->UniqueItemName(QStringLiteral("x")), QStringLiteral("x"));
}

void TestCollection::indexFollowsEveryChange()
{
    // Loaded captions may repeat ignoring case; the index counts every holder.
    auto* collection = Make({"Red", "RED", "Blue"}, this);
    QCOMPARE(collection->IndexOf(QStringLiteral("red")), 0);
    // "RED" moves up to row 0 and still holds the folded caption, so "red" has to be found and
    // "Red" stays taken. An index that simply dropped the key with the first holder would fail
    // both.
    collection->Delete(0);
    QCOMPARE(collection->IndexOf(QStringLiteral("red")), 0);
    QCOMPARE(collection->UniqueItemName(QStringLiteral("Red")), QStringLiteral("Red1"));
    collection->Rename(0, QStringLiteral("Green"));
    QCOMPARE(collection->IndexOf(QStringLiteral("red")), -1);
    QCOMPARE(collection->UniqueItemName(QStringLiteral("Red")), QStringLiteral("Red"));
    collection->Move(1, 0);
    QCOMPARE(collection->IndexOf(QStringLiteral("GREEN")), 1);
}

void TestCollection::displayText()
{
    QCOMPARE(ItemDisplayText({690687, QString()}), QStringLiteral("#FF890A"));
    QCOMPARE(ItemDisplayText({BookmarkColorValue, QString()}), QString());
    QCOMPARE(ItemDisplayText({5, QStringLiteral("Brick")}), QStringLiteral("Brick"));
    QVERIFY(IsDrawnAsBookmark({-101, QStringLiteral("x")}));
    QVERIFY(!IsDrawnAsBookmark({-99, QStringLiteral("x")}));
}

void TestCollection::hashCountsMatchAPlainCount_data()
{
    QTest::addColumn<std::vector<quint64>>("keys");
    // The table places a key by the high bits of key x 0x9E3779B97F4A7C15:
    // keys made to give 0, 1, 2 ... there share the first home and probe on
    // from it; those that give the top values share the last and wrap round.
    constexpr quint64 Spread = 0x9E3779B97F4A7C15ull;
    quint64 inverse = Spread; // Newton's steps to the inverse modulo 2^64
    // For an odd x, x times x is 1 modulo 8, so the start value has three right bits and each step
    // doubles them: 3, 6, 12, 24, 48, 96. Five steps cover all 64 bits and the sixth changes
    // nothing. The unsigned overflow is the modulo 2^64 that the method needs.
    for (int step = 0; step < 6; ++step)
        inverse *= 2 - Spread * inverse;
    std::vector<quint64> oneHome;
    std::vector<quint64> wrapping;
    for (quint64 i = 0; i < 11; ++i) {
        // Times Spread this gives i again, whose high bits are all zero. The first key is 0, so
        // zero is tested as a key like the rest.
        oneHome.push_back(i * inverse);
        // Times Spread this gives the top value less i, with all high bits set, so the runs start
        // at the last slot.
        wrapping.push_back((~quint64(0) - i) * inverse);
    }
    std::vector<quint64> many;
    std::mt19937_64 random(45);
    for (int i = 0; i < 5000; ++i)
        many.push_back(random() % 1500); // repeats, and growth past 16 slots
    QTest::newRow("one home") << oneHome;
    QTest::newRow("runs that wrap past the end") << wrapping;
    QTest::newRow("thousands, repeated") << many;
    // Counted past what a slot holds, as the empty caption of many unnamed
    // colours is, beside keys that probe past it.
    std::vector<quint64> crowded(600, oneHome[0]);
    // Key 0 now counts 600, the ten others follow, and the next line lifts oneHome[1] to 301; with
    // more than 100 keys this row is checked every 97th removal.
    crowded.insert(crowded.end(), oneHome.begin() + 1, oneHome.end());
    crowded.insert(crowded.end(), 300, oneHome[1]);
    QTest::newRow("hundreds of one key") << crowded;
}

// Every key added and removed again in several orders: a removal that left a
// hole in a probe run would lose the keys after it.
void TestCollection::hashCountsMatchAPlainCount()
{
    QFETCH(std::vector<quint64>, keys);
    std::mt19937_64 random(7);
    // The generator runs on between rounds, so each round removes in another order from a table
    // filled anew.
    for (int round = 0; round < 4; ++round) {
        THashCounts counts;
        std::map<quint64, int> expected;
        for (const quint64 key : keys) {
            counts.Add(key);
            ++expected[key];
        }
        std::vector<quint64> removals = keys;
        removals.push_back(0x5555555555555555ull); // never added
        std::shuffle(removals.begin(), removals.end(), random);
        // The thousands are looked at every 97th removal, the small rows after each.
        const std::size_t every = keys.size() > 100 ? 97 : 1;
        for (std::size_t r = 0; r < removals.size(); ++r) {
            const quint64 key = removals[r];
            counts.Remove(key);
            // The map forgets a key when its count reaches zero, so its size is the number of
            // distinct keys, which is what Size() has to report.
            if (auto it = expected.find(key); it != expected.end() && --it->second == 0)
                expected.erase(it);
            if (r % every != 0)
                continue;
            for (const quint64 other : keys) {
                const auto it = expected.find(other);
                QCOMPARE(counts.Count(other), it == expected.end() ? 0 : it->second);
            }
            QCOMPARE(counts.Size(), qsizetype(expected.size()));
        }
        QCOMPARE(counts.Size(), 0);
    }
}

// The models work without a screen, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestCollection)
// The collection keeps every caption and stored key in one text of its own,
// dropping what removed and replaced items held once it is half the text:
// random edits of every kind, against a plain list of the same items.
void TestCollection::keptTextFollowsEveryEdit()
{
    std::mt19937 random(45);
    int made = 0;
    const auto item = [&] {
        // The running number is both the colour and part of the caption, so a mix-up of two items
        // shows. Empty wins where both rules fit, as for 77; 35 gets the emoji caption and a
        // stored key.
        const int n = made++;
        const QString caption = n % 11 == 0  ? QString()
                                : n % 7 == 0 ? QStringLiteral("\U0001F3A8 %1 ärger").arg(n)
                                             : QStringLiteral("Colour %1").arg(n);
        // A few keys as the file held them, in bytes that are not UTF-8.
        return TColorInfo(n, caption, n % 5 == 0 ? QStringLiteral("\\xff%1").arg(n) : QString());
    };
    TColorCollection collection;
    std::vector<TColorInfo> expected;
    const auto check = [&] {
        QCOMPARE(collection.Count(), int(expected.size()));
        for (int i = 0; i < collection.Count(); ++i) {
            const TColorInfo& want = expected[std::size_t(i)];
            const TColorInfo got = collection.Objects(i);
            QCOMPARE(got.fColor, want.fColor);
            QCOMPARE(got.fCaption, want.fCaption);
            QCOMPARE(got.StoredKey(), want.StoredKey());
            // Not compared with i: many items share the empty caption, and the lookup can give
            // just one of their rows.
            QCOMPARE(collection.IndexOf(want.fCaption) >= 0, true);
        }
    };
    for (int round = 0; round < 300; ++round) {
        const int count = collection.Count();
        // An existing row, or 0 in an empty collection, which also avoids a division by zero.
        // Insertions therefore go before a row and reach the end only when there is none.
        const int at = count > 0 ? int(random() % std::uint32_t(count)) : 0;
        switch (random() % 6) {
        case 0: {
            std::vector<TColorInfo> run;
            for (int i = int(random() % 400); i > 0; --i)
                run.push_back(item());
            // The plain list is filled first, because the call below moves the run away. A run of
            // no items is possible and must do nothing.
            expected.insert(expected.begin() + at, run.begin(), run.end());
            collection.InsertObjects(at, std::move(run));
            break;
        }
        case 1: {
            const TColorInfo one = item();
            expected.insert(expected.begin() + at, one);
            collection.InsertObject(at, one);
            break;
        }
        case 2: {
            const int many = std::min(count - at, int(random() % 300));
            expected.erase(expected.begin() + at, expected.begin() + at + many);
            const std::vector<TColorInfo> taken = collection.TakeObjects(at, many);
            QCOMPARE(int(taken.size()), many);
            break;
        }
        case 3:
            if (count > 0) {
                const TColorInfo one = item();
                expected[std::size_t(at)] = one;
                collection.Replace(at, one);
            }
            break;
        case 4:
            if (count > 0) {
                // Erase, then insert at the target, is the same counting as in Move: the target is
                // the row after the move.
                const int to = int(random() % std::uint32_t(count));
                const TColorInfo moved = expected[std::size_t(at)];
                expected.erase(expected.begin() + at);
                expected.insert(expected.begin() + to, moved);
                collection.Move(at, to);
            }
            break;
        default:
            // Clearing comes up once in about 120 rounds, so the collection has time to grow large
            // in between.
            if (random() % 20 == 0) {
                expected.clear();
                collection.Clear();
            }
            break;
        }
        // A check walks all items, so it runs every tenth round and once more at the end.
        if (round % 10 == 0)
            check();
    }
    check();
}

#include "tst_collection.moc"
