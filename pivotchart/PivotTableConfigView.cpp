/*
 * Lets the user lay out a pivot table by dragging fields between a field list and four label
 * boxes, writing changes straight into the configuration it was given. Row i of a label box
 * mirrors label i of that area's label manager, and row i of the field list mirrors FSrcFieldList,
 * so both sides have to change together. Mouse events pass from eventFilter through ListMouse to
 * EndGesture, which picks a drop, a move or the label menu. Label edits set FIsLabelChanged, and
 * ReportChange turns that into one OnConfigChanged call. InitView has to run first, because the
 * labels are reached through the pointer it stores.
 */
#include "PivotTableConfigView.h"

#include "ErrorView.h"
#include "OrviPivotTableConfig.h"
#include "OrviPropDefine.h"
#include "PivotTableDataLabelView.h"
#include "WidgetKit.h"

#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

#include <QtCore/QTimer>

#include <algorithm>

namespace PivotTableConfigViewParts {

// Name of the label MaintainSumLabel inserts; the label is recognised by IsSumLabel, not by this
// text.
const QString SumLabelCaption = QStringLiteral("数值");

// The values are positions: BuildLabelMenu passes an action's index to MenuAction, and
// PopupLabelMenu indexes the menu's actions with them. The order here and the order of the
// captions there must stay the same.
enum TLabelMenuAction { lmaUp, lmaDown, lmaFirst, lmaLast, lmaDelete, lmaSetting };

// Holds the panel's handlers off while the panel fills its controls.
class TUpdateScope
{
public:
    // A counter rather than a flag, so scopes can nest: the handlers stay off until the outermost
    // one ends, also when an exception leaves the block.
    explicit TUpdateScope(int &ACount) : FCount(ACount) { ++FCount; }
    ~TUpdateScope() { --FCount; }
    // A copy would lower the count a second time and let the handlers run too early or push it
    // below zero.
    TUpdateScope(const TUpdateScope &) = delete;
    TUpdateScope &operator=(const TUpdateScope &) = delete;

private:
    int &FCount;
};

// What the user's gestures start ends here: a failure is shown, never
// passed on to the event loop.
template <class TWork>
void Reported(TWork AWork)
{
    try {
        AWork();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}

// Tells which fields AddNewLabel aggregates with "count"; every other type gets "sum".
bool IsCountedType(TOrviFieldType AType)
{
    return AType == lftString || AType == lftBoolean || AType == lftMemo;
}

} // namespace PivotTableConfigViewParts

TPivotTableConfigView::TPivotTableConfigView(QWidget *AOwner) : TApiView(AOwner)
{
    SetCaption(QStringLiteral("数据透视表配置"));
    BuildControls();
}

TPivotTableConfigView::~TPivotTableConfigView() = default;

QWidget *TPivotTableConfigView::NewLabelBox(QWidget &AParent, TPivotConfigArea AArea, const char *AName,
                                            const QString &ACaption)
{
    auto *box = new QWidget(&AParent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new QLabel(ACaption, box));
    auto *list = WidgetKit::Named<QListWidget>(*box, AName);
    // A list widget's mouse events arrive at its viewport, so the filter sits there and
    // eventFilter finds the list as the viewport's parent.
    list->viewport()->installEventFilter(this);
    layout->addWidget(list);
    // The area's enum value is the slot, so FListBoxList must already have its four entries when
    // this runs.
    FListBoxList[std::size_t(AArea)] = list;
    return box;
}

void TPivotTableConfigView::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildSysConfigPanel());
    layout->addWidget(BuildLabelSplitter(), 1);
    layout->addWidget(BuildPropPanel());
    layout->addWidget(BuildToolbar());
    BuildLabelMenu();
    FDlgFixedup = WidgetKit::Named<QTimer>(*this, "tmrDlgFixedup");
    FDlgFixedup->setSingleShot(true);
    FDlgFixedup->setInterval(200);
    // Fires once, 200 ms after a dialog is shown. The extra pixel of height makes the window
    // handle a resize after the toolbar has appeared.
    connect(FDlgFixedup, &QTimer::timeout, this, [this] {
        FToolbar->show();
        resize(width(), height() + 1);
    });
}

