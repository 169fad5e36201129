#pragma once
// The object picker: a dialog that shows a caller's objects as the rows of
// a data grid and lets the user choose one (SingleExecute) or check several
// (Execute). The dialog knows nothing of the objects: the caller declares
// the columns, fills a row from an object and may hear of edits, through
// the small wrappers below, and each row keeps its object in its data slot.
//
// Columns: 0 the row numbers, 1 the check column ("选择", unlocked, hidden
// in single mode), the caller's from 2 on. Objects are the caller's,
// borrowed for the call. Main thread only.

#include "OrviBaseDlg.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPushButton;
class QToolBar;
class QToolButton;
class TGxCell;
class TVornDataGrid;

struct TOrviViewInfo
{
    QString Caption;
    int Width = 0;
    int Height = 0;
    QString OkCaption;
    QString CancelCaption;
    bool ToolbarVisible = false;
};

enum TOrviCommPropType : std::uint8_t { lptString, lptInt, lptFloat, lptBoolean };

// The grid as the caller declares its columns.
class TOrviObjGrid
{
public:
    virtual ~TOrviObjGrid() = default;
    // Appends a column and answers its index. A Boolean column shows check
    // boxes and has no format; a float column without a format shows "0.00".
    virtual int AddColumn(const QString &ATitle, TOrviCommPropType AType, int AWidth, std::uint32_t AColor,
                          bool IsLocked, const QString &AFormatString) = 0;
    // Makes a column a choice column and appends the items to its list.
    virtual void InitColumnCombobox(int ACol, bool IsDropDownList, const QStringList &AItems) = 0;
};

// One row as the caller fills it.
class TOrviObjRow
{
public:
    virtual ~TOrviObjRow() = default;
    virtual void SetValue(int ACol, const QString &AValue) = 0;
    virtual void SetValue(int ACol, bool AValue) = 0;
    virtual void SetValue(int ACol, int AValue) = 0;
    virtual void SetValue(int ACol, double AValue) = 0;
    // A text literal would otherwise be taken as a Boolean.
    void SetValue(int ACol, const char *AValue) = delete;
};

// An edited cell's value as the caller reads it.
class TOrviObjectPropValue
{
public:
    virtual ~TOrviObjectPropValue() = default;
    virtual QString AsString() const = 0;
    virtual int AsInteger() const = 0;
    virtual double AsFloat() const = 0;
    virtual bool AsBoolean() const = 0;
};

class TOrviGridWrapper final : public TOrviObjGrid
{
public:
    explicit TOrviGridWrapper(TVornDataGrid &AGrid) : FGrid(AGrid) {}

    int AddColumn(const QString &ATitle, TOrviCommPropType AType, int AWidth, std::uint32_t AColor, bool IsLocked,
                  const QString &AFormatString) override;
    void InitColumnCombobox(int ACol, bool IsDropDownList, const QStringList &AItems) override;

private:
    TVornDataGrid &FGrid;
};

class TOrviGridRowWraper final : public TOrviObjRow
{
public:
    explicit TOrviGridRowWraper(TVornDataGrid &AGrid) : FGrid(AGrid) {}

    void Init(int ARow) { FRow = ARow; }
    void SetValue(int ACol, const QString &AValue) override;
    void SetValue(int ACol, bool AValue) override;
    void SetValue(int ACol, int AValue) override;
    void SetValue(int ACol, double AValue) override;

private:
    TVornDataGrid &FGrid;
    int FRow = 0;
};

class TOrviPropValueWraper final : public TOrviObjectPropValue
{
public:
    explicit TOrviPropValueWraper(TGxCell &ACell) : FCell(ACell) {}

    QString AsString() const override;
    int AsInteger() const override;
    double AsFloat() const override;
    bool AsBoolean() const override;

private:
    TGxCell &FCell;
};

using TOrviObjList = std::vector<void *>;
// Declares the caller's columns from column 2 on.
using TOrviGridInitProc = std::function<void(TOrviObjGrid &AGrid)>;
// Fills a row from its object; AFirstCol is always 2.
using TOrviObjLoadProc = std::function<void(int AFirstCol, void *AObject, TOrviObjRow &ARow)>;
// A cell outside the check column changed; ACheckCol is always 1.
using TOrviObjPropChangedProc =
    std::function<void(int ACheckCol, int ACol, void *AObject, TOrviObjectPropValue &AValue)>;

class TObjSelectView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    static constexpr int CheckCol = 1;
    static constexpr int FirstObjCol = 2;

    explicit TObjSelectView(QWidget *AOwner = nullptr);
    ~TObjSelectView() override;

    // Each answers false at once for an empty list, else true when the
    // user confirmed with OK; only then the selection is written.
    static bool SingleExecute(const TOrviViewInfo &AViewInfo, const TOrviObjList &AObjectList,
                              const TOrviGridInitProc &AGridInitProc, const TOrviObjLoadProc &AObjLoadProc,
                              void *&ADefAndSel);
    static bool SingleExecute(const TOrviViewInfo &AViewInfo, const TOrviObjList &AObjectList,
                              const TOrviGridInitProc &AGridInitProc, const TOrviObjLoadProc &AObjLoadProc,
                              const TOrviObjPropChangedProc &AObjValueChangedProc, void *&ADefAndSel);
    static bool Execute(const TOrviViewInfo &AViewInfo, const TOrviObjList &AObjectList,
                        const TOrviGridInitProc &AGridInitProc, const TOrviObjLoadProc &AObjLoadProc,
                        TOrviObjList &ADefAndSel);
    static bool Execute(const TOrviViewInfo &AViewInfo, const TOrviObjList &AObjectList,
                        const TOrviGridInitProc &AGridInitProc, const TOrviObjLoadProc &AObjLoadProc,
                        const TOrviObjPropChangedProc &AObjValueChangedProc, TOrviObjList &ADefAndSel);

    TVornDataGrid &GridObject() const { return *gridObject; }
    QToolBar &ToolBar() const { return *toolBar1; }
    QPushButton &OkButton() const { return *btnOK; }
    QPushButton &CancelButton() const { return *btnCancel; }
    bool IsMultiSelect() const { return FIsMultiSelect; }

    // The grid's double click: in single mode on a locked column, confirms.
    void DoGridDblClick(int ACol, int ARow);
    // True when OK may close the dialog; otherwise the user is told why.
    bool CheckOk();

private:
    void CreateControls();
    void InitGrid();
    void ApplyViewInfo(const TOrviViewInfo &AViewInfo);
    void LoadObjects(const TOrviObjList &AObjects, const TOrviGridInitProc &AGridInitProc,
                     const TOrviObjList &APreChecked, const TOrviObjLoadProc &AObjLoadProc);
    void StartOnCheckedRow();
    bool IsChecked(int ARow) const;
    void *RowObject(int ARow) const;
    TOrviObjList CheckedObjects() const;
    void DoCellValueChanged(int ACol, int ARow);
    void dlgBtns1ClickOk();
    // Shows the loaded dialog modally; true when it closed with OK.
    bool Run(const TOrviObjPropChangedProc &AObjValueChangedProc);

    QToolBar *toolBar1 = nullptr;
    QToolButton *btnDeleRow = nullptr;
    QToolButton *btnUp = nullptr;
    QToolButton *btnDown = nullptr;
    TVornDataGrid *gridObject = nullptr;
    QWidget *dlgBtns1 = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    bool FIsMultiSelect = false;
    std::unique_ptr<TOrviGridWrapper> FGridWrapper;
    TOrviObjPropChangedProc FObjPropChangedProc;
};
