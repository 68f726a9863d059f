/*
 * Hands out null-ended slices of one buffer allocated up front, moving a write pointer past each.
 */
#include "model/base/TextBlock.h"

#include <algorithm>

TTextBlock::TTextBlock(qsizetype characters)
    : fBlock(characters, Qt::Uninitialized)
    , fNext(fBlock.data_ptr().data())
    , fLeft(characters)
{
}

QString TTextBlock::Share(QStringView text)
{
    const qsizetype size = text.size();
    // The null counts too: "abc" takes four units of the room.
    Q_ASSERT(size + 1 <= fLeft);
    std::copy_n(text.utf16(), size, fNext);
    fNext[size] = u'\0';
    QString::DataPointer slice = fBlock.data_ptr(); // one more holder of the block
    slice.setBegin(fNext);
    slice.size = size;
    fNext += size + 1;
    fLeft -= size + 1;
    return QString(std::move(slice));
}
