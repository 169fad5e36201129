#pragma once
// "数据源设置": the editor of a join-on data source of the current format,
// always embedded borderless in a host's panel (Build). The upper grid
// shows the table joins from left to right with the joins between them;
// the lower grid the conditions of the selected table join, each pairing a
// field of a table on its left with a field of its own.
//
// The editor edits the host's definition in place and owns none of it:
// the definition, the loader and the own template are the host's. Layout
// of the upper grid: column 0 fixed, column 1 empty, table join i in column
// 2 + 2i (rows 2 to 4 merged, a drop-down of its template's tables in row
// 2), the join between table joins i - 1 and i in column 2i + 1 (a
// drop-down of join types in row 3). Main thread only.

#include "GxSet.h"
#include "OrviBizClassDlg.h"
#include "OrviJoinOnDataSrcDefine.h"

#include <QtGui/QImage>

#include <cstdint>
#include <functional>
#include <memory>

class QPoint;
class QToolButton;
class TGxCell;
class TOrviTemplateTableLoader;
class TVornDataGrid;
template <class T>
class TOrviGridRowController;
namespace plat {
enum class TDragState;
}

enum TOrviDataSrcOperation : std::uint8_t { dsoAdd, dsoMove, dsoChanged, dsoDele };
// Fired with the template and table of the table join concerned.
using TOrviOnDataSrcChanged =
    std::function<void(IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass, TOrviDataSrcOperation AOperation)>;
using TOrviJoinTypeSet = TGxSet<TOrviJoinType>;

struct TOrviJoinTypeRec
{
    const char16_t *Caption;
    TOrviJoinType JoinType;
};
inline constexpr TOrviJoinTypeRec OrviJoinTypeRecs[] = {
    {u"交集", ljtInner}, {u"左关联", ljtLeft}, {u"右关联", ljtRight}, {u"全关联", ljtFull}};
QString JoinTypeCaption(TOrviJoinType AJoinType);
// Ignores case; an unknown caption raises "无法识别\"<caption>\"的JoinType类型.".
TOrviJoinType JoinTypeOfCaption(const QString &ACaption);

// Whether Init gives a definition without the own template a table join of it.
enum class TOrviLocalTemplateJoin { AsGiven, AutoAdd };

class TJoinOnDataSrcDefineView : public TOrviBizClassDlg
{
    Q_OBJECT
public:
    explicit TJoinOnDataSrcDefineView(QWidget *AOwner = nullptr);
    ~TJoinOnDataSrcDefineView() override;

    // Converts and repairs the definition (FixedToNewVersion), then makes
    // the editor inside AOwner, which owns it. Raises what the conversion
    // raises, or "加载数据源视图时出错:<reason>". ALocalTemplate may be null.
    static TJoinOnDataSrcDefineView *Build(QWidget &AOwner, IOrviBizTemplate *ALocalTemplate,
                                           TOrviJoinOnDataSrcDefine &AJoinOnDataSrcDefine,
                                           TOrviTemplateTableLoader &ALoader, TOrviJoinTypeSet AJoinTypeRestriction);
    // Version 2 and lower through the conversion wizard, then every version
    // through the repair; raises "旧格式数据源转换到新格式时失败!" or
    // "加载数据源对象时失败！" when the designer cancels.
    static void FixedToNewVersion(IOrviBizTemplate *ALocalTemplate, TOrviJoinOnDataSrcDefine &AJoinOnDataSrcDefine,
                                  TOrviTemplateTableLoader &ALoader);

    // The loader is borrowed.
    void InitBizClassLoader(TOrviTemplateTableLoader *ALoader);
    // Edits ADefine (version 3, else "数据版本过低，请联系开发人员检查！"),
    // loading what is not loaded.
    void Init(IOrviBizTemplate *ALocalTemplate, TOrviJoinOnDataSrcDefine &AJoinOnDataSrcDefine,
              TOrviLocalTemplateJoin ALocalTemplateJoin);
    // Init for a definition the host reloaded; never adds the own template.
    void UpdateDataSrcDefine(TOrviJoinOnDataSrcDefine &AJoinOnDataSrcDefine);
    // The edited definition takes clones of ANewJoinOnDataSrc's table joins.
    void ResetJoinOnDataSrcDefine(const TOrviJoinOnDataSrcDefine &ANewJoinOnDataSrc);
    bool TableJoinAreAllLoaded() const;
    // Validates the definition, warning of the first fault and selecting
    // its place; true clears the changed flag. Writes nothing.
    bool Save() override;