QWidget *TPivotTableConfigView::BuildSysConfigPanel()
{
    FSysConfigPanel = WidgetKit::Named<QWidget>(*this, "pnlSysConfig");
    auto *sysLayout = new QHBoxLayout(FSysConfigPanel);
    sysLayout->addWidget(WidgetKit::Label(*FSysConfigPanel, QStringLiteral("系统配置方案:")));
    FSysConfig = WidgetKit::Named<QComboBox>(*FSysConfigPanel, "cbbSysConfig");
    sysLayout->addWidget(FSysConfig);
    FSysConfigPanel->hide();
    // The activated signal comes from a user's choice, not from setCurrentIndex, so no FUpdating
    // test is needed here; UpdateSysConfig calls the handler itself for the same reason.
    connect(FSysConfig, &QComboBox::activated, this, [this] {
        if (OnSysConfigChanged)
            PivotTableConfigViewParts::Reported([this] { OnSysConfigChanged(FSysConfig->currentText()); });
    });
    return FSysConfigPanel;
}

// The field list above the four label boxes the fields are dragged to.
QWidget *TPivotTableConfigView::BuildLabelSplitter()
{
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter1"));
    auto *fieldPanel = WidgetKit::Named<QWidget>(*splitter, "pnlField");
    auto *fieldLayout = new QVBoxLayout(fieldPanel);
    fieldLayout->addWidget(WidgetKit::Label(*fieldPanel, QStringLiteral("选择要添加到报表的字段(拖曳到下面方框)")));
    FFieldList = WidgetKit::Named<QListWidget>(*fieldPanel, "chklstField");
    FFieldList->viewport()->installEventFilter(this);
    fieldLayout->addWidget(FFieldList);
    // The itemChanged signal also fires when code sets a check state, so FieldItemChanged has to
    // test FUpdating.
    connect(FFieldList, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *AItem) {
                PivotTableConfigViewParts::Reported([this, AItem] { FieldItemChanged(FFieldList->row(AItem)); });
            });

    auto *gridPanel = WidgetKit::Named<QWidget>(*splitter, "pnlGridLabel");
    gridPanel->setMinimumHeight(208);
    auto *grid = new QGridLayout(gridPanel);
    // Has to come before the NewLabelBox calls, which store their lists by index.
    FListBoxList.assign(4, nullptr);
    grid->addWidget(NewLabelBox(*gridPanel, pcaFilter, "lstFilterLabel", QStringLiteral("筛选")), 0, 0);
    grid->addWidget(NewLabelBox(*gridPanel, pcaCol, "lstColLabel", QStringLiteral("列标签")), 0, 1);
    grid->addWidget(NewLabelBox(*gridPanel, pcaRow, "lstRowLabel", QStringLiteral("行标签")), 1, 0);
    grid->addWidget(NewLabelBox(*gridPanel, pcaValue, "lstDataLabel", QStringLiteral("数值")), 1, 1);
    return splitter;
}

QWidget *TPivotTableConfigView::BuildPropPanel()
{
    auto *props = WidgetKit::Named<QWidget>(*this, "pnlProp");
    auto *propLayout = new QVBoxLayout(props);
    const auto addCheck = [&](const char *AName, const QString &ACaption) {
        auto *check = WidgetKit::Captioned<QCheckBox>(*props, AName, ACaption);
        propLayout->addWidget(check);
        // Unlike itemChanged, clicked is not emitted by setChecked, so loading the boxes does not
        // write back to the configuration.
        connect(check, &QCheckBox::clicked, this, [this] { PivotTableConfigViewParts::Reported([this] { FlagClicked(); }); });
        return check;
    };
    FCompact = addCheck("checkBoxIsCompactRowTitle", QStringLiteral("行标签数据以树形方式显示"));
    FMerge = addCheck("checkBoxIsMergeRowTitleCells", QStringLiteral("合并列标签值相同的单元格"));
    FSubtotal = addCheck("checkBoxIsShowRowSubtotal", QStringLiteral("分组小计"));
    return props;
}

