/*
 * Edits the properties of a query statistics template in a modal dialog with a basic page and a
 * result list page. The static entry points share one path: a temporary view copies the template
 * into its controls, checks the input, and writes the controls back only after the dialog was
 * confirmed, so cancelling leaves the template alone. The list page is filled when it is first
 * shown and is saved only if that happened. The view keeps a bare pointer to the template, so the
 * caller's object must outlive the call. InitView has to run before checking or saving, because it
 * sets that pointer and loads the controls.
 */
#include "StatTemplateInfoView.h"

#include "DataDesignControls_p.h"
#include "ExpressView.h"
#include "FormlistRowStyleSetView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "ImageSelectView.h"
#include "OrviCustomMarkerConfig.h"
#include "OrviFormListConfig.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviNameHelper.h"
#include "OrviQueryStatTemplate.h"
#include "OrviTeamWork.h"
#include "OrviTemplateHelper.h"
#include "ResourceManager.h"
#include "WidgetKit.h"

#include <QtGui/QIntValidator>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace StatTemplateInfoViewP {

// The label starts hidden and without text. CheckInput gives it a message and shows it when the
// input beside it fails.
QLabel *ErrorLabel(QWidget &AParent, const char *AName)
{
    auto *label = WidgetKit::Named<QLabel>(AParent, AName);
    label->setStyleSheet(QStringLiteral("color: red"));
    label->hide();
    return label;
}

// The whole text has to parse as an int: "12" passes, while an empty text, "2.5" and
// "99999999999", which exceeds the int range, do not.
bool IsInteger(const QString &AText)
{
    bool isNumber = false;
    AText.toInt(&isNumber);
    return isNumber;
}

// A positive number typed, else the default.
int CountOr(const QLineEdit &AEdit, int ADefault)
{
    // An empty box or a text such as "2.5", which the box's validator lets through, does not parse
    // and yields ADefault; "4" yields 4.
    bool isNumber = false;
    const int count = AEdit.text().trimmed().toInt(&isNumber);
    return isNumber ? count : ADefault;
}

} // namespace StatTemplateInfoViewP

// The order matters: the tab widget must exist before the pages that take it as parent, and the
// layout before CreateButtons, which appends to it. Both pages must be built before UpdateVisible
// can run, since it touches controls of each.
TStatTemplateInfoView::TStatTemplateInfoView(QWidget *AOwner) : TOrviBizPageServiceView(AOwner)
{
    setWindowTitle(QStringLiteral("模板属性"));
    auto *layout = new QVBoxLayout(this);
    pgcTemplate = WidgetKit::Named<QTabWidget>(*this, "pgcTemplate");
    pgcTemplate->addTab(CreateBasePage(), QStringLiteral("基本属性"));
    // The lock page is kept but not offered.
    CreateLockPage();
    // Kept as a member because the tab handler, InitView and CheckInput identify the list page by
    // this pointer and not by a tab index.
    tsFormList = CreateFormListPage();
    pgcTemplate->addTab(tsFormList, QStringLiteral("总表设置"));
    layout->addWidget(pgcTemplate, 1);
    CreateButtons();
    // Connected after the tabs were added, so adding them does not trigger it. The test of
    // FSrcTemplate keeps the list page from being filled before InitView has supplied a template.
    connect(pgcTemplate, &QTabWidget::currentChanged, this, [this] {
        if (FSrcTemplate && pgcTemplate->currentWidget() == tsFormList)
            InitFormListPage();
    });
    resize(560, 460);
}

TStatTemplateInfoView::~TStatTemplateInfoView() = default;