    // The join types not offered; "全关联" is never offered.
    TOrviJoinTypeSet JoinTypeRestriction() const { return FJoinTypeRestriction; }
    void SetJoinTypeRestriction(TOrviJoinTypeSet AValue);
    TOrviOnDataSrcChanged OnDataSrcChanged;

    // The tool bars' commands.
    void AddDataSrc();
    void InsertDataSrc();
    void DeleteDataSrc();
    void AddOnList();
    // The condition grid's ellipsis buttons (columns 1 and 4).
    void JoinOnTableButtonClick(int ACol, int ARow);

    // A table or join column of the upper grid becomes the current one.
    void SelectTableJoinCol(int ACol);
    TOrviTableJoin *SelectedTableJoin() const { return FSelectedTableJoin; }
    // Raises EOrviException for a table join without column.
    int GetTableJoinCol(const TOrviTableJoin *ATableJoin) const;
    TVornDataGrid &DataSrcGrid() const { return *gridDataSrc; }
    TVornDataGrid &JoinOnGrid() const { return *gridJoinOn; }

private:
    void CreateControls();
    void CreateDataSrcPanel(QWidget &AParent);
    void CreateOnListPanel(QWidget &AParent);
    void LoadPictures();
    void WireDataSrcGrid();
    void WireJoinOnGrid();

    void LoadTableJoins();
    void RebuildGrid();
    void BuildTableColumn(int AIndex);
    void BuildJoinColumn(int AIndex);
    void UpdatePictures();
    void SelectTableJoin(int ACol);
    void SelectDefaultColumn();
    bool IsTableCol(int ACol) const;
    bool IsJoinCol(int ACol) const;
    TOrviTableJoin *ColTableJoin(int ACol) const;
    QStringList TableItems(const TOrviTableJoin &ATableJoin) const;
    QStringList JoinTypeItems() const;

    bool ChooseTable(QToolButton &AButton, IOrviBizTemplate *&ATemplate, IOrviBizClass *&ABizClass, QString &APath);
    void AddChosenTable(QToolButton &AButton, const std::function<int()> &AInsertAt);
    void DataSrcCellChanged(int ACol, int ARow);
    void SwitchTableClass(int ACol);
    void RemoveJoinOns(TOrviTableJoin &ATableJoin, const std::function<bool(const TOrviJoinOn &)> &AWhere);
    bool BelongsTo(const TJoinOnFieldAssociated &ASide, const TOrviTableJoin &ATableJoin) const;

    void DataSrcMouseDown(Qt::MouseButton AButton, int X, int Y);
    bool TableJoinDragOver(const QPoint &ACoord, plat::TDragState AState) const;
    void TableJoinDragDrop(const QPoint &ACoord);
    void MoveTableJoin(int AFrom, int ATo);
    bool IsFixedLocalTableJoin(const TOrviTableJoin *ATableJoin) const;

    void FillJoinOnRow(int ARow, TOrviJoinOn &AJoinOn);
    QString SideCellText(TJoinOnFieldAssociated &ASide);
    void JoinOnFieldChanged(int ACol, int ARow);
    TJoinOnFieldAssociated *CellSide(int ACol, int ARow) const;

    bool ValidateTableJoin(int AIndex);
    void LocateJoinOnError(int AIndex, const TOrviJoinOn &AJoinOn, unsigned AErrorFlags);

    TOrviTableJoin *FSelectedTableJoin = nullptr;
    TOrviJoinOnDataSrcDefine *FOperateDataSrc = nullptr;
    TGxCell *FMovingCell = nullptr;
    TOrviTableJoin *FMoveingTableJoin = nullptr;
    TOrviTemplateTableLoader *FBizClassLoader = nullptr;
    std::unique_ptr<TOrviGridRowController<TOrviJoinOn>> FOnListCtrlor;
    int FTableJoinSelectImageIndex = -1;
    int FTableJoinUnSelectImageIndex = -1;
    TOrviJoinTypeSet FJoinTypeRestriction;

    QToolButton *btnAddDataSrc = nullptr;
    QToolButton *btnInsertDataSrc = nullptr;
    QToolButton *btnDelDataSrc = nullptr;
    TVornDataGrid *gridDataSrc = nullptr;
    QToolButton *btnAddOnList = nullptr;
    QToolButton *btnDeleteOnList = nullptr;
    QToolButton *btnMoveUpOnList = nullptr;
    QToolButton *btnMoveDownOnList = nullptr;
    TVornDataGrid *gridJoinOn = nullptr;
    QImage imgSelectedTableJoinCell;
    QImage imgUnselectTableJoinCell;
};
