// fuzz-libraries: sheet
//
// Reads the input as a formula text (UTF-8), compiles it with and without
// raising compile errors against a small host of cells and areas, and walks
// what came out: rendering, reference lists, copying and offsetting.

#include "GxArea.h"
#include "GxError.h"
#include "GxFormulaName.h"
#include "GxGridCalcExpress.h"
#include "GxTokenQueue.h"
#include "GxValue.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// One engine compiles each text twice, first with compile errors raised and then without. While
// compiling, it asks the host through callbacks for sheets, cells and areas; the host makes these
// objects on demand and owns them, handing out plain pointers. A compiled queue is then rendered,
// searched for references, copied from one cell's place to another's and shifted, and a changed
// token count aborts. Cells are kept from input to input, while areas are dropped once the queues
// that may point to them are gone.
class TFuzzCell : public TGxValue
{
public:
    TFuzzCell(int ASheet, int ACol, int ARow) : FSheet(ASheet), FCol(ACol), FRow(ARow) {}
    std::int32_t GetClientCol() const override { return FCol; }
    std::int32_t GetClientRow() const override { return FRow; }
    std::int32_t GetSheetIndex() const override { return FSheet; }
    std::int32_t GetGlobalSheetIndex() const override { return FSheet; }

private:
    int FSheet, FCol, FRow;
};

class TFuzzArea : public TGxArea
{
public:
    TFuzzArea(int ASheet, const TGxAreaRecord &ARect) : FSheet(ASheet), FRect(ARect) {}
    std::int32_t GetSheetIndex() const override { return FSheet; }
    std::int32_t GetGlobalSheetIndex() const override { return FSheet; }
    std::int32_t GetClientLeft() const override { return FRect.Left; }
    std::int32_t GetClientTop() const override { return FRect.Top; }
    std::int32_t GetClientRight() const override { return FRect.Right; }
    std::int32_t GetClientBottom() const override { return FRect.Bottom; }
    bool IncludeCoord(const QPoint &) const override { return false; }
    // A negative top marks whole columns and a negative left whole rows, so a rectangle with Left
    // 2 and Top -1 is a full-column area.
    bool IsFullCol() const override { return FRect.Top < 0; }
    bool IsFullRow() const override { return FRect.Left < 0; }

private:
    int FSheet;
    TGxAreaRecord FRect;
};

// Two sheets of 100 by 100 cells; places outside give no object.
struct TFuzzHost
{
    static constexpr int Size = 100;

    TFuzzHost()
    {
        // A name other than these two leaves AIndex as the caller set it.
        Engine.OnGetSheetIndex = [](const QString &AName, std::int32_t &AIndex) {
            if (AName == u"S0" || AName == u"1")
                AIndex = AName == u"1" ? 1 : 0;
        };
        Engine.OnGetSheetName = [](std::int32_t AIndex, QString &AName) { AName = QString::number(AIndex); };
        // The callbacks capture this, so the host must stay at the address where it was built.
        Engine.OnGetRefObject = [this](std::int32_t ASheet, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj) {
            AObj = Cell(ASheet, ACol, ARow);
        };
        Engine.OnGetAreaObject = [this](std::int32_t ASheet, const TGxAreaRecord &ARect, TGxArea *&AObj) {
            // Left and top may be -1, the mark for full rows and columns. A Right of 99 passes;
            // 100 gives null.
            const bool inside = ASheet >= 0 && ASheet < 2 && ARect.Left >= -1 && ARect.Top >= -1
                             && ARect.Right < Size && ARect.Bottom < Size;
            // Every accepted request adds a new area, even for a repeated rectangle. Growing the
            // vector moves only the owning pointers, so areas handed out earlier keep their
            // addresses.
            AObj = inside ? Areas.emplace_back(std::make_unique<TFuzzArea>(ASheet, ARect)).get() : nullptr;
        };
        Engine.Names().Add(QStringLiteral("X"), 0, true);
        Engine.Names().Add(QStringLiteral("X.Y"), 0, true);
    }

    TFuzzCell *Cell(int ASheet, int ACol, int ARow)
    {
        if (ASheet < 0 || ASheet > 1 || ACol < 0 || ACol >= Size || ARow < 0 || ARow >= Size)
            return nullptr;
        // The lookup inserts an empty entry for a new place, which is filled below; later calls
        // for that place return the same object.
        auto &cell = Cells[{ASheet, ACol, ARow}];
        if (!cell)
            cell = std::make_unique<TFuzzCell>(ASheet, ACol, ARow);
        return cell.get();
    }

    TGxGridCalcExpress Engine;
    std::map<std::tuple<int, int, int>, std::unique_ptr<TFuzzCell>> Cells;
    std::vector<std::unique_ptr<TFuzzArea>> Areas;
};

std::size_t TokenCount(TGxTokenQueue AQueue)
{
    std::size_t count = 0;
    for (AQueue.First(); !AQueue.Eof(); AQueue.Next())
        ++count;
    return count;
}

void Exercise(TFuzzHost &AHost, const QString &AText, bool ARaise)
{
    TGxTokenQueue queue;
    // Only compiling is guarded: an exception from any later step escapes and shows up as a
    // failure.
    try {
        AHost.Engine.Compile(AText, queue, 0, ARaise);
    } catch (const EGxError &) {
        return;
    }
    (void)AHost.Engine.BuildFormula(queue);
    std::vector<TGxObject *> refs;
    AHost.Engine.GetRefList(queue, refs);
    TGxTokenQueue copied;
    // Both places lie inside the 100 by 100 sheets, so neither lookup returns null.
    AHost.Engine.CopyTokens(*AHost.Cell(0, 5, 5), *AHost.Cell(1, 0, 9), queue, copied);
    AHost.Engine.OffsetRef(copied, 1, -3, 4);
    bool hasDate = false, hasTime = false;
    AHost.Engine.HasDateTimeFunc(copied, hasDate, hasTime);
    (void)AHost.Engine.BuildFormula(copied);
    // Rewriting replaces references in place: every token is still there.
    if (TokenCount(copied) != TokenCount(queue))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    // The engine is made once: making it (its function tables) costs far more
    // than compiling one text. Areas live only as long as the input's queues.
    static TFuzzHost host;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    Exercise(host, text, true);
    Exercise(host, text, false);
    // The queues are locals of Exercise and are gone by now. Cells can stay, being capped at
    // 20,000, whereas areas would pile up with each input.
    host.Areas.clear();
    return 0;
}