QWidget *TStatTemplateInfoView::CreateBasePage()
{
    using namespace WidgetKit;
    using StatTemplateInfoViewP::ErrorLabel;
    auto *page = Named<QWidget>(*pgcTemplate, "tsBase");
    auto *form = new QFormLayout(page);
    edtTemplateName = Named<QLineEdit>(*page, "edtTemplateName");
    // Accepts letters and digits of any script plus the underscore, so Chinese names can be typed
    // but blanks and hyphens cannot. The pattern also matches an empty text; CheckInput is what
    // refuses that.
    edtTemplateName->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"([\p{L}\p{N}_]*)")), edtTemplateName));
    lblTemplateNameError = ErrorLabel(*page, "lblTemplateNameError");
    form->addRow(QStringLiteral("模板名称*"), edtTemplateName);
    form->addRow(QString(), lblTemplateNameError);
    edtTemplateCode = Named<QLineEdit>(*page, "edtTemplateCode");
    lblTemplateCodeError = ErrorLabel(*page, "lblTemplateCodeError");
    form->addRow(QStringLiteral("模板编号*"), edtTemplateCode);
    form->addRow(QString(), lblTemplateCodeError);
    edtTemplateCaption = Named<QLineEdit>(*page, "edtTemplateCaption");
    form->addRow(QStringLiteral("显示标题"), edtTemplateCaption);
    const TButtonEdit catalog = ButtonEdit(*page, "edtBtnCatalog", "btnCatalog");
    edtBtnCatalog = catalog.Edit;
    connect(catalog.Button, &QToolButton::clicked, this, [this] { SelectCatalog(); });
    // A double click in the box opens the same picker as the button. The picker is what changes
    // FCatalogID together with the caption.
    OnDoubleClick(*edtBtnCatalog, [this] { SelectCatalog(); });
    lblCatalogError = ErrorLabel(*page, "lblCatalogError");
    form->addRow(QStringLiteral("目        录*"), Row(*page, "pnlCatalog", {edtBtnCatalog, catalog.Button}));
    form->addRow(QString(), lblCatalogError);
    cbbFormStyle = Named<QComboBox>(*page, "cbbFormStyle");
    cbbFormStyle->addItems({QStringLiteral("分页"), QStringLiteral("对话框")});
    form->addRow(QStringLiteral("视图类型"), cbbFormStyle);
    cbbSeq = Named<QComboBox>(*page, "cbbSeq");
    // Editable, so numbers beyond the offered 0 to 20 can be typed. Free text is then possible
    // too, which is why CheckInput tests the value and an error label follows.
    cbbSeq->setEditable(true);
    for (int seq = 0; seq <= 20; ++seq)
        cbbSeq->addItem(QString::number(seq));
    lblSeqError = ErrorLabel(*page, "lblSeqError");
    form->addRow(QStringLiteral("序号"), cbbSeq);
    form->addRow(QString(), lblSeqError);
    CreateFlagRows(*page, *form);
    return page;
}

void TStatTemplateInfoView::CreateFlagRows(QWidget &APage, QFormLayout &AForm)
{
    using namespace WidgetKit;
    QWidget *page = &APage;
    QFormLayout *form = &AForm;
    chkIsDefault = Captioned<QCheckBox>(*page, "chkIsDefault", QStringLiteral("默认模板"));
    chkIsSupoortMultiDevice = Captioned<QCheckBox>(*page, "chkIsSupoortMultiDevice", QStringLiteral("支持移动端"));
    chkDesignByTeamWork = Captioned<QCheckBox>(*page, "chkDesignByTeamWork", QStringLiteral("允许其他开发者修改"));
    form->addRow(Row(*page, "pnlFlags", {chkIsDefault, chkIsSupoortMultiDevice, chkDesignByTeamWork}));
    chkIsShowInCatalog = Captioned<QCheckBox>(*page, "chkIsShowInCatalog", QStringLiteral("在导航目录树中显示节点"));
    form->addRow(chkIsShowInCatalog);
    edtCatalogHerfCaption = Named<QLineEdit>(*page, "edtCatalogHerfCaption");
    edtCatalogHerfCaption->setPlaceholderText(QStringLiteral("不填时显示模板名称"));
    form->addRow(QStringLiteral("节点名称"), edtCatalogHerfCaption);
    cbbCatalogHrefAction = Named<QComboBox>(*page, "cbbCatalogHrefAction");
    // The item order is the stored value: InitView uses FAction as the index and SaveTemplateInfo
    // casts the index back. Inserting an item in the middle would change the meaning of saved
    // templates.
    cbbCatalogHrefAction->addItems({QStringLiteral("打开总表"), QStringLiteral("新建表单")});
    form->addRow(QStringLiteral("节点动作"), cbbCatalogHrefAction);
    edtTarget = Named<QLineEdit>(*page, "edtTarget");
    edtTarget->setPlaceholderText(QStringLiteral("不填时默认在新标签页打开"));
    form->addRow(QStringLiteral("目标窗口"), edtTarget);
    imgTemplate = Named<QToolButton>(*page, "imgTemplate");
    imgTemplate->setToolTip(QStringLiteral("点击更换图片"));
    imgTemplate->setIconSize(QSize(32, 32));
    connect(imgTemplate, &QToolButton::clicked, this, [this] { PickImage(); });
    form->addRow(imgTemplate);
    connect(chkIsShowInCatalog, &QCheckBox::toggled, this, [this] { UpdateVisible(); });
}

