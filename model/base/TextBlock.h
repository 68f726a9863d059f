#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>

// One block of text that many strings share, each a slice of it ended by a
// null as every QString is. A long run of short strings (a settings file's
// captions, a palette's names) then costs its characters and one header,
// where a block of its own costs each string Qt's header and malloc's steps:
// about 64 bytes for "Colour 123456". The block goes when its last string
// does; a string changed later takes a block of its own, as Qt copies a
// shared text before it writes to it.
class TTextBlock {
public:
    // Room for texts of `characters` in all, and a null after each.
    explicit TTextBlock(qsizetype characters);
    // The text, copied into the block's room.
    QString Share(QStringView text);

private:
    QString fBlock;
    char16_t* fNext = nullptr;
    qsizetype fLeft = 0;
};

// From this many strings on, a run is worth one block.
constexpr std::size_t LongRun = 4096;

// Moves the non-empty strings `text(item)` of a long run of items into one
// block; a shorter run, or one whose strings share one block already (the
// names of a palette read), keeps its strings as they are.
template <typename Items, typename Text> void PackTexts(Items& items, Text text)
{
    if (std::size(items) < LongRun)
        return;
    qsizetype characters = 0;
    const QArrayData* shared = nullptr;
    bool oneBlock = true;
    for (auto& item : items) {
        QString& string = text(item);
        if (string.isEmpty())
            continue;
        characters += string.size() + 1;
        const QArrayData* block = string.data_ptr().d_ptr();
        oneBlock = oneBlock && (!shared || block == shared);
        shared = block;
    }
    if (characters == 0 || oneBlock)
        return;
    TTextBlock block(characters);
    for (auto& item : items)
        if (QString& string = text(item); !string.isEmpty())
            string = block.Share(string);
}
