#pragma once
// "数据项定义": the editor of one data table of a user template, embedded
// by its owner (the table maps manager, the table creation wizard) without
// a border. It never edits the table in place: UpdateTableMap copies the
// owner's table into a working copy bound to the template's grids, every
// edit goes into the copy, and SaveTableMapDefine writes it back when the
// owner asks (after CheckValidate held). What a commit changes outside the
// table (cell locks, data interfaces following new captions) goes to the
// owner as one undoable command (OnSaveChange), or is applied at once
// when no owner takes it.
//
// Field grid: row 0 is the header; rows 1..n each show one data field of
// the copy, in table order, and carry it as the row's data. State fields
// stay untouched in the copy. Main thread only.

#include "OrviFieldSetView.h"
#include "Rect.h"

#include <QtCore/QHash>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTabWidget;
class QToolBar;
class QToolButton;
class TFieldPositionConfigView;
class TOrviFieldMap;
class TOrviTableMapSaveCmd;
class TTableMapFieldPages;
class TVornDataGrid;

class TTableMapView : public TOrviFieldSetView
{
    Q_OBJECT
public:
    using TOrviTableMapEvent = std::function<void(TOrviTableMap &ATableMap)>;
    using TOrviCheckTableCaptionEvent = std::function<bool(TOrviTableMap &ATableMap, const QString &ANewTableCaption)>;
    using TOrviTableMapSaveEvent = std::function<void(std::unique_ptr<TOrviTableMapSaveCmd> AChange)>;

    explicit TTableMapView(QWidget *AOwner = nullptr);
    ~TTableMapView() override;

    // Replaces the working copy by a copy of the table, bound to the grids.
    void UpdateTableMap(TOrviTableMap *ATableMapDefine) override;
    // The checks in their order; the first that fails shows its hint and
    // answers false.
    bool CheckValidate();
    // Writes the working copy back into the table given last.
    void SaveTableMapDefine();

    TOrviTableMap *OperateTableMap() const { return FOperateTableMap.get(); }

    // After each edit of the table caption.
    TOrviTableMapEvent OnTableCaptionChange;
    // Offered to owners; no check of this view consults it.
    TOrviCheckTableCaptionEvent OnCheckTableCaption;
    // Takes each commit's change outside the table; without a handler the
    // view runs it at once.
    TOrviTableMapSaveEvent OnSaveChange;

protected:
    void DataSpecSelected(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption) override;
    void DataSpecModified(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption) override;
    void RefreshSpecCaption(TOrviFieldMap &AField) override;

private:
    // The field pages work on the editor's copy and grid.
    friend class TTableMapFieldPages;

    // A row of the property page: a check box has no label.
    struct TPropRow
    {
        QLabel *Label;
        QWidget *Control;
    };

    // Construction.
    void CreateToolBar();
    void CreateFieldGrid();
    void CreatePropertyPage();
    void ConnectPropertyPage();
    void FindTableColumns();

    // Showing the copy.
    void LayoutPropertyPage();
    void StackPropertyRows(const std::vector<TPropRow> &ARows);
    std::vector<TPropRow> FilledTableRows() const;
    void LayoutGridColumns();
    void ShowTableProperties();
    void ShowRangeCombos();
    void FillRangeCombos();
    void FillFormCodeCombo();
    void FillFieldGrid();
    void WriteFieldRow(int ARow, TOrviFieldMap &AField);
    void WriteRegulateCell(int ARow, TOrviFieldMap &AField);
    void WritePositionCell(int ARow, TOrviFieldMap &AField);
    void WriteCrossPositionCells(int ARow, TOrviFieldMap &AField);
    // The field pages of the row's field.
    void RefreshFieldPages(int ARow);
    TOrviFieldMap *RowField(int ARow) const;
    int RowOf(const TOrviFieldMap *AField) const;
    QStringList GridCaptions() const;
    TGxCustomDataGrid *TableGrid() const;

    // Table property edits.
    void TableCaptionEdited(const QString &AText);
    void GridChosen(int AIndex);
    // A start or end row (a number) or column (a reference) typed or picked;
    // a text that names none puts back the current value.
    void RangeEdited(QComboBox &ACombo, int plat::TRect::*ASide);
    QString RangeSideText(int AValue, bool IsRow) const;
    void FormCodeChosen(int AIndex);
    // The range normalised; a cross table's fields follow its corner.
    void UpdateRange(const QRect &ARange, bool IsForce);
    void RangeUpdated();