// The dialog's buttons, shown once the view runs as a dialog.
QWidget *TPivotTableConfigView::BuildToolbar()
{
    FToolbar = WidgetKit::Named<QWidget>(*this, "pnlToolbar");
    auto *bar = new QHBoxLayout(FToolbar);
    bar->addStretch();
    auto *ok = WidgetKit::Captioned<QPushButton>(*FToolbar, "btnOK", QStringLiteral("确定"));
    auto *cancel = WidgetKit::Captioned<QPushButton>(*FToolbar, "btnCancel", QStringLiteral("取消"));
    bar->addWidget(ok);
    bar->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, [this] { CloseDlg(1); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseDlg(2); });
    FToolbar->hide();
    return FToolbar;
}

void TPivotTableConfigView::BuildLabelMenu()
{
    FLabelMenu = WidgetKit::Named<QMenu>(*this, "pmLabel");
    const QString captions[] = {QStringLiteral("上移"), QStringLiteral("下移"), QStringLiteral("移至开头"),
                                QStringLiteral("移至结尾"), QStringLiteral("删除"), QStringLiteral("字段设置")};
    for (int i = 0; i < int(std::size(captions)); ++i)
        connect(FLabelMenu->addAction(captions[i]), &QAction::triggered, this,
                [this, i] { PivotTableConfigViewParts::Reported([this, i] { MenuAction(i); }); });
}

// The dialog edits a copy, so cancelling leaves the caller's configuration as it was; it is
// written back in one Assign after a confirmed close.
bool TPivotTableConfigView::Execute(const std::vector<TOrviField *> &AFieldList, TOrviPivotTableConfig &APivotTableConfig)
{
    TPivotTableConfigView view;
    TOrviPivotTableConfig copy;
    copy.Assign(APivotTableConfig);
    view.InitView(AFieldList, copy);
    // showEvent asks GetIsDlg to decide on the toolbar, so this must be set before the dialog is
    // shown.
    view.SetIsDlg(true);
    const bool ok = view.ShowDlg();
    if (ok)
        APivotTableConfig.Assign(copy);
    return ok;
}

void TPivotTableConfigView::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    // Once the timer has shown the toolbar, later show events do not start it again, so the height
    // grows by one pixel a single time.
    if (GetIsDlg() && FToolbar->isHidden())
        FDlgFixedup->start();
}

// Loading ----------------------------------------------------------------------------------------

