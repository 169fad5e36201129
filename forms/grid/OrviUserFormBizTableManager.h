#pragma once
// The object sets of a sheet form: one per template table (the template's
// system tables left out), of the kind its fill direction asks for, each set
// up the same way, bound to the form grid events and kept in table order.
// The manager knows the active set, walks sets and grids, binds every set
// into a script engine, and tells whether the whole form lies in one grid.
// The control-based form has a manager of the same name in its own
// namespace; this is the sheet form's. Main thread only.

#include "OrviGridMapedBizObjectSetList.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class IOrviSessionInfo;
class QWidget;
class TGxCustomDataGrid;
class TOrviBizObject;
class TOrviFormCustomTemplateStruct;
class TOrviFormImageCellHelper;
struct TOrviGridCaption;
class TOrviSheetInfoList;
class TOrviStyleGridBuffer;
class TOrviTableMap;
class TOrviUserFormBizObjectSet;
class TOrviUserFormGridMapQuery;

class TOrviUserFormBizTableManager : public TOrviGridMapedBizObjectSetList
{
public:
    using TSetProc = std::function<void(void *ASender, TOrviUserFormBizObjectSet *ASet)>;
    using TGridProc = std::function<void(TGxCustomDataGrid &AGrid)>;

    // Style grid copies are parented to AGridParent (borrowed).
    explicit TOrviUserFormBizTableManager(QWidget *AGridParent);
    ~TOrviUserFormBizTableManager() override;

    // Rebuilds every set for the template over the sheets (all borrowed,
    // the page record copied). A fill direction beyond the four raises
    // "暂时只支持基础数据, 向下明细表，交叉表" and keeps the sets made so far.
    void Init(const TOrviBizPageService &ABizPageService, TOrviFormCustomTemplateStruct *ATemplateStuct,
              TOrviFormImageCellHelper *AImageCellHelper, const TOrviSheetInfoList *AGridList);
    // Takes sheet form sets only.
    void Add(std::unique_ptr<TOrviBizObjectSet> ABizObjSet) override;
    // Frees the sets and the style grid copies; the events forget every
    // observer; no set is active.
    void Clear() override;

    TOrviUserFormBizObjectSet *GetFormObjectSet(int AIndex) const;
    // Raises "数据表[<name>]未找到!".
    TOrviUserFormBizObjectSet *GetFormObjectSet(const QString &ABizClassName) const;
    TOrviUserFormBizObjectSet *FindFormObjectSet(const QString &ABizClassName) const;
    // The last set whose grid area bears the name; none when no set has it.
    TOrviUserFormBizObjectSet *FindBizObjectSetByAreaName(const QString &aAreaName) const;

    TOrviBizObjectSet *GetMainBizObjectSet() const override;
    // The user's column-habit file of a vertical table alone in its grid
    // (named template "_" table caption); false without a session, for
    // other tables and for names that could leave the habit folder.
    bool GetColumnHabitFile(const TOrviUserFormBizObjectSet &ASet, QString &AFileName) const;
    // Record 0 of the master set; none without one.
    TOrviBizObject *GetMainBizObject() const;
    TOrviUserFormBizObjectSet *ActiveBizObjectSet() const { return FActiveBizObjectSet; }
    TGxCustomDataGrid *GetActiveGrid() const;
    bool HasVertTable() const { return FHasVertTable; }
    bool HasHorzTable() const { return FHasHorzTable; }
    TOrviStyleGridBuffer &StyleGridBuffer() const { return *FStyleGridBuffer; }

    void ForAll(void *Sender, const TSetProc &ABizObjectSetProc) const;
    void ForAllGrid(const TGridProc &AGridProc) const;
    // Appends each grid of the sheets with its caption, in sheet order.
    void GetGridCaptions(std::vector<TOrviGridCaption> &ACaptions) const;
    void FinishEdit() const;
    void Resize() const;
    void ActivateView(bool IsAcitve) const;
    // Every grid hides its selection; then each set, last first, selects its
    // starting cell.
    void AutoSelect() const;

    // True when the master fields and the detail tables name no more than
    // one grid; AGrid is then the sheets' grid of that name (none when
    // nothing names a grid).
    bool IsInOneGrid(TGxCustomDataGrid *&AGrid) const;
    bool IsInOneGrid() const;

    // The user's column-habit file of a vertical set, named template name +
    // "_" + the set's caption; empty (and logged) when those server texts
    // could lead out of the habit folder.
    QString ColumnHabitFile(IOrviSessionInfo &ALogin, const TOrviUserFormBizObjectSet &ASet) const;

protected:
    // BuildScriptEngine binds every set but the trigger's by its script
    // object, where it has one.
    TGxComObject *ScriptObjectOf(TOrviBizObjectSet &ASet) const override;

private:
    void BuildBizObjectSets();
    std::unique_ptr<TOrviUserFormBizObjectSet> CreateBizObjectSet(TOrviTableMap &ATableMap);
    void InitBizObjectSet(TOrviUserFormBizObjectSet &ASet, TOrviTableMap &ATableMap);
    void SetActiveBizObjectSet(TOrviUserFormBizObjectSet *ASet);
    void LoadColumnHabits() const;
    bool IsOtherTable(const TOrviTableMap *ATableMap) const;

    bool FHasVertTable = false;
    bool FHasHorzTable = false;
    const TOrviSheetInfoList *FSheetInfoList = nullptr;
    TOrviFormCustomTemplateStruct *FTemplateStruct = nullptr;
    std::unique_ptr<TOrviStyleGridBuffer> FStyleGridBuffer;
    std::unique_ptr<TOrviUserFormGridMapQuery> FUserFormGridMapQuery;
    TOrviUserFormBizObjectSet *FMainBizObjectSet = nullptr;
    TOrviUserFormBizObjectSet *FActiveBizObjectSet = nullptr;
    TOrviFormImageCellHelper *FImageCellHelper = nullptr;
};