// Builds the lock controls as a hidden child of the view. They must exist although no tab shows
// them, because InitView loads the lock condition and the manual lock flag into them and
// SaveTemplateInfo reads both back; the template's values survive an edit this way.
QWidget *TStatTemplateInfoView::CreateLockPage()
{
    using namespace WidgetKit;
    auto *page = Named<QWidget>(*this, "tsLockExpress");
    page->hide();
    mmoLockCondition = Named<QPlainTextEdit>(*page, "mmoLockCondition");
    mmoLockCondition->setReadOnly(true);
    auto *set = Captioned<QPushButton>(*page, "btnSetLock", QStringLiteral("设置"));
    connect(set, &QPushButton::clicked, this, [this] { EditLockCondition(); });
    chcAllowManualLock = Captioned<QCheckBox>(*page, "chcAllowManualLock", QStringLiteral("允许手动加解锁"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Label(*page, QStringLiteral("锁定表达式")));
    layout->addWidget(mmoLockCondition, 1);
    layout->addWidget(set);
    layout->addWidget(Label(*page, QStringLiteral("满足上列条件的表单将被锁定，不能修改和删除")));
    layout->addWidget(chcAllowManualLock);
    return page;
}

QWidget *TStatTemplateInfoView::CreateFormListPage()
{
    auto *page = WidgetKit::Named<QWidget>(*pgcTemplate, "tsFormList");
    auto *tabs = WidgetKit::Named<QTabWidget>(*page, "tabCtrl1");
    tabs->addTab(CreateCommonTab(*tabs), QStringLiteral("常用"));
    pnlRowStyleSet = WidgetKit::Named<QWidget>(*tabs, "pnlRowStyleSet");
    // Installed empty; InitFormListPage adds the row style view to this layout when the page is
    // first shown.
    new QVBoxLayout(pnlRowStyleSet);
    tabs->addTab(pnlRowStyleSet, QStringLiteral("条件格式"));
    tabs->addTab(CreateMarkerTab(*tabs), QStringLiteral("标记"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(tabs);
    return page;
}

QWidget *TStatTemplateInfoView::CreateCommonTab(QWidget &AOwner)
{
    using namespace WidgetKit;
    auto *page = Named<QWidget>(AOwner, "tsCommon");
    auto *form = new QFormLayout(page);
    cbbViewStyleForApp = Named<QComboBox>(*page, "cbbViewStyleForApp");
    // The index is compared with and cast to TOrviAppListViewStyle in UpdateVisible and
    // SaveFormListPage, so the items must stay in the order of that enumeration.
    cbbViewStyleForApp->addItems({QStringLiteral("自动"), QStringLiteral("内容"), QStringLiteral("表格"), QStringLiteral("瀑布流")});
    form->addRow(QStringLiteral("App视图样式"), cbbViewStyleForApp);
    chkAppAutoGroupBy = Captioned<QCheckBox>(*page, "chkAppAutoGroupBy", QStringLiteral("自动分组（使用首个数据项进行分组）"));
    form->addRow(chkAppAutoGroupBy);
    // Makes a box for digits and dots. The preset text is only a start value: InitView replaces
    // the page size, and InitFormListPage the row and column counts.
    const auto countEdit = [page](const char *AName, const QString &AText) {
        auto *edit = Named<QLineEdit>(*page, AName);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"([0-9.]*)")), edit));
        edit->setText(AText);
        return edit;
    };
    edtAppStyleItemRowCount = countEdit("edtAppStyleItemRowCount", QStringLiteral("3"));
    form->addRow(QStringLiteral("指定行数"), edtAppStyleItemRowCount);
    edtAppStyleItemColCount = countEdit("edtAppStyleItemColCount", QStringLiteral("2"));
    form->addRow(QStringLiteral("指定列数"), edtAppStyleItemColCount);
    cbbPageMode = Named<QComboBox>(*page, "cbbPageMode");
    cbbPageMode->addItems({QStringLiteral("不分页"), QStringLiteral("显示分页工具栏")});
    form->addRow(QStringLiteral("分页模式"), cbbPageMode);
    edtDefPageSize = countEdit("edtDefPageSize", QStringLiteral("200"));
    form->addRow(QStringLiteral("首次加载行数"), edtDefPageSize);
    cbbDefaultView = Named<QComboBox>(*page, "cbbDefaultView");
    cbbDefaultView->addItems({QStringLiteral("列表"), QStringLiteral("透视表")});
    form->addRow(QStringLiteral("默认视图"), cbbDefaultView);
    // Both combo boxes are connected last. Filling an empty combo box already changes its index,
    // and UpdateVisible would then reach for controls that are not created yet.
    connect(cbbViewStyleForApp, &QComboBox::currentIndexChanged, this, [this] { UpdateVisible(); });
    connect(cbbPageMode, &QComboBox::currentIndexChanged, this, [this] { UpdateVisible(); });
    return page;
}

