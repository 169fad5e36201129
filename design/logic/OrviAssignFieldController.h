#pragma once
// Fill grids: one row per field of a target table, giving the source
// expression that fills it, how the value is written and two flags, kept
// in step with a fill list (TOrviCustomFillManager) of the field or
// procedure being edited.
//
// The grid's columns are found by name: "SrcExpress" (its button and a
// double click open the expression editor over the column), "Opertion"
// (a drop-down of the assign types), "FillField" (the target field's
// caption; the field is the object of this cell), "Locked" and "Slient".
// A row's object (its row handle's data) is its fill item: such a row is
// painted 16772846. State fields get no row. Pasting into the grid is
// refused. Grid and list are borrowed. Main thread only.

#include "OrviCustomFillVersionHelper.h"
#include "OrviDataSpecType.h"
#include "OrviFieldMap.h"
#include "OrviGridController.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IOrviBizClass;
class TExpressView;
class TGxCustomDataGrid;
class TOrviListSelectDefine;
class TOrviUserTemplate;

// The "Opertion" items: "填入值", "填入公式", "填入数字格式", "按行[列]匹配".
class TOrviAssignTypeHelper
{
public:
    TOrviAssignTypeHelper() = delete;
    static QStringList GetAssignTypeTitleList();
    // An index outside 1 to 3 is the first item.
    static TOrviAssignType GetAssignType(int AIndex);
    static int GetAssignTypeItemIndex(TOrviAssignType AType);
};

class TOrviAssignFieldController
{
public:
    TOrviAssignFieldController();
    virtual ~TOrviAssignFieldController();
    TOrviAssignFieldController(const TOrviAssignFieldController &) = delete;
    TOrviAssignFieldController &operator=(const TOrviAssignFieldController &) = delete;

    // Finds the columns (a missing one raises the grid helper's error) and
    // takes the grid's cell events; IsHideOpertionCol hides "Opertion".
    void InitGrid(TGxCustomDataGrid &AGrid, bool IsHideOpertionCol);
    // A row per field of the table that is no state field, locked, not
    // silent, "填入值", without item; only the header without a table.
    void UpdateAssignTableMap(const IOrviBizClass *ATableMap);
    // Binds the rows of the list's targets, in list order; an item whose
    // target has no row is dropped.
    void UpdateCustomFillView(TOrviCustomFillManager *ACustomFillManager);
    void ClearFillItemList();
    // Asks "是否要删除选中项?"; the selected rows lose their items.
    virtual void DelSelectRow();
    void MoveUpSelectRow();
    void MoveDownSelectRow();
    // -1 when no row fills the field.
    int FindAssignFieldRow(const TOrviField *AField) const;
    bool HasCustomFillItem(int ARow) const;
    // Whether a row with an item fills "按行[列]匹配".
    bool HasMatchRowColSet() const;
    // While hidden, new items are unlocked.
    void SetHideLockCol(bool AValue);
    // With the field's own fill list empty and a return field in the
    // spec: one item "数据源.<return field>" filling the field's value.
    static void AddDefCustomFillItem(TOrviFieldMap &AField, const TOrviListSelectDefine &ASpecDefine);

    TOrviCustomFillManager *CustomFillManager() const { return FCustomFillManager; }

    std::function<void()> OnChanged;
    std::function<void()> OnAssignTypeChanged;
    // The host's expression editor, or none.
    std::function<TExpressView *()> OnGetExpressionView;

protected:
    // Adds the tables the source expressions may use.
    virtual void AddSourceToExpressView(TExpressView &AView) { (void)AView; }
    // Brings a fill list of an older version up to date.
    virtual void UpdateFillVersion(TOrviCustomFillManager &ACustomFillManager) { (void)ACustomFillManager; }

    void Changed();
    void AssignTypeChanged();
    // Bare field names rewritten against ASource (a list-select spec or a
    // business class), else an unversioned list marked current; either
    // tells OnChanged.
    template <class TSource>
    void UpgradeFillVersion(TOrviCustomFillManager &ACustomFillManager, const TSource *ASource)
    {
        if (TOrviCustomFillVersionHelper::IsFieldNameNameExpression(ACustomFillManager) &&
            TOrviCustomFillVersionHelper::AdjustFillExpression(ACustomFillManager, ASource)) {
            Changed();
        } else if (!ACustomFillManager.HasVersion) {
            ACustomFillManager.UpdateToNewVersion();
            Changed();
        }
    }

private:
    TGxCustomDataGrid &Grid() const { return *FGrid; }
    TOrviField *RowField(int ARow) const;
    TOrviCustomFillItem *RowItem(int ARow) const;
    void SetRowItem(int ARow, TOrviCustomFillItem *AItem);
    int RowAssignIndex(int ARow) const;
    bool IsCellChecked(int ACol, int ARow) const;
    void CellValueChanged(int ACol, int ARow);
    void ExpressionEdited(int ARow);
    TOrviCustomFillItem &EnsureItem(int ARow);
    void RemoveItem(int ARow);
    void EditExpression(int ARow);

    TOrviCustomFillManager *FCustomFillManager = nullptr;
    TGxCustomDataGrid *FGrid = nullptr;
    bool FIsHideOpertionCol = false;
    bool FHideLockCol = false;
    std::unique_ptr<TOrviGridRowController<TOrviCustomFillItem>> FRowAdjuster;
    int FSrcExpressCol = -1;
    int FOpertionCol = -1;
    int FFillFieldCol = -1;
    int FLockedCol = -1;
    int FIsSilentCol = -1;
};

// A cache of list-select specs turned into templates of one master table,
// so that expression editors can offer the specs' fields. Keys are
// "<owner id>_<spec name>"; the templates are the cache's.
class TOrviListSelectTemplateConverter
{
public:
    TOrviListSelectTemplateConverter();
    ~TOrviListSelectTemplateConverter();
    TOrviListSelectTemplateConverter(const TOrviListSelectTemplateConverter &) = delete;
    TOrviListSelectTemplateConverter &operator=(const TOrviListSelectTemplateConverter &) = delete;

    // None for none; a spec converted before gives the same template.
    TOrviUserTemplate *ConvertToTemplate(TOrviListSelectDefine *ASpec);
    void DeleItem(const TOrviListSelectDefine &ASpec);
    void DeleItem(const QString &AOwnerId, const QString &ASpecName);
    void Clear();

private:
    std::vector<std::pair<QString, std::unique_ptr<TOrviUserTemplate>>> FTemplates;
};

// The fill grid of a field bound to a list-select spec: the spec is the
// source, offered to the expression editor as "数据源".
class TOrviTableMapListAssignHelper : public TOrviAssignFieldController
{
public:
    TOrviTableMapListAssignHelper();
    ~TOrviTableMapListAssignHelper() override;

    // Borrowed; its converted template becomes the source.
    void UpdateSrcData(TOrviListSelectDefine *ASrcData);
    // A list-select spec's converted template is dropped.
    void ClearSrcData(TOrviDataSpecType ADataSpecType, const QString &AOwnerId, const QString &ASpecName);

    TOrviUserTemplate *SrcTemplate() const { return FSrcTemplate; }

protected:
    void AddSourceToExpressView(TExpressView &AView) override;
    void UpdateFillVersion(TOrviCustomFillManager &ACustomFillManager) override;

private:
    std::unique_ptr<TOrviListSelectTemplateConverter> FTemplateConverter;
    TOrviListSelectDefine *FSrcData = nullptr;
    TOrviUserTemplate *FSrcTemplate = nullptr;
};
