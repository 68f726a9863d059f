#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

// Hands out names that differ from every name reserved or handed out before,
// in one pass over any number of names: each wanted name keeps the next
// number to try, so a thousand copies of one name cost a thousand lookups,
// not half a million.
class TUniqueNames {
public:
    // How a name and a number make a candidate, for example "grey (2)".
    using TNumbered = std::function<QString(const QString& wanted, int number)>;

    TUniqueNames(Qt::CaseSensitivity sensitivity, TNumbered numbered);

    // A name that counts as taken, though nobody asked for it.
    void Reserve(const QString& name);
    // A name no numbered candidate may become, as someone will ask for it later.
    void Avoid(const QString& name);
    // The wanted name when it is free, else the first numbered candidate,
    // from 2 on, that is neither taken nor avoided; either way it is taken
    // from now on.
    QString Claim(const QString& wanted);

private:
    QString Key(const QString& name) const;

    Qt::CaseSensitivity fSensitivity;
    TNumbered fNumbered;
    QSet<QString> fTaken;
    QSet<QString> fAvoided;
    QHash<QString, int> fNextNumber;
};