QWidget *TStatTemplateInfoView::CreateMarkerTab(QWidget &AOwner)
{
    using namespace WidgetKit;
    auto *page = Named<QWidget>(AOwner, "tsMarker");
    chkEnable = Captioned<QCheckBox>(*page, "chkEnable", QStringLiteral("启用"));
    gridKeyField = ColumnGrid(*page, "gridKeyField", {{"caption", u"数据项", cellDefault, 160}, {"isKey", u"关键数据项", cellCheckBox, 80}},
                              {"caption"});
    // A double click on the caption in column 1 flips the check box in column 2 of the same row.
    // Row 0 is the header and is left out, and so is column 2, which holds the check box itself.
    OnDoubleClick(*gridKeyField, [this] {
        const int row = gridKeyField->CurRow();
        if (row > 0 && gridKeyField->CurCol() == 1)
            gridKeyField->GetCheckBoxCells(2, row).SetChecked(!gridKeyField->GetCheckBoxCells(2, row).Checked());
    });
    auto *all = Captioned<QPushButton>(*page, "btnSelectAll", QStringLiteral("全选"));
    connect(all, &QPushButton::clicked, this, [this] { TickAllKeyFields(true); });
    auto *none = Captioned<QPushButton>(*page, "btnClearAll", QStringLiteral("清空"));
    connect(none, &QPushButton::clicked, this, [this] { TickAllKeyFields(false); });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(chkEnable);
    layout->addWidget(gridKeyField, 1);
    layout->addWidget(Row(*page, "pnlKeyButtons", {all, none}));
    layout->addWidget(Label(*page, QStringLiteral("请在左边表格中定义关键数据项。")));
    layout->addWidget(Label(*page, QStringLiteral("关键数据项的作用是快速定位标签所在的数据行。 所以可以选择一些主键数据项，或者唯一编号数据项等做为关键数据项")));
    layout->addWidget(Label(*page, QStringLiteral("如果不选择关键数据项，在定位标签时将比较整行数据，速度会慢一些。")));
    return page;
}

