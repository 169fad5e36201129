/*
 * Maps between paper names, paper codes and millimetre sizes by means of two constant tables.
 * Names are tied to codes by position, while the sizes carry their code in each row. The two
 * tables do not cover the same codes: 38, 48 and 49 have a name but no size, and 69 to 118 have a
 * size but no name. A caller that goes from a name to a size must therefore check both steps.
 */
#include "GxPaperSizes.h"

#include <QtCore/QStringView>

#include <array>
#include <cstdint>

namespace {

// In code order from 1.
constexpr std::array<const char16_t *, 68> PaperIdents = {
    u"Letter", u"Letter Small", u"Tabloid", u"Ledger", u"Legal", u"Statement", u"Executive", u"A3", u"A4",
    u"A4 Small", u"A5", u"B4", u"B5", u"Folio", u"Quarto", u"10x14", u"11x17", u"Note", u"Env9", u"Env10",
    u"Env11", u"Env12", u"Env14", u"Csheet", u"Dsheet", u"Esheet", u"EnvDl", u"EnvC5", u"EnvC3", u"EnvC4",
    u"EnvC6", u"EnvC65", u"EnvB4", u"EnvB5", u"EnvB6", u"EnvItaly", u"EnvMonarch", u"EnvPersonal", u"FanfoldUs",
    u"FanfoldStdGerman", u"FanfoldLglGerman", u"IsoB4", u"JapanesePostcard", u"9x11", u"10x11", u"15x11",
    u"EnvInvite", u"Reserved48", u"Reserved49", u"LetterExtra", u"LegalExtra", u"TabloidExtra", u"A4 Extra",
    u"LetterTransverse", u"A4Transverse", u"LetterExtraTransverse", u"A Plus", u"B Plus", u"Letter Plus",
    u"A4 Plus", u"A5Transverse", u"B5Transverse", u"A3Extra", u"A5Extra", u"B5Extra", u"A2", u"A3Transverse",
    u"A3ExtraTransverse",
};

// Width is the horizontal side, so a rotated paper may be wider than high: code 9 is 210 by 297
// and code 77 is 297 by 210.
struct TPaperMM
{
    // A byte holds the codes up to 118; a row for 256 would not fit.
    std::uint8_t Code;
    std::uint16_t Width;
    std::uint16_t Height;
};

// Inch sizes rounded to whole millimetres; rotated papers swap the sides.
constexpr TPaperMM PaperSizesMM[] = {
    {1, 216, 279}, {2, 216, 279}, {3, 279, 432}, {4, 432, 279}, {5, 216, 356}, {6, 140, 216},
    {7, 184, 267}, {8, 297, 420}, {9, 210, 297}, {10, 210, 297}, {11, 148, 210}, {12, 250, 354},
    {13, 182, 257}, {14, 216, 330}, {15, 215, 275}, {16, 254, 356}, {17, 279, 432}, {18, 216, 279},
    {19, 98, 225}, {20, 105, 241}, {21, 114, 264}, {22, 121, 279}, {23, 127, 292}, {24, 432, 559},
    {25, 559, 864}, {26, 864, 1118}, {27, 110, 220}, {28, 162, 229}, {29, 324, 458}, {30, 229, 324},
    {31, 114, 162}, {32, 114, 229}, {33, 250, 353}, {34, 176, 250}, {35, 176, 125}, {36, 110, 230},
    {37, 98, 191}, {39, 378, 279}, {40, 216, 305}, {41, 216, 330}, {42, 250, 353}, {43, 100, 148},
    {44, 229, 279}, {45, 254, 279}, {46, 381, 279}, {47, 220, 220}, {50, 241, 305}, {51, 241, 381},
    {52, 297, 457}, {53, 235, 322}, {54, 216, 279}, {55, 210, 297}, {56, 241, 305}, {57, 227, 356},
    {58, 305, 487}, {59, 216, 322}, {60, 210, 330}, {61, 148, 210}, {62, 182, 257}, {63, 322, 445},
    {64, 174, 235}, {65, 201, 276}, {66, 420, 594}, {67, 297, 420}, {68, 322, 445}, {69, 200, 148},
    {70, 105, 148}, {71, 240, 332}, {72, 216, 277}, {73, 120, 235}, {74, 90, 205}, {75, 279, 216},
    {76, 420, 297}, {77, 297, 210}, {78, 210, 148}, {79, 364, 257}, {80, 257, 182}, {81, 148, 100},
    {82, 148, 200}, {83, 148, 105}, {84, 332, 240}, {85, 277, 216}, {86, 235, 120}, {87, 205, 90},
    {88, 128, 182}, {89, 182, 128}, {90, 305, 279}, {91, 105, 235}, {92, 235, 105}, {93, 146, 215},
    {94, 97, 151}, {95, 97, 151}, {96, 102, 165}, {97, 102, 176}, {98, 125, 176}, {99, 110, 208},
    {100, 110, 220}, {101, 120, 230}, {102, 160, 230}, {103, 120, 309}, {104, 229, 324}, {105, 324, 458},
    {106, 215, 146}, {107, 151, 97}, {108, 151, 97}, {109, 165, 102}, {110, 176, 102}, {111, 176, 125},
    {112, 208, 110}, {113, 220, 110}, {114, 230, 120}, {115, 230, 160}, {116, 309, 120}, {117, 324, 229},
    {118, 458, 324},
};

} // namespace

// The position found plus one is the code: "a4" matches index 8 and gives 9. The whole name must
// match, spaces included, so "A4" does not stop at "A4 Small".
int IdentToPaperSize(const QString &AIdent)
{
    for (std::size_t i = 0; i < PaperIdents.size(); ++i)
        if (AIdent.compare(QStringView(PaperIdents[i]), Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return GxCustomPaperSize;
}

QString PaperSizeToIdent(int ACode)
{
    // The range is tested on the signed value; after the cast a code of 0 or less would become a
    // huge index.
    if (ACode < 1 || ACode > int(PaperIdents.size()))
        return {};
    return QString::fromUtf16(PaperIdents[std::size_t(ACode) - 1]);
}

bool PaperSizeToMM(int APaperSize, int &AWidthMM, int &AHeightMM)
{
    // Searched by code because the gaps in the table rule out indexing. Code is widened to int for
    // the comparison, so 265 does not wrap round to 9.
    for (const TPaperMM &paper : PaperSizesMM)
        if (paper.Code == APaperSize) {
            AWidthMM = paper.Width;
            AHeightMM = paper.Height;
            return true;
        }
    return false;
}