    // Field grid edits.
    void FieldCellChanged(int ACol, int ARow);
    void EditFieldCell(int ACol, int ARow, TOrviFieldMap &AField);
    void CaptionEdited(int ARow, TOrviFieldMap &AField);
    void TypeChosen(int ARow, TOrviFieldMap &AField);
    void MustFillEdited(int ARow, TOrviFieldMap &AField, bool IsReadOnly);
    void PositionEdited(int ACol, int ARow, TOrviFieldMap &AField);
    void CrossPositionEdited(int ACol, int ARow, TOrviFieldMap &AField);
    void FieldGridChosen(int ARow, TOrviFieldMap &AField);
    void CurrentFieldChanged(int ARow);
    void SelectFieldArea(const TOrviFieldMap &AField) const;
    void FieldComboItems(int ACol, int ARow, QStringList &AItems) const;
    void NameKeyPress(QChar &AKey) const;

    // Toolbar actions.
    void AddField();
    void AddCrossTitle(bool IsRow);
    void AppendFieldRow(std::unique_ptr<TOrviFieldMap> AField);
    void DeleteFields();
    void MoveField(bool IsUp);
    void SwapFieldRows(int ARow1, int ARow2);
    void ShowFieldPositionConfig();
    void FieldWidthSet(TOrviFieldMap &AField, int AWidth);
    void FieldVisibleSet(TOrviFieldMap &AField, bool AVisible);
    void FieldMoved(TOrviFieldMap &ASrcField, TOrviFieldMap &AMoveTo);

    // Commit and checks.
    void StoreTableProperties();
    void BuildCellLocks(TOrviTableMapSaveCmd &AChange) const;
    void AddFieldLocks(TOrviTableMapSaveCmd &AChange, const TOrviTableMap &ATable, bool ALocked) const;
    void AdjustFieldBindArea();
    void BuildCaptionSync(TOrviTableMapSaveCmd &AChange) const;
    void DropEmptyRules();
    bool CheckTableName();
    bool FailTableName(const QString &AHint);
    bool CheckFieldCaptions();
    bool CheckFieldCaption(int ARow, const TOrviFieldMap &AField, QHash<QString, int> &ARows);
    bool IsDetailTableCaption(const QString &ACaption) const;
    bool CheckCrossPlaces(int ARow, const TOrviFieldMap &AField);
    bool CheckPositions();
    bool IsSysTable() const;
    bool IsCaptionEditEnabled() const;

    // Runs a control's handler unless the update bracket is open, showing
    // what it raises.
    void Guarded(const std::function<void()> &AHandler);

    TOrviTableMap *FSrcTableMap = nullptr;
    std::unique_ptr<TOrviTableMap> FOperateTableMap;
    std::unique_ptr<TFieldPositionConfigView> FFieldPositionConfigView;
    std::unique_ptr<TTableMapFieldPages> FFieldPages;

    int FPositionTitleCol = -1;
    int FIsFilledCol = -1;
    int FDefValueCol = -1;
    int FIsPrimaryKeyCol = -1;
    int FReadOnlyCol = -1;
    int FIsTempCol = -1;
    int FMergeSameValueCol = -1;
    int FExCellTypeCol = -1;

    QToolBar *tbrFields = nullptr;
    QToolButton *btnAddField = nullptr;
    QToolButton *btnAddTitleRow = nullptr;
    QToolButton *btnAddTitleCol = nullptr;
    QToolButton *btnDelField = nullptr;
    QToolButton *btnMoveUp = nullptr;
    QToolButton *btnMoveDown = nullptr;
    QToolButton *btnFieldPosition = nullptr;
    TVornDataGrid *gridTableDesign = nullptr;
    QTabWidget *pgcTable = nullptr;
    QWidget *tsTableProp = nullptr;
    QLabel *lblTableType = nullptr;
    QFrame *bvlTableType = nullptr;
    QLabel *lblTableCaption = nullptr;
    QLineEdit *edtTableCaption = nullptr;
    QLabel *lblFormCodeField = nullptr;
    QComboBox *cbbFormCodeField = nullptr;
    QLabel *lblGrid = nullptr;
    QComboBox *cbbGrid = nullptr;
    QLabel *lblStartRow = nullptr;
    QComboBox *cbbStartRow = nullptr;
    QLabel *lblEndRow = nullptr;
    QComboBox *cbbEndRow = nullptr;
    QLabel *lblStartCol = nullptr;
    QComboBox *cbbStartCol = nullptr;
    QLabel *lblEndCol = nullptr;
    QComboBox *cbbEndCol = nullptr;
    QCheckBox *chkAllowExtend = nullptr;
    QCheckBox *chkAllowHoriExtend = nullptr;
    QLabel *lblAppViewStyle = nullptr;
    QComboBox *cbbAppViewStyle = nullptr;
    QCheckBox *chkShowAppAddBtn = nullptr;
    QCheckBox *chkHideTable = nullptr;
    QCheckBox *chkHideFileOperateCol = nullptr;
};
