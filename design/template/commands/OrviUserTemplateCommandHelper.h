#pragma once
// The facade through which the template design view and the designer dialogs
// run their changes: each operation is one captioned undo step of the design
// view's history, closed also when a command inside it raises.

#include "OrviCmd.h"

#include "JsonNode.h"
#include "Rect.h"

#include <cstdint>
#include <vector>

class TGxCommandManager;
class TGxCustomDataGrid;
class TOrviChartShapeDefineManager;
class IOrviLayoutSheets;
class TOrviFieldMap;
class TOrviFormGridManager;
class TOrviSheetInfoList;
class TOrviTableMap;
class TOrviTemplateBizFormula;
class TOrviTemplatePrivilegeList;
class TOrviUserTemplate;
class TOrviRowColAxis;

class TOrviUserTemplateCommandHelper : public TOrviCommandManager
{
public:
    using TGetChangedState = std::function<bool()>;

    // Binds the history, the template and the sheets of the form layout, all
    // borrowed; called again whenever the design view rebuilds.
    void Init(TGxCommandManager *ACmdManager, TOrviUserTemplate *ATemplate, IOrviLayoutSheets *ALayoutSheets);
    // Without a chart definition manager the chart steps are skipped.
    void InitChartManager(TOrviChartShapeDefineManager *AChartDefineManager);

    void ExecuteCommand(std::unique_ptr<TGxGridCommand> ACmd, const QString &ACaption) override;
    void ExecuteCompoundCommand(std::unique_ptr<TGxGridCommand> ACmd1, std::unique_ptr<TGxGridCommand> ACmd2,
                                const QString &ACaption) override;
    void SaveBizformula(const TOrviTemplateBizFormula &ANewFormula);
    void SaveClientformula(const plat::JsonPtr &ANewFormulaJo, const plat::JsonPtr &ANewScriptJo);
    void SavePrivilege(const TOrviTemplatePrivilegeList &AChangedPrivilegeList);
    // Changes a dialog made outside the template (cell locks, data
    // interfaces) that run inside the same step, after the template change.
    using TFollowUps = std::vector<std::unique_ptr<TGxGridCommand>>;

    // ATableMap is the new table as the dialog made it, bound by grid names.
    void AddTableMap(TOrviTableMap *ATableMap, TFollowUps AFollowUps = {});
    void AppendTableMap(TOrviTableMap *ASrcTableMap, TOrviTableMap *AChangedTableMap, TFollowUps AFollowUps = {});
    // The template's master table takes the changed state settings.
    void SaveStateTableMap(TOrviTableMap *AChangedTableMap);
    void SaveTemplate(const QString &ACmdName, const TOrviUserTemplate &AChangedTemplate, TOrviAdjustGrid IsAdjustGrid,
                      TFollowUps AFollowUps = {});
    // Nothing is recorded when the user cancels the sheet choice.
    void ImportFile(TGxCustomDataGrid *AGrid, const QString &AFileName);

    // Sheet rows and columns, with every table the change touches adjusted;
    // questions go to the reporter (caption "询问").
    void InsertRow(TGxCustomDataGrid *AGrid, bool IsInsertUp);
    void InsertCol(TGxCustomDataGrid *AGrid, bool IsInsertRight);
    void DelRow(TGxCustomDataGrid *AGrid);
    void DelBottomAllRow(TGxCustomDataGrid *AGrid);
    void DelCol(TGxCustomDataGrid *AGrid);
    void DelRightAllCol(TGxCustomDataGrid *AGrid);
    // The fields bound to the selected cells; nothing is recorded when the
    // selection holds none.
    void DelField(TGxCustomDataGrid *AGrid);

    // The table adjustments around an inserted or deleted row or column, also
    // for the design view's own row and column commands.
    void AdjustTableMapWhenInsertRow(TGxCustomDataGrid *AGrid, std::int32_t AUpInsertRow);
    void AdjustTableMapWhenInsertCol(TGxCustomDataGrid *AGrid, std::int32_t AUpInsertCol);
    void AdjustTableMapWhenDeleRow(TGxCustomDataGrid *AGrid, std::int32_t ADeleRow);
    void AdjustTableMapWhenDeleCol(TGxCustomDataGrid *AGrid, std::int32_t ADeleCol);

    TOrviUpdateTemplateViewCmd::TNotifyEvent OnUpdateView;
    TOrviUpdateTemplateViewCmd::TSetIsChanged OnSetIsChanged;
    TGetChangedState OnGetIsChanged;

private:
    enum class TUpdateView { No, Yes };

    // Runs ABody inside one step under ACaption; ABody gets the open step so
    // that it can still decide whether the view is refreshed.
    void RunStep(const QString &ACaption, TUpdateView AUpdateView,
                 const std::function<void(TOrviUpdateTemplateViewCmd &)> &ABody);
    std::unique_ptr<TOrviUpdateTemplateViewCmd> CreateStep(const QString &ACaption, TUpdateView AUpdateView) const;
    void Execute(std::unique_ptr<TGxGridCommand> ACmd) const;
    void RunFollowUps(TFollowUps AFollowUps) const;
    const TOrviSheetInfoList *SheetInfoList() const;
    const TOrviFormGridManager *GridList() const;

    // The row and column twins share one routine each, told the axis.
    void InsertLine(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, bool IsAfter);
    void ExtendTablesToLine(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, std::int32_t ALine);
    void ExtendTableToLine(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, TOrviTableMap &ATable,
                           std::int32_t ALine, std::int32_t ASrcLine);
    void AdjustWhenInsertLine(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, std::int32_t ALine);
    void AdjustWhenDeleLine(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, std::int32_t ALine);
    void AdjustSingleTableWhenDele(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, TOrviTableMap &ATable,
                                   std::int32_t ALine);
    void AdjustFilledTableWhenDele(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, TOrviTableMap &ATable,
                                   std::int32_t ALine);
    bool DeleCrossTitleField(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, TOrviTableMap &ATable,
                             std::int32_t ALine);
    void DelLines(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, const QString &ACaption);
    bool LineTouchesTable(const TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, std::int32_t ALine) const;
    void ShiftFields(const TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, TOrviTableMap &ATable,
                     std::int32_t ALine, int ADelta);
    void MoveField(const TOrviRowColAxis &AAxis, TOrviTableMap &ATable, TOrviFieldMap &AField, int ADelta);
    void SetTableRange(TOrviTableMap &ATable, const plat::TRect &ARange);
    void DeleteField(TOrviTableMap &ATable, TOrviFieldMap &AField);
    void DeleteTable(TOrviTableMap &ATable);

    bool FCanDelRowCol = false;
    bool FHasDelField = false;
    TGxCommandManager *FCmdManager = nullptr;
    TOrviUserTemplate *FTemplate = nullptr;
    IOrviLayoutSheets *FLayoutSheets = nullptr;
    TOrviChartShapeDefineManager *FChartDefineManager = nullptr;
};
