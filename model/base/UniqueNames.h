#pragma once

#include <QHash>
#include <QString>
#include <functional>

// Hands out names that differ from every name reserved or handed out before,
// in one pass over any number of names: each wanted name keeps the next
// number to try, so a thousand copies of one name cost a thousand lookups,
// not half a million. A name is kept as given (shared, not copied) and
// compared with the case sensitivity asked for.
class TUniqueNames {
public:
    // How a name and a number make a candidate, for example "grey (2)".
    using TNumbered = std::function<QString(const QString& wanted, int number)>;

    TUniqueNames(Qt::CaseSensitivity sensitivity, TNumbered numbered);

    // Room for this many names, reserved, avoided and claimed together.
    void Expect(qsizetype names);
    // A name that counts as taken, though nobody asked for it.
    void Reserve(const QString& name);
    // A name no numbered candidate may become, as someone will ask for it later.
    void Avoid(const QString& name);
    // The wanted name when it is free, else the first numbered candidate,
    // from 2 on, that is neither taken nor avoided; either way it is taken
    // from now on.
    QString Claim(const QString& wanted);

private:
    struct TKey {
        QString name;
        size_t hash;
        Qt::CaseSensitivity sensitivity;
        friend bool operator==(const TKey& a, const TKey& b)
        {
            // The same text shared, as a name claimed after it was avoided is.
            if (a.name.constData() == b.name.constData() && a.name.size() == b.name.size())
                return true;
            return a.hash == b.hash && a.name.compare(b.name, a.sensitivity) == 0;
        }
        friend size_t qHash(const TKey& key, size_t seed) { return key.hash ^ seed; }
    };
    struct TState {
        bool taken = false;
        bool avoided = false;
        int next = 2; // the number its next candidate tries
    };
    TKey Key(const QString& name) const;

    Qt::CaseSensitivity fSensitivity;
    TNumbered fNumbered;
    QHash<TKey, TState> fNames;
};
