#include "OrviVertBizObjectColMap.h"

#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "IniFile.h"
#include "OrviBizField.h"
#include "OrviDevHabit.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QFile>

#include <algorithm>
#include <deque>
#include <set>

namespace {

// Reads the sections in file order and places the columns: each named item
// goes to the column of the place item (the first item not yet placed), and
// an empty-column block moves the place item behind the unmapped columns it
// takes. Column handles follow every move, so positions are read afresh.
class TOrviGridColUserHabitLoader
{
public:
    TOrviGridColUserHabitLoader(TOrviVertBizObjectColMap &AColMap, bool AAllowMove)
        : FColMap(AColMap), FGrid(*AColMap.FormDataGrid()), FAllowMove(AAllowMove),
          FPlace(AColMap.Count() > 0 ? &AColMap.Items(0) : nullptr)
    {
        CollectEmptyCols();
    }

    void Execute(const plat::TIniFile &AIni)
    {
        for (const QString &section : AIni.ReadSections()) {
            const QString name = AIni.ReadString(section, QStringLiteral("name"), {});
            if (name == QLatin1String("_user_empty_col"))
                PlaceEmptyCols(AIni.ReadInteger(section, QStringLiteral("count"), 0));
            else if (TOrviBizColGridMapItem *item = FColMap.FindColMapByFieldName(name))
                PlaceItem(*item, AIni, section);
        }
    }

private:
    void CollectEmptyCols()
    {
        if (FColMap.Count() == 0)
            return;
        std::int32_t first = FColMap.Items(0).GetSrcPos(), last = first;
        for (const auto &item : FColMap) {
            first = std::min(first, item->GetSrcPos());
            last = std::max(last, item->GetSrcPos());
        }
        for (std::int32_t col = first + 1; col < last; ++col)
            if (!FColMap.IsInGridMap(col))
                FEmptyColList.push_back(&FGrid.Columns(col));
    }

    void PlaceItem(TOrviBizColGridMapItem &AItem, const plat::TIniFile &AIni, const QString &ASection)
    {
        if (FAllowMove) {
            FMovedList.insert(&AItem);
            if (&AItem == FPlace)
                FPlace = NextUnplaced();
            else if (FPlace)
                FGrid.MoveCol(AItem.GetSrcPos(), FPlace->GetSrcPos());
        }
        AItem.UpdateVisible(AIni.ReadBool(ASection, QStringLiteral("visible"), AItem.GetVisible()));
        AItem.SetWidth(AIni.ReadInteger(ASection, QStringLiteral("width"), AItem.GetWidth()));
    }

    void PlaceEmptyCols(int ACount)
    {
        if (!FAllowMove)
            return;
        for (; ACount > 0 && !FEmptyColList.empty(); --ACount) {
            TGxDataGridColumn *column = FEmptyColList.front();
            FEmptyColList.pop_front();
            if (FPlace)
                FGrid.MoveCol(FPlace->GetSrcPos(), column->ColIndex());
        }
    }

    // The item after the place item in map order that is not yet placed.
    TOrviBizColGridMapItem *NextUnplaced() const
    {
        bool after = false;
        for (const auto &item : FColMap) {
            if (item.get() == FPlace)
                after = true;
            else if (after && !FMovedList.contains(item.get()))
                return item.get();
        }
        return nullptr;
    }

    TOrviVertBizObjectColMap &FColMap;
    TGxCustomDataGrid &FGrid;
    bool FAllowMove;
    TOrviBizColGridMapItem *FPlace;
    std::set<const TOrviBizColGridMapItem *> FMovedList;
    std::deque<TGxDataGridColumn *> FEmptyColList;
};

} // namespace

void TOrviVertBizObjectColMap::SaveColUserHabitToFile(const QString &AFileName)
{
    if (FormDataGrid() && FormDataGrid()->FixedRowCount() <= 1)
        WriteColUserHabit(AFileName);
}

void TOrviVertBizObjectColMap::LoadColUserHabitFromFile(const QString &AFileName)
{
    if (!FormDataGrid() || !QFile::exists(AFileName) || !TOrviDevHabit::GetAllowLoadFormListHabit() || Count() <= 1)
        return;
    const plat::TIniFile ini(AFileName);
    TOrviGridColUserHabitLoader loader(*this, static_cast<TOrviVertExBizTable &>(OwnerSet()).CheckAllowMoveCol());
    FormDataGrid()->BeginUpdate();
    try {
        loader.Execute(ini);
    } catch (...) {
        FormDataGrid()->EndUpdate();
        throw;
    }
    FormDataGrid()->EndUpdate();
    SortByGridPos();
}
