/*
 * Keeps sets of comparison keys and consults them in Claim, so Reserve and Avoid count only for
 * the claims made after them.
 */
#include "model/base/UniqueNames.h"

TUniqueNames::TUniqueNames(Qt::CaseSensitivity sensitivity, TNumbered numbered)
    : fSensitivity(sensitivity)
    , fNumbered(std::move(numbered))
{
}

QString TUniqueNames::Key(const QString& name) const
{
    return fSensitivity == Qt::CaseInsensitive ? name.toCaseFolded() : name;
}

void TUniqueNames::Reserve(const QString& name)
{
    fTaken.insert(Key(name));
}

void TUniqueNames::Avoid(const QString& name)
{
    fAvoided.insert(Key(name));
}

QString TUniqueNames::Claim(const QString& wanted)
{
    const QString key = Key(wanted);
    if (!fTaken.contains(key)) {
        fTaken.insert(key);
        return wanted;
    }
    // A new key starts at 0 and is raised to 2. If "grey" is claimed three times with no other
    // names around, the third gets number 3 and 4 is stored.
    int& number = fNextNumber[key];
    number = std::max(number, 2);
    QString candidate = fNumbered(wanted, number++);
    while (fTaken.contains(Key(candidate)) || fAvoided.contains(Key(candidate)))
        candidate = fNumbered(wanted, number++);
    fTaken.insert(Key(candidate));
    return candidate;
}
