#pragma once
// The block through which a starting process hands the address of a float
// page to a running browser window: the shared block
// "orvisoft_showfloatPage_Url" of 10,000 bytes, holding the address's byte
// length (signed 32-bit little-endian, two bytes a character) and then its
// UTF-16LE characters; the rest of the block is left as it is. The writer
// keeps its instance, and with it the block, until the hand-over is over.

#include <QtCore/QString>

#include <memory>

namespace plat {
class TSharedMemory;
}

class TOrviShowFloatUrl
{
public:
    static constexpr int BlockSize = 10000;
    // The most characters that fit behind the length.
    static constexpr int MaxLength = (BlockSize - 4) / 2;

    TOrviShowFloatUrl();
    ~TOrviShowFloatUrl();

    // False (nothing written) when the block cannot be made or the address
    // does not fit.
    bool Save(const QString &AUrl);
    // False when no process holds the block or its length is not one that
    // a writer makes.
    static bool Get(QString &AUrl);

    static const QString &BlockName();

private:
    std::unique_ptr<plat::TSharedMemory> FMap;
};
