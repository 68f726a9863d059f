/*
 * Keeps one hash table in which each name carries its taken and avoided flags and the next number
 * to try. Reserve and Avoid set the flags and Claim reads them, so names to keep clear of must be
 * entered before the Claim that could produce them.
 */
#include "model/base/UniqueNames.h"

#include "model/base/FileText.h"

TUniqueNames::TUniqueNames(Qt::CaseSensitivity sensitivity, TNumbered numbered)
    : fSensitivity(sensitivity)
    , fNumbered(std::move(numbered))
{
}

TUniqueNames::TKey TUniqueNames::Key(const QString& name) const
{
    return {name, fSensitivity == Qt::CaseInsensitive ? CaseFoldedHash(name) : qHash(name),
            fSensitivity};
}

void TUniqueNames::Expect(qsizetype names)
{
    fNames.reserve(names);
}

void TUniqueNames::Reserve(const QString& name)
{
    fNames[Key(name)].taken = true;
}

void TUniqueNames::Avoid(const QString& name)
{
    fNames[Key(name)].avoided = true;
}

QString TUniqueNames::Claim(const QString& wanted)
{
    const TKey key = Key(wanted);
    TState& state = fNames[key];
    // Avoided does not matter here: an avoided name can still be claimed as itself.
    if (!state.taken) {
        state.taken = true;
        return wanted;
    }
    int number = state.next;
    const auto free = [this](const QString& candidate) {
        const auto it = fNames.constFind(Key(candidate));
        return it == fNames.cend() || (!it->taken && !it->avoided);
    };
    QString candidate = fNumbered(wanted, number++);
    while (!free(candidate))
        candidate = fNumbered(wanted, number++);
    // Looked up again: the table may have grown since.
    fNames[key].next = number;
    fNames[Key(candidate)].taken = true;
    return candidate;
}
