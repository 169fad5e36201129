#pragma once
// The pivot configuration panel "数据透视表配置": the fields that may be used
// and the four label lists (filter, row, column, values) between which
// fields and labels are dragged, the three display flags and the choice of
// a system configuration. Docked or floating beside a pivot grid it edits
// the configuration in place and reports every change; as a dialog
// (Execute) it edits a copy that goes back only on OK.
//
// Dragging is three operations (a field dropped on a list, a label dropped
// on a list, a label moved within its list), each ending as a gesture
// ends: when the lists changed, OnConfigChanged fires once. The "数值" sum
// label stands for the value fields in the row or column labels exactly
// while there are two or more of them. Fields and the configuration are
// borrowed. Main thread only.

#include "ApiView.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QTimer;
class QWidget;
class TOrviField;
class TOrviPivotTableConfig;
class TOrviPivotTableLabel;
class TOrviPivotTableLabelManager;

// The panel's lists, in the order of its list boxes, and the field list.
enum TPivotConfigArea { pcaFilter, pcaRow, pcaCol, pcaValue, pcaFields };

class TPivotTableConfigView : public TApiView
{
    Q_OBJECT
public:
    using TConfigChangedEvent = std::function<void(TOrviPivotTableConfig &AConfig)>;
    using TSysConfigChangedEvent = std::function<void(const QString &ASysConfig)>;

    explicit TPivotTableConfigView(QWidget *AOwner = nullptr);
    ~TPivotTableConfigView() override;

    // Edits a copy of the configuration modally; true (and the copy
    // assigned back) on OK.
    static bool Execute(const std::vector<TOrviField *> &AFieldList, TOrviPivotTableConfig &APivotTableConfig);

    // The fields unchecked, the configuration loaded; OnConfigChanged fires.
    void InitView(const std::vector<TOrviField *> &AFieldList, TOrviPivotTableConfig &APivotTableConfig);
    // The list boxes and check boxes again from the configuration.
    void UpdateLabelView();
    // The choice shows only with more than one entry.
    void UpdateSysConfigList(const QStringList &ASysConfigs);
    // Selects the entry (none when absent), then OnSysConfigChanged fires.
    void UpdateSysConfig(const QString &ASysConfig);

    // A field (by its place in the field list) dropped on a list; false
    // when the list refuses it.
    bool DropField(int AFieldIndex, TPivotConfigArea ATarget);
    // A label dropped on another list or on the field list; false when refused.
    bool DropLabel(TPivotConfigArea ASource, int ALabelIndex, TPivotConfigArea ATarget);
    // A label dropped on its own list at an index (the count or more: the end).
    void MoveLabel(TPivotConfigArea AList, int ALabelIndex, int ATargetIndex);
    // The field's check box, as a click sets it.
    void SetFieldChecked(int AFieldIndex, bool AChecked);
    // The label menu of an item, placed under it.
    void PopupLabelMenu(TPivotConfigArea AList, int ALabelIndex);

    QListWidget &ListBox(TPivotConfigArea AArea) const;
    QMenu &LabelMenu() const { return *FLabelMenu; }
    TOrviPivotTableConfig *Config() const { return FCrossTableConfig; }

    TConfigChangedEvent OnConfigChanged;
    TSysConfigChangedEvent OnSysConfigChanged;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    void BuildControls();
    QWidget *BuildSysConfigPanel();
    QWidget *BuildLabelSplitter();
    QWidget *BuildPropPanel();
    QWidget *BuildToolbar();
    void BuildLabelMenu();
    QWidget *NewLabelBox(QWidget &AParent, TPivotConfigArea AArea, const char *AName, const QString &ACaption);
    TOrviPivotTableLabelManager &Labels(TPivotConfigArea AArea) const;
    TPivotConfigArea AreaOf(const QObject *AListBox) const;
    bool HoldsField(TPivotConfigArea AArea, const TOrviField *AField) const;
    bool AcceptsLabel(TPivotConfigArea ASource, const TOrviPivotTableLabel &ALabel, TPivotConfigArea ATarget) const;
    // Appends a new label of the target's kind for the field.
    void AddNewLabel(TPivotConfigArea ATarget, TOrviField &AField);
    void AddLabel(TPivotConfigArea ATarget, std::unique_ptr<TOrviPivotTableLabel> ALabel);
    void RemoveFieldLabels(TPivotConfigArea AArea, const TOrviField *AField);
    void DeleteLabel(TPivotConfigArea AArea, int AIndex);
    void MaintainSumLabel();
    void UpdateFieldCheck(const TOrviField *AField);
    void ReportChange();
    void LoadCheckBoxes();
    void UpdatePropVisible();
    void FlagClicked();
    void FieldItemChanged(int AFieldIndex);
    void MenuAction(int AAction);
    // Mouse gestures on the lists, turned into the operations above.
    bool ListMouse(QListWidget &AList, QEvent &AEvent);
    void EndGesture(QListWidget &ASource, const QPoint &AGlobalPos);

    std::vector<TOrviField *> FSrcFieldList;
    std::vector<QListWidget *> FListBoxList;
    TOrviPivotTableConfig *FCrossTableConfig = nullptr;
    bool FIsPopLabelMenu = false;
    TPivotConfigArea FMenuLableManagerCtrl = pcaFilter;
    int FMenuLabelIndex = -1;
    bool FIsLabelChanged = false;
    int FUpdating = 0;

    QWidget *FSysConfigPanel = nullptr;
    QComboBox *FSysConfig = nullptr;
    QListWidget *FFieldList = nullptr;
    QCheckBox *FCompact = nullptr;
    QCheckBox *FMerge = nullptr;
    QCheckBox *FSubtotal = nullptr;
    QWidget *FToolbar = nullptr;
    QMenu *FLabelMenu = nullptr;
    QTimer *FDlgFixedup = nullptr;
    // The press of the current gesture.
    QListWidget *FPressList = nullptr;
    int FPressIndex = -1;
    QPoint FPressPos;
    bool FDragging = false;
};