void TPivotTableConfigView::InitView(const std::vector<TOrviField *> &AFieldList, TOrviPivotTableConfig &APivotTableConfig)
{
    {
        // Creating items and setting their check state emits itemChanged; without the scope
        // FieldItemChanged would treat the loading as unchecks and remove labels.
        PivotTableConfigViewParts::TUpdateScope scope(FUpdating);
        FSrcFieldList = AFieldList;
        FCrossTableConfig = &APivotTableConfig;
        FFieldList->clear();
        for (TOrviField *field : FSrcFieldList) {
            auto *item = new QListWidgetItem(field->Caption(), FFieldList);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    UpdateLabelView();
    if (OnConfigChanged)
        OnConfigChanged(*FCrossTableConfig);
}

// Rebuilds the four boxes from the label managers, which restores the row-to-label match whatever
// the boxes held before. Does nothing before InitView.
void TPivotTableConfigView::UpdateLabelView()
{
    if (!FCrossTableConfig)
        return;
    PivotTableConfigViewParts::TUpdateScope scope(FUpdating);
    for (TPivotConfigArea area : {pcaFilter, pcaRow, pcaCol, pcaValue}) {
        QListWidget &list = ListBox(area);
        list.clear();
        for (const auto &label : Labels(area))
            list.addItem(label->Name);
    }
    LoadCheckBoxes();
}

void TPivotTableConfigView::LoadCheckBoxes()
{
    FCompact->setChecked(FCrossTableConfig->IsCompactRowTitle());
    FMerge->setChecked(FCrossTableConfig->IsMergeRowTitleCells());
    FSubtotal->setChecked(FCrossTableConfig->IsShowRowSubtotal());
    UpdatePropVisible();
}

// The subtotal and merge boxes are shown only while the compact layout is off. The merge box
// follows the subtotal box, so the order of the two lines matters.
void TPivotTableConfigView::UpdatePropVisible()
{
    FSubtotal->setVisible(!FCompact->isChecked());
    // Uses isHidden because isVisible would also be false while the view itself has not been shown
    // yet.
    FMerge->setVisible(!FSubtotal->isHidden());
}

void TPivotTableConfigView::UpdateSysConfigList(const QStringList &ASysConfigs)
{
    PivotTableConfigViewParts::TUpdateScope scope(FUpdating);
    FSysConfig->clear();
    FSysConfig->addItems(ASysConfigs);
    // With one scheme or none there is nothing to choose, so the panel is hidden.
    FSysConfigPanel->setVisible(ASysConfigs.size() > 1);
}

void TPivotTableConfigView::UpdateSysConfig(const QString &ASysConfig)
{
    {
        PivotTableConfigViewParts::TUpdateScope scope(FUpdating);
        // For an unknown name findText gives -1, which leaves the combo box without a selection;
        // the handler below still receives the name.
        FSysConfig->setCurrentIndex(FSysConfig->findText(ASysConfig));
    }
    if (OnSysConfigChanged)
        OnSysConfigChanged(ASysConfig);
}

// Lists and labels -----------------------------------------------------------------------------

QListWidget &TPivotTableConfigView::ListBox(TPivotConfigArea AArea) const
{
    return AArea == pcaFields ? *FFieldList : *FListBoxList[std::size_t(AArea)];
}

// Needs a loaded configuration. pcaFields has no labels and would end up in the default branch as
// the data labels, so callers have to rule it out first.
TOrviPivotTableLabelManager &TPivotTableConfigView::Labels(TPivotConfigArea AArea) const
{
    switch (AArea) {
    case pcaFilter:
        return FCrossTableConfig->FilterLabelList();
    case pcaRow:
        return FCrossTableConfig->RowLabelList();
    case pcaCol:
        return FCrossTableConfig->ColLabelList();
    default:
        return FCrossTableConfig->DataLabelList();
    }
}

// pcaFields here means "none of the four label boxes", which is the answer for the field list as
// well as for an unrelated object.
TPivotConfigArea TPivotTableConfigView::AreaOf(const QObject *AListBox) const
{
    for (TPivotConfigArea area : {pcaFilter, pcaRow, pcaCol, pcaValue})
        if (FListBoxList[std::size_t(area)] == AListBox)
            return area;
    return pcaFields;
}

bool TPivotTableConfigView::HoldsField(TPivotConfigArea AArea, const TOrviField *AField) const
{
    // The sum label stands for no field, so it is skipped and cannot count as holding one.
    for (const auto &label : Labels(AArea))
        if (!label->IsSumLabel && label->Field == AField)
            return true;
    return false;
}

// Restricts only the sum label when it comes from the rows or columns: it may go from columns to
// rows, but not to the filters or values. Ordinary labels may go to any box.
bool TPivotTableConfigView::AcceptsLabel(TPivotConfigArea ASource, const TOrviPivotTableLabel &ALabel,
                                         TPivotConfigArea ATarget) const
{
    const bool fromTitles = ASource == pcaRow || ASource == pcaCol;
    if (!fromTitles)
        return true;
    return ATarget == pcaRow || ATarget == pcaCol || !ALabel.IsSumLabel;
}

// Takes ownership and appends the label to both the manager and the box, so their indexes still
// agree. It only marks the change; the caller has to call ReportChange.
void TPivotTableConfigView::AddLabel(TPivotConfigArea ATarget, std::unique_ptr<TOrviPivotTableLabel> ALabel)
{
    ALabel->SubtotalConfig.SubtotalType = ATarget == pcaValue ? dstRowColData : dstComm;
    // Copied before the move, since ALabel is empty afterwards and the box still needs the text.
    const QString name = ALabel->Name;
    Labels(ATarget).Add(std::move(ALabel));
    PivotTableConfigViewParts::TUpdateScope scope(FUpdating);
    ListBox(ATarget).addItem(name);
    FIsLabelChanged = true;
}

// Builds a label with settings fit for the target. In the values, a text field captioned "City"
// becomes "计数项: City" with "count", and a numeric field "Amount" becomes "求合项: Amount" with "sum";
// elsewhere the name is the plain caption.
void TPivotTableConfigView::AddNewLabel(TPivotConfigArea ATarget, TOrviField &AField)
{
    auto label = std::make_unique<TOrviPivotTableLabel>();
    label->Field = &AField;
    TOrviSubtotalConfig &config = label->SubtotalConfig;
    if (ATarget == pcaValue) {
        config.IsAuto = false;
        const bool counted = PivotTableConfigViewParts::IsCountedType(AField.FieldType());
        config.AggFunc = counted ? QStringLiteral("count") : QStringLiteral("sum");
        label->Name = (counted ? QStringLiteral("计数项: ") : QStringLiteral("求合项: ")) + AField.Caption();
    } else {
        label->Name = AField.Caption();
    }
    AddLabel(ATarget, std::move(label));
}

void TPivotTableConfigView::DeleteLabel(TPivotConfigArea AArea, int AIndex)
{
    Labels(AArea).Delete(AIndex);
    PivotTableConfigViewParts::TUpdateScope scope(FUpdating);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete ListBox(AArea).takeItem(AIndex);
    FIsLabelChanged = true;
}

void TPivotTableConfigView::RemoveFieldLabels(TPivotConfigArea AArea, const TOrviField *AField)
{
    TOrviPivotTableLabelManager &labels = Labels(AArea);
    // Runs backwards because a deletion shifts later labels down. With matches at 1 and 2,
    // deleting 1 first would move the other to 1 and a forward loop would step over it.
    for (int i = labels.Count() - 1; i >= 0; --i)
        if (!labels.Items(i).IsSumLabel && labels.Items(i).Field == AField)
            DeleteLabel(AArea, i);
}

// Keeps a sum label in the columns or rows exactly while there are two or more data labels. Going
// from one to two adds it at the end of the columns; going back to one removes it from wherever
// the user has put it. Callers run this before ReportChange, so one report covers both changes.
void TPivotTableConfigView::MaintainSumLabel()
{
    const auto sumIndex = [this](TPivotConfigArea AArea) {
        TOrviPivotTableLabelManager &labels = Labels(AArea);
        for (int i = 0; i < labels.Count(); ++i)
            if (labels.Items(i).IsSumLabel)
                return i;
        return -1;
    };
    const bool wanted = FCrossTableConfig->DataLabelList().Count() >= 2;
    const int inCols = sumIndex(pcaCol), inRows = sumIndex(pcaRow);
    // Already as wanted, in either list; a sum label the user dragged to the rows therefore stays
    // there.
    if (wanted == (inCols >= 0 || inRows >= 0))
        return;
    if (wanted) {
        auto label = std::make_unique<TOrviPivotTableLabel>();
        label->Name = PivotTableConfigViewParts::SumLabelCaption;
        label->IsSumLabel = true;
        AddLabel(pcaCol, std::move(label));
    } else if (inCols >= 0) {
        DeleteLabel(pcaCol, inCols);
    } else {
        DeleteLabel(pcaRow, inRows);
    }
}

// Sets the field's check mark from the labels: checked while at least one of the four areas holds
// it. A field outside the source list, or the null field of a sum label, is ignored.
void TPivotTableConfigView::UpdateFieldCheck(const TOrviField *AField)
{
    const auto it = std::find(FSrcFieldList.begin(), FSrcFieldList.end(), AField);
    if (it == FSrcFieldList.end())
        return;
    bool held = false;
    for (TPivotConfigArea area : {pcaFilter, pcaRow, pcaCol, pcaValue})
        held = held || HoldsField(area, AField);
    // Without the scope the new check state would come back through FieldItemChanged and edit the
    // labels again.
    PivotTableConfigViewParts::TUpdateScope scope(FUpdating);
    FFieldList->item(int(it - FSrcFieldList.begin()))->setCheckState(held ? Qt::Checked : Qt::Unchecked);
}

void TPivotTableConfigView::ReportChange()
{
    if (!FIsLabelChanged)
        return;
    // Cleared before the handler runs, so a further call, such as the one at the end of
    // EndGesture, does not report the same change twice.
    FIsLabelChanged = false;
    if (OnConfigChanged)
        OnConfigChanged(*FCrossTableConfig);
}

// The three operations of dragging ----------------------------------------------------------------

bool TPivotTableConfigView::DropField(int AFieldIndex, TPivotConfigArea ATarget)
{
    if (ATarget == pcaFields || AFieldIndex < 0 || AFieldIndex >= int(FSrcFieldList.size()))
        return false;
    TOrviField &field = *FSrcFieldList[std::size_t(AFieldIndex)];
    if (ATarget != pcaValue && HoldsField(ATarget, &field))
        return false;
    AddNewLabel(ATarget, field);
    UpdateFieldCheck(&field);
    if (ATarget != pcaValue)
        for (TPivotConfigArea other : {pcaFilter, pcaCol, pcaRow})
            if (other != ATarget)
                RemoveFieldLabels(other, &field);
    MaintainSumLabel();
    ReportChange();
    return true;
}

// Moves a label to another box, or removes it when the target is the field list. A field label is
// built anew for its target, so its old settings are not carried over; the sum label is cloned.
// Answers false when the move is refused.
bool TPivotTableConfigView::DropLabel(TPivotConfigArea ASource, int ALabelIndex, TPivotConfigArea ATarget)
{
    // The test for pcaFields must stay ahead of Labels, which would answer with the data labels
    // for it.
    if (ASource == pcaFields || ASource == ATarget || ALabelIndex < 0 || ALabelIndex >= Labels(ASource).Count())
        return false;
    const TOrviPivotTableLabel &label = Labels(ASource).Items(ALabelIndex);
    // Read before DeleteLabel removes the label, because the check mark is updated after that.
    TOrviField *field = label.Field;
    if (ATarget != pcaFields) {
        if (!AcceptsLabel(ASource, label, ATarget))
            return false;
        if (label.IsSumLabel)
            AddLabel(ATarget, label.Clone());
        else if (field && (ATarget == pcaValue || !HoldsField(ATarget, field)))
            AddNewLabel(ATarget, *field);
    }
    // The source index is still right here, since the new label went to a different list. A sum
    // label dragged to the field list is deleted too, but MaintainSumLabel adds a new one to the
    // columns while two data labels remain.
    DeleteLabel(ASource, ALabelIndex);
    if (ATarget == pcaFields)
        UpdateFieldCheck(field);
    MaintainSumLabel();
    ReportChange();
    return true;
}

void TPivotTableConfigView::MoveLabel(TPivotConfigArea AList, int ALabelIndex, int ATargetIndex)
{
    TOrviPivotTableLabelManager &labels = Labels(AList);
    // A target past the end means the last place; in an empty list this gives -1, which the next
    // test turns away.
    const int target = std::min(ATargetIndex, labels.Count() - 1);
    if (ALabelIndex < 0 || ALabelIndex >= labels.Count() || target < 0 || target == ALabelIndex)
        return;
    labels.Move(ALabelIndex, target);
    {
        PivotTableConfigViewParts::TUpdateScope scope(FUpdating);
        QListWidget &list = ListBox(AList);
        // The target counts in the list after the item is taken out: moving row 0 of A, B, C to 2
        // leaves B, C, inserts at 2 and gives B, C, A.
        list.insertItem(target, list.takeItem(ALabelIndex));
    }
    FIsLabelChanged = true;
    ReportChange();
}

// Field check boxes, flags, menu -------------------------------------------------------------------

void TPivotTableConfigView::SetFieldChecked(int AFieldIndex, bool AChecked)
{
    QListWidgetItem *item = FFieldList->item(AFieldIndex);
    if (item)
        item->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
}

// A user's check adds the field to the column labels, an uncheck takes it
// out of every list; either is reported at once, so the pivot follows.
void TPivotTableConfigView::FieldItemChanged(int AFieldIndex)
{
    if (FUpdating > 0 || !FCrossTableConfig || AFieldIndex < 0 || AFieldIndex >= int(FSrcFieldList.size()))
        return;
    TOrviField &field = *FSrcFieldList[std::size_t(AFieldIndex)];
    if (FFieldList->item(AFieldIndex)->checkState() == Qt::Checked) {
        if (!HoldsField(pcaCol, &field))
            AddNewLabel(pcaCol, field);
    } else {
        for (TPivotConfigArea area : {pcaFilter, pcaRow, pcaCol, pcaValue})
            RemoveFieldLabels(area, &field);
    }
    MaintainSumLabel();
    // Forces the report even when no label was added or removed, for example when the columns
    // already held the field.
    FIsLabelChanged = true;
    ReportChange();
}

// Writes all three flags, including those of hidden boxes, which keep their last state. The
// handler is called directly because FIsLabelChanged tracks only labels.
void TPivotTableConfigView::FlagClicked()
{
    if (FUpdating > 0 || !FCrossTableConfig)
        return;
    FCrossTableConfig->SetIsCompactRowTitle(FCompact->isChecked());
    FCrossTableConfig->SetIsMergeRowTitleCells(FMerge->isChecked());
    FCrossTableConfig->SetIsShowRowSubtotal(FSubtotal->isChecked());
    UpdatePropVisible();
    if (OnConfigChanged)
        OnConfigChanged(*FCrossTableConfig);
}

void TPivotTableConfigView::PopupLabelMenu(TPivotConfigArea AList, int ALabelIndex)
{
    if (FLabelMenu->isVisible() || AList == pcaFields || ALabelIndex < 0 || ALabelIndex >= Labels(AList).Count())
        return;
    // popup returns at once and the choice arrives later in MenuAction, so the label it concerns
    // is remembered here.
    FMenuLableManagerCtrl = AList;
    FMenuLabelIndex = ALabelIndex;
    const int count = Labels(AList).Count();
    const QList<QAction *> actions = FLabelMenu->actions();
    using namespace PivotTableConfigViewParts;
    // These limits keep the moves in MenuAction within the list: of three labels, the first cannot
    // go up and the last cannot go down.
    actions[lmaUp]->setEnabled(count >= 2 && ALabelIndex > 0);
    actions[lmaFirst]->setEnabled(count >= 2 && ALabelIndex > 0);
    actions[lmaDown]->setEnabled(count > 1 && ALabelIndex < count - 1);
    actions[lmaLast]->setEnabled(count > 1 && ALabelIndex < count - 1);
    // The sum label has no field whose settings could be edited.
    actions[lmaSetting]->setEnabled(!Labels(AList).Items(ALabelIndex).IsSumLabel);
    QListWidget &list = ListBox(AList);
    const QRect item = list.visualItemRect(list.item(ALabelIndex));
    FLabelMenu->popup(list.viewport()->mapToGlobal(item.bottomLeft()));
}

void TPivotTableConfigView::MenuAction(int AAction)
{
    using namespace PivotTableConfigViewParts;
    const TPivotConfigArea area = FMenuLableManagerCtrl;
    const int index = FMenuLabelIndex;
    // Checked again because the labels may have changed between opening the menu and choosing from
    // it.
    if (!FCrossTableConfig || index < 0 || index >= Labels(area).Count())
        return;
    const auto move = [&](int ATarget) {
        Labels(area).Move(index, ATarget);
        PivotTableConfigViewParts::TUpdateScope scope(FUpdating);
        QListWidget &list = ListBox(area);
        list.insertItem(ATarget, list.takeItem(index));
        FIsLabelChanged = true;
    };
    switch (AAction) {
    case lmaUp:
        move(index - 1);
        break;
    case lmaDown:
        move(index + 1);
        break;
    case lmaFirst:
        move(0);
        break;
    case lmaLast:
        move(Labels(area).Count() - 1);
        break;
    case lmaDelete:
        DeleteLabel(area, index);
        ReportChange();
        break;
    case lmaSetting:
        if (TPivotTableDataLabelView::Execute(Labels(area).Items(index))) {
            // The box shows a copy of the name, so it is refreshed from the label after the
            // settings dialog is confirmed.
            ListBox(area).item(index)->setText(Labels(area).Items(index).Name);
            FIsLabelChanged = true;
            ReportChange();
        }
        break;
    default:
        break;
    }
}

// Mouse gestures ----------------------------------------------------------------------------------

bool TPivotTableConfigView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (auto *list = qobject_cast<QListWidget *>(AWatched->parent()))
        if (FCrossTableConfig && (list == FFieldList || AreaOf(list) != pcaFields)) {
            bool handled = false;
            PivotTableConfigViewParts::Reported([&] { handled = ListMouse(*list, *AEvent); });
            return handled;
        }
    return TApiView::eventFilter(AWatched, AEvent);
}

// Follows one left-button gesture from press to release. Answering true keeps the event from the
// list widget, which happens only while dragging, so plain clicks still select rows and toggle
// check boxes.
bool TPivotTableConfigView::ListMouse(QListWidget &AList, QEvent &AEvent)
{
    switch (AEvent.type()) {
    case QEvent::MouseButtonPress: {
        auto &mouse = static_cast<QMouseEvent &>(AEvent);
        if (mouse.button() != Qt::LeftButton)
            return false;
        FPressList = &AList;
        FPressIndex = AList.indexAt(mouse.position().toPoint()).row();
        FPressPos = mouse.globalPosition().toPoint();
        FDragging = false;
        FIsLabelChanged = false;
        // A press on a label may end as a click that opens the menu; presses in the field list or
        // on empty space may not.
        FIsPopLabelMenu = &AList != FFieldList && FPressIndex >= 0;
        return false;
    }
    case QEvent::MouseMove: {
        auto &mouse = static_cast<QMouseEvent &>(AEvent);
        // Qt sends moves to the widget that was pressed until the button is released, so the
        // source list sees the whole drag, even above another box.
        if (FPressList != &AList || FPressIndex < 0 || !(mouse.buttons() & Qt::LeftButton))
            return false;
        // Distance is horizontal plus vertical travel: 3 right and 1 down makes 4, which starts a
        // drag from the field list but not from a label box.
        const int threshold = &AList == FFieldList ? 4 : 5;
        if (!FDragging && (mouse.globalPosition().toPoint() - FPressPos).manhattanLength() >= threshold)
            FDragging = true;
        return FDragging;
    }
    case QEvent::MouseButtonRelease: {
        if (FPressList != &AList)
            return false;
        // Saved first, because the flag is reset before the answer is given.
        const bool dragged = FDragging;
        EndGesture(AList, static_cast<QMouseEvent &>(AEvent).globalPosition().toPoint());
        FPressList = nullptr;
        FDragging = false;
        return dragged;
    }
    default:
        return false;
    }
}

// Decides what a finished gesture means: a click opens the label menu, a drag to another list
// drops, and a drag within one box reorders. A drag released outside all the lists does nothing.
void TPivotTableConfigView::EndGesture(QListWidget &ASource, const QPoint &AGlobalPos)
{
    const TPivotConfigArea source = &ASource == FFieldList ? pcaFields : AreaOf(&ASource);
    if (!FDragging) {
        if (FIsPopLabelMenu)
            PopupLabelMenu(source, FPressIndex);
        return;
    }
    QListWidget *target = nullptr;
    // The release is delivered to the source list, so the target has to be found from the global
    // position.
    for (QListWidget *list : {FFieldList, FListBoxList[0], FListBoxList[1], FListBoxList[2], FListBoxList[3]})
        if (list->isVisible() && list->viewport()->rect().contains(list->viewport()->mapFromGlobal(AGlobalPos)))
            target = list;
    if (!target)
        return;
    const TPivotConfigArea targetArea = target == FFieldList ? pcaFields : AreaOf(target);
    if (source == pcaFields) {
        DropField(FPressIndex, targetArea);
    } else if (targetArea != source) {
        DropLabel(source, FPressIndex, targetArea);
    } else {
        const QPoint at = target->viewport()->mapFromGlobal(AGlobalPos);
        int index = target->indexAt(at).row();
        // In a box with a single label, any release counts as being on that label, which leads to
        // the menu below.
        if (target->count() == 1)
            index = 0;
        else if (index < 0 && target->count() > 0 &&
                 at.y() > target->visualItemRect(target->item(target->count() - 1)).bottom())
            index = target->count() - 1;
        // A drag that ends on the label it began on is treated as a click.
        if (index == FPressIndex)
            PopupLabelMenu(source, FPressIndex);
        else if (index >= 0)
            MoveLabel(source, FPressIndex, index);
    }
    ReportChange();
}
