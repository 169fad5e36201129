#pragma once
// The advanced query of a form list's filter settings: which master data
// fields the query offers ("允许查询", the chosen ones on top in their
// stored order), whether it is shown ("显示高级查询", stored as the
// "custom" item's disabled flag) and how (panel or dialog). The controller
// takes over the events of the controls it is given; every user edit calls
// OnChanged. Save rewrites the item's field list from the ticked rows in
// grid order. Main thread only.

#include <QtCore/QObject>

#include <functional>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QRadioButton;
class QWidget;
class TOrviCustomFilterDefine;
class TOrviField;
class TOrviFilterDefine;
class TOrviTableMap;
class TVornDataGrid;

struct TOrviAdvanceFilterControls
{
    // Columns "数据项" (1) and "允许查询" (2, check boxes).
    TVornDataGrid *Grid = nullptr;
    QCheckBox *chkCustomFilter = nullptr;
    QRadioButton *rbPanel = nullptr;
    QRadioButton *rbDialog = nullptr;
    QAbstractButton *btnDelete = nullptr;
    QAbstractButton *btnMoveUp = nullptr;
    QAbstractButton *btnMoveDown = nullptr;
    // Shown and hidden with "显示高级查询": style label, tool bar, hint.
    std::vector<QWidget *> Details;
};

class TOrviAdvanceFilterController : public QObject
{
public:
    static constexpr int ColField = 1;
    static constexpr int ColChecked = 2;

    // The controls and the filter definition are borrowed.
    TOrviAdvanceFilterController(QObject *AOwner, const TOrviAdvanceFilterControls &AControls,
                                 TOrviFilterDefine &AFilterDefine, const TOrviTableMap &AMasterTable);
    ~TOrviAdvanceFilterController() override;

    // Fills the controls, once.
    void InitView();
    void Save();

    std::function<void()> OnChanged;

private:
    TOrviCustomFilterDefine *CustomItem() const;
    TOrviCustomFilterDefine &EnsureCustomItem();
    void FillGrid();
    void ShowChosenFields(TOrviCustomFilterDefine &AItem);
    void UpdateDetails();
    void CustomFilterClicked();
    void UntickSelected();
    void MoveRow(int AOffset);
    int RowOf(const TOrviField *AField) const;
    TOrviField *RowField(int ARow) const;
    void Changed();

    TOrviAdvanceFilterControls FControls;
    TOrviFilterDefine &FFilterDefine;
    const TOrviTableMap &FMasterTable;
    bool FHasInit = false;
    int FUpdating = 0;
};