void TStatTemplateInfoView::CreateButtons()
{
    auto *ok = WidgetKit::Captioned<QPushButton>(*this, "btnOK", QStringLiteral("确定"));
    auto *cancel = WidgetKit::Captioned<QPushButton>(*this, "btnCancel", QStringLiteral("取消"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // The cast relies on the constructor having installed a QVBoxLayout on the view before this
    // method is called.
    static_cast<QVBoxLayout *>(layout())->addLayout(buttons);
}

// Filling.

void TStatTemplateInfoView::InitView(TOrviTableMap *ACatalogTableMap, TExpressView *AExpressView,
                                     TOrviStatTemplatePageType AStatTemplatePageType, TOrviQueryStatTemplate &ATemplate)
{
    pgcTemplate->setCurrentIndex(0);
    FCatalogTableMap = ACatalogTableMap;
    FExpressView = AExpressView;
    // Only the address is kept. The template and its fields must stay alive until SaveTemplateInfo
    // has run, since the key field grid also holds pointers to the fields.
    FSrcTemplate = &ATemplate;
    edtTemplateName->setText(ATemplate.GetName());
    edtTemplateCode->setText(ATemplate.Code);
    edtTemplateCaption->setText(ATemplate.Caption);
    chkIsSupoortMultiDevice->setChecked(ATemplate.IsSupportMultiDevice);
    cbbFormStyle->setCurrentIndex(ATemplate.FormStyle == lfsDlg ? 1 : 0);
    chkIsDefault->setChecked(ATemplate.IsDefault);
    cbbSeq->setCurrentText(QString::number(ATemplate.Seq));
    edtBtnCatalog->setText(ATemplate.Catalog);
    // The id has no control of its own; it travels beside the caption shown in edtBtnCatalog and
    // is replaced only by a successful pick.
    FCatalogID = ATemplate.CatalogID;
    chkIsShowInCatalog->setChecked(ATemplate.IsShowInCatalog);
    edtTarget->setText(ATemplate.CatalogHref().FTarget);
    edtCatalogHerfCaption->setText(ATemplate.CatalogHref().FCaption);
    cbbCatalogHrefAction->setCurrentIndex(ATemplate.CatalogHref().FAction);
    mmoLockCondition->setPlainText(ATemplate.LockCondition);
    chcAllowManualLock->setChecked(ATemplate.AllowManualLock);
    chkDesignByTeamWork->setChecked(ATemplate.Teamwork().DesignByTeamWork);
    const TOrviPageInfoConfig &paging = ATemplate.PageInfoConfig();
    cbbPageMode->setCurrentIndex(paging.PageMode == TOrviPageMode::pmTurnOver ? 1 : 0);
    // A size of zero or less is shown as 50, a size of 120 as 120. The shown number reaches the
    // template only if paging is on when saving.
    edtDefPageSize->setText(QString::number(paging.DefPageSize > 0 ? paging.DefPageSize : 50));
    ShowImage(ATemplate.ImgIndex);
    // Switching the tab fires currentChanged, which runs InitFormListPage at once. It therefore
    // has to come after FSrcTemplate and FExpressView are set.
    if (AStatTemplatePageType == lstFormList)
        pgcTemplate->setCurrentWidget(tsFormList);
    // Needed although the combo boxes and check boxes call it too: setting a control to the value
    // it already has emits no signal, so the first state would not be applied.
    UpdateVisible();
}

// Derives the state of the dependent controls from the current choices, so it can be called at any
// time and any number of times once the pages exist.
void TStatTemplateInfoView::UpdateVisible()
{
    edtDefPageSize->setEnabled(cbbPageMode->currentIndex() == 1);
    edtDefPageSize->setVisible(cbbPageMode->currentIndex() == 1);
    const bool showNode = chkIsShowInCatalog->isChecked();
    // The node settings are greyed out and not cleared; their texts are still saved and reappear
    // when the node is switched on again.
    for (QWidget *control : {static_cast<QWidget *>(edtCatalogHerfCaption), static_cast<QWidget *>(cbbCatalogHrefAction),
                             static_cast<QWidget *>(edtTarget)})
        control->setEnabled(showNode);
    const int style = cbbViewStyleForApp->currentIndex();
    // With the content style the grouping box and both counts show, with the automatic style just
    // the grouping box, and with the other two styles none of the three.
    chkAppAutoGroupBy->setVisible(style == avsAuto || style == avsContent);
    edtAppStyleItemRowCount->setVisible(style == avsContent);
    edtAppStyleItemColCount->setVisible(style == avsContent);
}

void TStatTemplateInfoView::InitFormListPage()
{
    // FRowStyleSetView doubles as the mark that the page is filled. Returning here keeps the
    // user's unsaved changes when the tab is left and shown again, and SaveTemplateInfo uses the
    // same pointer to decide whether the page is saved.
    if (FRowStyleSetView)
        return;
    TOrviQueryStatTemplate &templ = *FSrcTemplate;
    FRowStyleSetView = new TFormlistRowStyleSetView(pnlRowStyleSet);
    // Makes the view an embedded child of the panel in place of a window of its own.
    FRowStyleSetView->setWindowFlags(Qt::Widget);
    FRowStyleSetView->InitView(FExpressView, &templ.RowStyleSetManager());
    pnlRowStyleSet->layout()->addWidget(FRowStyleSetView);
    cbbDefaultView->setCurrentIndex(templ.DefaultView == qssPivotTable ? 1 : 0);
    cbbViewStyleForApp->setCurrentIndex(templ.AppViewStyle);
    chkAppAutoGroupBy->setChecked(templ.AppViewAutoGroupBy);
    edtAppStyleItemRowCount->setText(QString::number(templ.AppViewItemRowCount));
    edtAppStyleItemColCount->setText(QString::number(templ.AppViewItemColCount));
    chkEnable->setChecked(templ.CustomMarkerConfig().Enable);
    // The key fields first, each group in the template's order.
    const TOrviStatTempTableMarkerConfig &keys = templ.CustomMarkerConfig().KeyFieldConfig();
    // A copy of the pointers, so the sorting below affects the grid rows and leaves the template's
    // own field order untouched.
    std::vector<TOrviListField *> fields(templ.FieldList().begin(), templ.FieldList().end());
    // With fields A, B, C, D and the keys C and A, the rows become A, C, B, D. A plain partition
    // would not promise to keep the order inside the two groups.
    std::stable_partition(fields.begin(), fields.end(), [&keys](const TOrviListField *AField) { return keys.IndexOf(AField) >= 0; });
    // One row more than there are fields, for the header in row 0; field i therefore sits in row i
    // + 1. Without fields just the header remains.
    gridKeyField->SetRowCount(int(fields.size()) + 1);
    for (int i = 0; i < int(fields.size()); ++i) {
        // Ties the row to its field. SaveFormListPage casts this pointer back to TOrviListField,
        // so nothing of another type may be stored here.
        gridKeyField->GetRowObject(i + 1).Data = fields[std::size_t(i)];
        gridKeyField->GetCells(1, i + 1).SetAsString(fields[std::size_t(i)]->Caption());
        gridKeyField->GetCheckBoxCells(2, i + 1).SetChecked(keys.IndexOf(fields[std::size_t(i)]) >= 0);
    }
    UpdateVisible();
}

void TStatTemplateInfoView::TickAllKeyFields(bool IsChecked)
{
    for (int row = 1; row < gridKeyField->RowCount(); ++row)
        gridKeyField->GetCheckBoxCells(2, row).SetChecked(IsChecked);
}

// Pickers.

void TStatTemplateInfoView::SelectCatalog()
{
    FCatalogPicker.InitBizPageService(BizPageService());
    QString caption;
    QString key;
    // Without a pick, caption and id both keep their former values, so the two cannot drift apart.
    if (!FCatalogPicker.Pick(FCatalogTableMap, edtBtnCatalog->text(), caption, key))
        return;
    edtBtnCatalog->setText(caption);
    FCatalogID = key;
}

void TStatTemplateInfoView::PickImage()
{
    // The popup is built on the first click and reused afterwards. Its callback goes through
    // ShowImage, which updates the button's icon and the index to be saved together.
    if (!FImageView)
        FImageView = TImageSelectView::BuildImageSelectView(this, FImageIndex, [this](int AIndex) { ShowImage(AIndex); }, nullptr);
    FImageView->PopupDef(*imgTemplate);
}

void TStatTemplateInfoView::ShowImage(int AIndex)
{
    FImageIndex = AIndex;
    const TResourceManager *resources = TResourceManager::Instance();
    // A negative index stands for no image. That case, or a missing resource manager, clears the
    // icon, while FImageIndex still keeps the given value for saving.
    imgTemplate->setIcon(AIndex < 0 || !resources ? QIcon() : QIcon(QPixmap::fromImage(resources->imgList32.Image(AIndex))));
}

void TStatTemplateInfoView::EditLockCondition()
{
    // The expression editor belongs to the caller and may be absent; the condition can then not be
    // edited here.
    if (!FExpressView)
        return;
    // The editor is shared with the row style view, so its text is set anew before each showing.
    FExpressView->SetExpressStr(mmoLockCondition->toPlainText().trimmed());
    if (FExpressView->ShowDlg())
        mmoLockCondition->setPlainText(FExpressView->ExpressStr().trimmed());
}

// Checking and saving.

bool TStatTemplateInfoView::CheckInput()
{
    bool passed = true;
    QWidget *first = nullptr;
    // Records a failure without stopping, so one pass can mark several inputs. Only the first
    // failing control is remembered, for the focus.
    const auto fail = [&](QLabel &ALabel, QWidget &AControl, const QString &AText) {
        ALabel.setText(AText);
        ALabel.show();
        if (!first)
            first = &AControl;
        passed = false;
    };
    // Clears the marks of an earlier attempt, otherwise a corrected input would keep its message.
    for (QLabel *label : {lblTemplateNameError, lblTemplateCodeError, lblSeqError, lblCatalogError})
        label->hide();
    if (edtTemplateName->text().trimmed().isEmpty())
        fail(*lblTemplateNameError, *edtTemplateName, QStringLiteral("模板名称为空，请输入模板名称!"));
    if (edtTemplateCode->text().trimmed().isEmpty())
        fail(*lblTemplateCodeError, *edtTemplateCode, QStringLiteral("模板编号为空, 请检查模板编号"));
    // An empty number counts as 0. This must come before the integer test, which would reject the
    // empty text.
    if (cbbSeq->currentText().trimmed().isEmpty())
        cbbSeq->setCurrentText(QStringLiteral("0"));
    if (!StatTemplateInfoViewP::IsInteger(cbbSeq->currentText().trimmed()))
        fail(*lblSeqError, *cbbSeq, QStringLiteral("请输入有效的正数序号"));
    if (edtBtnCatalog->text().trimmed().isEmpty())
        fail(*lblCatalogError, *edtBtnCatalog, QStringLiteral("模板分类为空，请选择模板分类!"));
    // If the code and the catalog are both empty, both labels show and the code gets the focus.
    // The page is switched first because these inputs are all on the basic page. The page size is
    // not looked at until they pass.
    if (first) {
        pgcTemplate->setCurrentIndex(0);
        first->setFocus();
        return false;
    }
    // The size matters only with paging on. Its validator admits dots, so "2.5" can be typed and
    // is caught here; an empty box becomes 50 and passes.
    if (cbbPageMode->currentIndex() == 1) {
        if (edtDefPageSize->text().trimmed().isEmpty())
            edtDefPageSize->setText(QStringLiteral("50"));
        if (!StatTemplateInfoViewP::IsInteger(edtDefPageSize->text().trimmed())) {
            pgcTemplate->setCurrentWidget(tsFormList);
            ShowHintMsg(QStringLiteral("请输入有效的加载行数"), QStringLiteral("提示"));
            return false;
        }
    }
    return passed;
}

// Expects input that passed CheckInput: the sequence number and page size are converted without
// looking for errors, and a text that does not parse would be stored as 0.
void TStatTemplateInfoView::SaveTemplateInfo()
{
    TOrviQueryStatTemplate &templ = *FSrcTemplate;
    QString name;
    // The helper delivers the adjusted name through its second argument, so the stored name can
    // differ from the typed one.
    TOrviTemplateHelper::FixedupTemplateName(edtTemplateName->text(), name);
    templ.SetName(name);
    templ.Code = TOrviNameHelper::FixedName(edtTemplateCode->text());
    templ.Caption = edtTemplateCaption->text().trimmed();
    templ.IsSupportMultiDevice = chkIsSupoortMultiDevice->isChecked();
    templ.ImgIndex = FImageIndex;
    templ.Catalog = edtBtnCatalog->text();
    templ.CatalogID = FCatalogID;
    templ.IsShowInCatalog = chkIsShowInCatalog->isChecked();
    templ.CatalogHref().FTarget = edtTarget->text();
    templ.CatalogHref().FCaption = edtCatalogHerfCaption->text();
    // A combo box without a selection reports -1; it is raised to 0, the first action, before the
    // cast.
    templ.CatalogHref().FAction = TOrviCatalogHrefAction(std::max(cbbCatalogHrefAction->currentIndex(), 0));
    templ.FormStyle = cbbFormStyle->currentIndex() == 1 ? lfsDlg : lfsPage;
    templ.IsDefault = chkIsDefault->isChecked();
    templ.Seq = cbbSeq->currentText().trimmed().toInt();
    templ.LockCondition = mmoLockCondition->toPlainText().trimmed();
    templ.AllowManualLock = chcAllowManualLock->isChecked();
    templ.Teamwork().DesignByTeamWork = chkDesignByTeamWork->isChecked();
    TOrviPageInfoConfig &paging = templ.PageInfoConfig();
    // With paging off only the mode is written. A template with a page size of 120 keeps it and
    // shows it again when paging is switched back on.
    if (cbbPageMode->currentIndex() == 1) {
        paging.PageMode = TOrviPageMode::pmTurnOver;
        paging.DefPageSize = edtDefPageSize->text().trimmed().toInt();
    } else {
        paging.PageMode = TOrviPageMode::pmNone;
    }
    // If the list page was never shown, its controls hold presets and not the template's values.
    // Saving them would overwrite the list settings and empty the key fields.
    if (FRowStyleSetView)
        SaveFormListPage();
}

void TStatTemplateInfoView::SaveFormListPage()
{
    TOrviQueryStatTemplate &templ = *FSrcTemplate;
    FRowStyleSetView->Save();
    templ.AppViewStyle = TOrviAppListViewStyle(std::max(cbbViewStyleForApp->currentIndex(), 0));
    templ.DefaultView = cbbDefaultView->currentIndex() == 1 ? qssPivotTable : qssDataList;
    // The box is hidden for the other styles but may still be ticked. If it was ticked under the
    // content style and the style then changed to the table, false is stored.
    templ.AppViewAutoGroupBy = chkAppAutoGroupBy->isChecked() &&
                               (templ.AppViewStyle == avsAuto || templ.AppViewStyle == avsContent);
    // The counts are written for the content style only; under another style the template keeps
    // its former ones. An unreadable entry falls back to 3 rows or 2 columns.
    if (templ.AppViewStyle == avsContent) {
        templ.AppViewItemRowCount = StatTemplateInfoViewP::CountOr(*edtAppStyleItemRowCount, 3);
        templ.AppViewItemColCount = StatTemplateInfoViewP::CountOr(*edtAppStyleItemColCount, 2);
    }
    TOrviStatTempCustomMarkerConfig &markers = templ.CustomMarkerConfig();
    markers.Enable = chkEnable->isChecked();
    // The key list is rebuilt from the ticks, so unticked fields drop out. Clearing it first is
    // possible because the rows point to the template's fields and not to entries of this list.
    // The new order is that of the rows.
    markers.KeyFieldConfig().Clear();
    for (int row = 1; row < gridKeyField->RowCount(); ++row)
        if (gridKeyField->GetCheckBoxCells(2, row).Checked())
            markers.KeyFieldConfig().Add(static_cast<TOrviListField *>(gridKeyField->GetRowObject(row).Data));
}

// The dialog stays open with its messages while a check fails. A confirmed result therefore
// implies checked input, which Run relies on when it saves.
void TStatTemplateInfoView::Confirm()
{
    if (CheckInput())
        SetModalResult(mrOk);
}

bool TStatTemplateInfoView::Run(const TOrviBizPageService &ABizPageService, TOrviTableMap *ACatalogTableMap,
                                TOrviStatTemplatePageType AStatTemplatePageType, TOrviQueryStatTemplate &ATemplate,
                                TExpressView *AExpressView, bool IsPassedAtOnce)
{
    TStatTemplateInfoView view;
    view.InitBizPageService(ABizPageService);
    view.InitView(ACatalogTableMap, AExpressView, AStatTemplatePageType, ATemplate);
    // With IsPassedAtOnce a valid template returns here without a dialog and without being
    // written. Otherwise the dialog opens with the error labels already set by this check.
    if (IsPassedAtOnce && view.CheckInput())
        return true;
    if (!view.ShowDlg())
        return false;
    view.SaveTemplateInfo();
    return true;
}

bool TStatTemplateInfoView::Execute(const TOrviBizPageService &ABizPageService, TOrviTableMap *ACatalogTableMap,
                                    TOrviStatTemplatePageType AStatTemplatePageType, TOrviQueryStatTemplate &ATemplate,
                                    TExpressView *AExpressView)
{
    return Run(ABizPageService, ACatalogTableMap, AStatTemplatePageType, ATemplate, AExpressView, false);
}

// True means that the template passed as it was or that the user corrected and confirmed it in the
// dialog; false means that the dialog was left without confirming.
bool TStatTemplateInfoView::CheckTemplateInfo(const TOrviBizPageService &ABizPageService, TOrviTableMap *ACatalogTableMap,
                                              TOrviQueryStatTemplate &ATemplate, TExpressView *AExpressView)
{
    return Run(ABizPageService, ACatalogTableMap, lstBase, ATemplate, AExpressView, true);
}
