/*
 * Builds the form-list settings page and edits a clone of the template's form-list configuration,
 * so the template itself changes when Save assigns the clone back. The constructor creates the
 * widgets without data; Load makes the clone and must run before the rest, as nearly all handlers
 * and Save work on it. The filter and side bar tabs are filled by TabShown when they are first
 * opened, and Save skips their views if that did not happen. Some edits, such as heights, font,
 * date field and linked forms, go into the clone at once, while others stay in their controls
 * until Save. User changes are reported through Edited().
 */
#include "UserTemplateInfoPages_p.h"

#include "DataKeyFilter_p.h"
#include "ExpressView.h"
#include "FormlistRowStyleSetView.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviFieldMap.h"
#include "OrviDataListPageInfoControl.h"
#include "OrviDlgButtons.h"
#include "OrviFilterDefine.h"
#include "OrviFormListConfig.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviTableMap.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "SideBarConfigView.h"
#include "SortTreeDefineView.h"
#include "WidgetKit.h"
#include "TableSelectView.h"

#include <CommonDialogs.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace UserTemplateInfoFormListP {

using namespace WidgetKit;

// The number edits of the form list take digits, "." and Backspace.
bool IsNumberKey(QChar AKey, const QLineEdit &)
{
    // Checks single keys, not the whole text, so "1.5" can still be typed; what such a text is
    // worth is decided later by NumberOr.
    return AKey.isDigit() || AKey == u'.' || AKey == u'\b';
}

QLineEdit *NumberEdit(QWidget &AParent, const char *AName)
{
    QLineEdit *edit = Named<QLineEdit>(AParent, AName);
    DataKeyFilter::Install(*edit, IsNumberKey);
    return edit;
}

// The number of a text; ADefault for any other text.
int NumberOr(const QString &AText, int ADefault)
{
    bool isNumber = false;
    // Whole numbers in the range of int are accepted. " 12 " gives 12, while "1.5", an empty text
    // or a number too large gives ADefault. There is no lower limit here; a caller that needs one
    // applies it itself.
    const int value = AText.trimmed().toInt(&isNumber);
    return isNumber ? value : ADefault;
}

// The list font through a cell style, which speaks both forms.
QFont ToQFont(const TOrviListFont &AFont)
{
    // The colour is not part of a QFont, so ChooseDefaultFont passes it to the dialog separately.
    TGxGridStyle style;
    style.SetFontName(AFont.Family);
    style.SetFontSize(AFont.Size);
    style.SetFontStyle(AFont.Style);
    return style.VclFont();
}

// The way back from ToQFont. It leaves the colour of the list font as it was; the caller sets that
// from the dialog's own colour value.
void AssignQFont(const QFont &AFont, TOrviListFont &AListFont)
{
    TGxGridStyle style;
    style.SetFont(AFont);
    AListFont.Family = style.FontName();
    AListFont.Size = style.FontSize();
    AListFont.Style = style.FontStyle();
}

} // namespace UserTemplateInfoFormListP

TTemplateInfoFormListPage::TTemplateInfoFormListPage(TTemplateInfoContext &AContext)
    : TTemplateInfoPage(AContext, "tsFormList", QStringLiteral("总表设置"))
{
    tabCtrlFormListSet = UserTemplateInfoFormListP::Named<QTabWidget>(Page(), "tabCtrlFormListSet");
    // The order of the tabs matters: StartControl selects index 0, and Load and ShowSortTreeTab
    // reach the sort tree by index 1. A tab inserted before these would break them.
    tabCtrlFormListSet->addTab(CreateCommonTab(), QStringLiteral("常用"));
    tabCtrlFormListSet->addTab(UserTemplateInfoFormListP::Named<QWidget>(Page(), "tsSortTree"), QStringLiteral("分类树"));
    // The tab gets an empty layout now; Load adds the sort tree view to it once there is a clone
    // to show.
    new QVBoxLayout(tabCtrlFormListSet->widget(1));
    tabCtrlFormListSet->addTab(CreateFilterTab(), QStringLiteral("过滤配置"));
    tabCtrlFormListSet->addTab(CreateStyleTab(), QStringLiteral("样式配置"));
    tabCtrlFormListSet->addTab(CreateLinkedFormTab(), QStringLiteral("关联表单"));
    tabCtrlFormListSet->addTab(CreateThumbnailTab(), QStringLiteral("缩略图"));
    FSideBarTab = UserTemplateInfoFormListP::Named<QWidget>(Page(), "tsFormListSideBar");
    // Empty until TabShown creates the side bar view in it.
    new QVBoxLayout(FSideBarTab);
    tabCtrlFormListSet->addTab(FSideBarTab, QStringLiteral("边栏设置"));
    auto *layout = new QVBoxLayout(&Page());
    layout->addWidget(tabCtrlFormListSet);
    // Connected after the tabs are added, because the first tab added to a QTabWidget becomes
    // current and would signal a change during construction.
    QObject::connect(tabCtrlFormListSet, &QTabWidget::currentChanged, tabCtrlFormListSet,
                     [this](int AIndex) { TabShown(AIndex); });
}

// Defaulted here, where TableSelectView.h is included: the std::unique_ptr that holds the picker
// needs the complete type to destroy it.
TTemplateInfoFormListPage::~TTemplateInfoFormListPage() = default;

QWidget *TTemplateInfoFormListPage::CreateCommonTab()
{
    using namespace UserTemplateInfoFormListP;
    auto *tab = Named<QWidget>(Page(), "tsComm");
    edtFormlistCaption = Named<QLineEdit>(*tab, "edtFormlistCaption");
    chkIsDontShowZero = Captioned<QCheckBox>(*tab, "chkIsDontShowZero", QStringLiteral("不显示0"));
    cbbViewStyleForApp = Named<QComboBox>(*tab, "cbbViewStyleForApp");
    // The position in the list is the stored value: LoadCommon selects by AppViewStyle and
    // SaveCommon casts the index back. The captions must therefore keep the order of
    // TOrviAppListViewStyle.
    for (const auto &style : OrviAppListViewStyleCaptions)
        cbbViewStyleForApp->addItem(QString::fromUtf16(style.Name.data(), qsizetype(style.Name.size())));
    chkAppAutoGroupBy =
        Captioned<QCheckBox>(*tab, "chkAppAutoGroupBy", QStringLiteral("自动分组（使用首个数据项进行分组）"));
    edtAppStyleItemRowCount = NumberEdit(*tab, "edtAppStyleItemRowCount");
    edtAppStyleItemColCount = NumberEdit(*tab, "edtAppStyleItemColCount");
    chkIsShowDetail = Captioned<QCheckBox>(*tab, "chkIsShowDetail", QStringLiteral("显示明细数据"));
    cbbChildTable = Named<QComboBox>(*tab, "cbbChildTable");
    // An explicitly hidden widget stays hidden when its parent is shown. The box is still filled
    // on loading and read by SaveCommon, so a stored child table is carried through.
    cbbChildTable->hide();
    // The rows are kept as members so that UpdateCommonVisible can hide the labels together with
    // their controls.
    FAppAutoGroupRow = Row(*tab, "pnlAppAutoGroup", {chkAppAutoGroupBy});
    FAppCountRows = Row(*tab, "pnlAppCounts",
                        {Label(*tab, QStringLiteral("指定行数")), edtAppStyleItemRowCount,
                         Label(*tab, QStringLiteral("指定列数")), edtAppStyleItemColCount});
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(Row(*tab, "pnlFormlistCaption", {Label(*tab, QStringLiteral("标题")), edtFormlistCaption}));
    layout->addWidget(chkIsDontShowZero);
    layout->addWidget(Row(*tab, "pnlAppViewStyle", {Label(*tab, QStringLiteral("App视图样式")), cbbViewStyleForApp}));
    layout->addWidget(FAppAutoGroupRow);
    layout->addWidget(FAppCountRows);
    layout->addWidget(Row(*tab, "pnlDetail", {Label(*tab, QStringLiteral("明细设置")), chkIsShowDetail, cbbChildTable}));
    layout->addWidget(CreatePagingPanel(*tab));
    layout->addStretch();
    // textEdited, clicked and activated are emitted for user input and not for setText, setChecked
    // or setCurrentIndex. LoadCommon can therefore fill these controls without marking the page as
    // edited.
    for (QLineEdit *edit : {edtFormlistCaption, edtAppStyleItemRowCount, edtAppStyleItemColCount})
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { Edited(); });
    for (QCheckBox *box : {chkIsDontShowZero, chkAppAutoGroupBy, chkIsShowDetail})
        QObject::connect(box, &QCheckBox::clicked, box, [this] { Edited(); });
    for (QComboBox *combo : {cbbViewStyleForApp, cbbChildTable})
        QObject::connect(combo, &QComboBox::activated, combo, [this] {
            // The rows shown depend on the style chosen, so they are updated before the edit is
            // reported.
            UpdateCommonVisible();
            Edited();
        });
    return tab;
}

QWidget *TTemplateInfoFormListPage::CreatePagingPanel(QWidget &ATab)
{
    using namespace UserTemplateInfoFormListP;
    pnlPage = Group(ATab, "pnlPage", QStringLiteral("分页设置"));
    // The box chooses the page mode: checked means pmTurnOver, unchecked pmAddMore.
    checkBoxIsNoUseRowIndex = Captioned<QCheckBox>(*pnlPage, "checkBoxIsNoUseRowIndex", QStringLiteral("显示分页工具栏"));
    // Kept as a member because UpdateCommonVisible changes its wording: the same number is the
    // page size in one mode and the first load in the other.
    lblDefPageSize = Label(*pnlPage, QStringLiteral("首次加载行数"));
    edtDefPageSize = NumberEdit(*pnlPage, "edtDefPageSize");
    edtIncRowCount = NumberEdit(*pnlPage, "edtIncRowCount");
    FIncRowCountRow = Row(*pnlPage, "pnlIncRowCount", {Label(*pnlPage, QStringLiteral("动态加载行数")), edtIncRowCount});
    auto *layout = new QVBoxLayout(pnlPage);
    layout->addWidget(checkBoxIsNoUseRowIndex);
    layout->addWidget(Row(*pnlPage, "pnlDefPageSize", {lblDefPageSize, edtDefPageSize}));
    layout->addWidget(FIncRowCountRow);
    for (QLineEdit *edit : {edtDefPageSize, edtIncRowCount})
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { Edited(); });
    // Turning pages has no use for the incremental row count, so a click also shows or hides that
    // row.
    QObject::connect(checkBoxIsNoUseRowIndex, &QCheckBox::clicked, checkBoxIsNoUseRowIndex, [this] {
        UpdateCommonVisible();
        Edited();
    });
    return pnlPage;
}

QWidget *TTemplateInfoFormListPage::CreateFilterTab()
{
    using namespace UserTemplateInfoFormListP;
    // Creates empty controls; the member lets TabShown recognise the tab and fill it when it is
    // first opened.
    FFilterTab = Named<QWidget>(Page(), "tsFilter");
    QWidget &tab = *FFilterTab;
    cbbDateField = Named<QComboBox>(tab, "cbbDateField");
    chkFilterRow = Captioned<QCheckBox>(tab, "chkFilterRow", QStringLiteral("显示查询行"));
    chkCustomFilter = Captioned<QCheckBox>(tab, "chkCustomFilter", QStringLiteral("显示高级查询"));
    gridAdvanceFitlerField = ColumnGrid(tab, "gridAdvanceFitlerField",
                                        {{"Field", u"数据项", cellDefault, 160}, {"Checked", u"允许查询", cellCheckBox, 60}},
                                        {"Field"});
    auto *bar = Named<QToolBar>(tab, "pnlAdvanceFilterTool");
    // These controls are collected for TOrviAdvanceFilterController, which InitAdvanceFilter
    // creates. No signal of theirs is connected on this page.
    FAdvanceControls.Grid = gridAdvanceFitlerField;
    FAdvanceControls.chkCustomFilter = chkCustomFilter;
    FAdvanceControls.rbPanel = Captioned<QRadioButton>(tab, "rbFilterPanel", QStringLiteral("面板"));
    FAdvanceControls.rbDialog = Captioned<QRadioButton>(tab, "rbFilterDialog", QStringLiteral("对话框"));
    FAdvanceControls.btnDelete = OrviAddToolButton(*bar, QStringLiteral("btnDelAdvanceField"), QStringLiteral("删除"));
    FAdvanceControls.btnMoveUp = OrviAddToolButton(*bar, QStringLiteral("btnAdvanceFieldUp"), QStringLiteral("上移"));
    FAdvanceControls.btnMoveDown = OrviAddToolButton(*bar, QStringLiteral("btnAdvanceFieldDown"), QStringLiteral("下移"));
    QLabel *styleLabel = Label(tab, QStringLiteral("显示方式"));
    QLabel *hint = Label(tab, QStringLiteral("（请勾选需要显示在高级查询中的数据项）"));
    // The two labels and the tool bar are also laid out below, so each is created once and shared
    // between the layout and the controller.
    FAdvanceControls.Details = {styleLabel, bar, hint};
    auto *layout = new QVBoxLayout(&tab);
    layout->addWidget(Row(tab, "pnlDateField", {Label(tab, QStringLiteral("日期数据项")), cbbDateField}));
    layout->addWidget(chkFilterRow);
    layout->addWidget(chkCustomFilter);
    layout->addWidget(Row(tab, "pnlFilterStyle", {styleLabel, FAdvanceControls.rbPanel, FAdvanceControls.rbDialog}));
    layout->addWidget(bar);
    layout->addWidget(hint);
    layout->addWidget(gridAdvanceFitlerField, 1);
    QObject::connect(cbbDateField, &QComboBox::activated, cbbDateField, [this] { DateFieldChosen(); });
    QObject::connect(chkFilterRow, &QCheckBox::clicked, chkFilterRow, [this] { FilterRowClicked(); });
    return FFilterTab;
}

QWidget *TTemplateInfoFormListPage::CreateStyleTab()
{
    using namespace UserTemplateInfoFormListP;
    auto *tab = Named<QWidget>(Page(), "tsColor");
    QGroupBox *base = Group(*tab, "grpRowBaseStyle", QStringLiteral("行基础样式设置"));
    gridFontDemo = ColumnGrid(*base, "gridFontDemo", {{"Item1", u"数据项1", cellDefault, 120}, {"Item2", u"数据项2", cellDefault, 120}});
    // The header and two sample rows; PaintFontDemo shows the chosen font and heights on them.
    gridFontDemo->SetRowCount(3);
    for (int row = 1; row < 3; ++row)
        for (int col = 1; col < 3; ++col)
            gridFontDemo->GetCells(col, row).SetText(QStringLiteral("数据项%1").arg(col));
    btnStyleDefFont = Captioned<QPushButton>(*base, "btnStyleDefFont", QStringLiteral("设置默认字体"));
    edtDefRowHeight = NumberEdit(*base, "edtDefRowHeight");
    edtMaxRowHeight = NumberEdit(*base, "edtMaxRowHeight");
    chkAutoAdjust = Captioned<QCheckBox>(*base, "chkAutoAdjust", QStringLiteral("自动调整行高(会影响加载速度,1000条约1秒)"));
    // A row of its own, so the maximum height can be hidden while automatic adjustment is off.
    FMaxRowHeightRow = Row(*base, "pnlMaxRowHeight", {Label(*base, QStringLiteral("最大高度")), edtMaxRowHeight});
    auto *baseLayout = new QVBoxLayout(base);
    baseLayout->addWidget(gridFontDemo);
    baseLayout->addWidget(Row(*base, "pnlRowHeight",
                              {btnStyleDefFont, Label(*base, QStringLiteral("默认行高")), edtDefRowHeight, chkAutoAdjust}));
    baseLayout->addWidget(FMaxRowHeightRow);
    QGroupBox *rows = Group(*tab, "grpRowStyle", QStringLiteral("行条件样式设置"));
    new QVBoxLayout(rows);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(base);
    layout->addWidget(rows, 1);
    QObject::connect(btnStyleDefFont, &QPushButton::clicked, btnStyleDefFont, [this] { ChooseDefaultFont(); });
    // The clone does not exist yet when this is connected. The lambda looks up the height when the
    // user types, which is after Load.
    QObject::connect(edtDefRowHeight, &QLineEdit::textEdited, edtDefRowHeight,
                     [this] { RowHeightEdited(*edtDefRowHeight, FClone->RowHeightConfig().DefHeight); });
    QObject::connect(edtMaxRowHeight, &QLineEdit::textEdited, edtMaxRowHeight,
                     [this] { RowHeightEdited(*edtMaxRowHeight, FClone->RowHeightConfig().MaxHeight); });
    QObject::connect(chkAutoAdjust, &QCheckBox::clicked, chkAutoAdjust, [this] {
        // The check box state itself is not written to the clone here; Save does that.
        // PaintFontDemo reads the box, so the sample is already up to date.
        FMaxRowHeightRow->setVisible(chkAutoAdjust->isChecked());
        PaintFontDemo();
        Edited();
    });
    return tab;
}

void TTemplateInfoFormListPage::Load()
{
    // Comes first, because the steps below read from the clone or hand out pointers into it. The
    // views created here keep working on this clone, so it must not be replaced while they are in
    // use.
    FClone = Operate().FormListConfig().Clone();
    LoadCommon();
    FSortTreeDefineView = new TSortTreeDefineView(tabCtrlFormListSet->widget(1));
    // Qt::Widget makes the view an embedded child of the tab instead of a window of its own.
    FSortTreeDefineView->setWindowFlags(Qt::Widget);
    FSortTreeDefineView->VisiblePanel(false);
    FSortTreeDefineView->InitBizPageService(FContext.BizPageService);
    // Stored in a member because InitView receives its address; a local list would be gone after
    // Load.
    FSortBindFiledList = FContext.MasterFields();
    FSortTreeDefineView->InitView(&Operate(), &FClone->SortTreeDefine(), &FSortBindFiledList, FContext.DataSpecHelper);
    // Set after InitView, so filling the view does not mark the page as edited.
    FSortTreeDefineView->FOnChanged = [this] { Edited(); };
    tabCtrlFormListSet->widget(1)->layout()->addWidget(FSortTreeDefineView);
    LoadStyle();
    LoadLinkedForms();
    LoadThumbnails();
}

void TTemplateInfoFormListPage::LoadCommon()
{
    const TOrviFormListConfig &config = *FClone;
    edtFormlistCaption->setText(config.Caption);
    chkIsDontShowZero->setChecked(config.IsDontShowZero);
    cbbViewStyleForApp->setCurrentIndex(config.AppViewStyle);
    chkAppAutoGroupBy->setChecked(config.AppViewAutoGroupBy);
    // A count of zero or less is shown as the default, 3 rows and 2 columns, the same values
    // SaveCommon uses for a text that is no number.
    edtAppStyleItemRowCount->setText(QString::number(config.AppViewItemRowCount > 0 ? config.AppViewItemRowCount : 3));
    edtAppStyleItemColCount->setText(QString::number(config.AppViewItemColCount > 0 ? config.AppViewItemColCount : 2));
    LoadChildTables();
    LoadPaging();
    // Runs last, since it reads the style box and the paging box filled above.
    UpdateCommonVisible();
}

void TTemplateInfoFormListPage::LoadChildTables()
{
    cbbChildTable->clear();
    // Index 0 means no child table; SaveCommon looks up a table for indexes above 0.
    cbbChildTable->addItem(QStringLiteral("无"));
    for (const TOrviTableMap *table : Operate().TableMaps())
        if (table != FContext.MasterTable)
            cbbChildTable->addItem(table->Caption());
    // One of the tables is the master, so details need at least two. With a single table both
    // controls are disabled but still show the stored state.
    const bool hasDetail = Operate().TableMaps().Count() >= 2;
    chkIsShowDetail->setEnabled(hasDetail);
    cbbChildTable->setEnabled(hasDetail);
    chkIsShowDetail->setChecked(FClone->IsShowDetail);
    const TOrviTableMap *expand = FClone->ExpandByChildTable();
    // findText gives -1 for a caption that is not in the list, and max turns that into 0, the "无"
    // entry.
    cbbChildTable->setCurrentIndex(expand ? std::max(cbbChildTable->findText(expand->Caption()), 0) : 0);
}

void TTemplateInfoFormListPage::LoadPaging()
{
    const TOrviPageInfoConfig &paging = FClone->PageInfoConfig();
    // Templates with a tree structure show no paging settings. The controls are filled all the
    // same, because SavePaging reads them in either case.
    pnlPage->setVisible(!FContext.SrcTemplate->GetIsTreeStruct());
    checkBoxIsNoUseRowIndex->setChecked(paging.PageMode == TOrviPageMode::pmTurnOver);
    edtDefPageSize->setText(QString::number(paging.DefPageSize));
    edtIncRowCount->setText(QString::number(paging.IncRowCount));
}

void TTemplateInfoFormListPage::UpdateCommonVisible()
{
    const int style = cbbViewStyleForApp->currentIndex();
    // These conditions match those in SaveCommon: a setting whose row is hidden for the style is
    // not saved either. Change both together.
    FAppAutoGroupRow->setVisible(style == avsAuto || style == avsContent);
    FAppCountRows->setVisible(style == avsContent);
    const bool turnOver = checkBoxIsNoUseRowIndex->isChecked();
    lblDefPageSize->setText(turnOver ? QStringLiteral("每页加载数量") : QStringLiteral("首次加载行数"));
    FIncRowCountRow->setVisible(!turnOver);
}

void TTemplateInfoFormListPage::LoadStyle()
{
    const TOrviRowHeightConfig &heights = FClone->RowHeightConfig();
    edtDefRowHeight->setText(QString::number(heights.DefHeight));
    edtMaxRowHeight->setText(QString::number(heights.MaxHeight));
    chkAutoAdjust->setChecked(heights.IsAutoAdjust);
    FMaxRowHeightRow->setVisible(heights.IsAutoAdjust);
    // The group box is found by the name given in CreateStyleTab, which keeps no pointer to it;
    // the two names must agree.
    auto *host = Page().findChild<QGroupBox *>(QStringLiteral("grpRowStyle"));
    FRowStyleSetView = new TFormlistRowStyleSetView(host);
    host->layout()->addWidget(FRowStyleSetView);
    FRowStyleSetView->InitView(FContext.ExpressView, &FClone->StyleConfig().Row());
    FRowStyleSetView->FOnChanged = [this] { Edited(); };
    // The expression view comes from the context and may be absent. Both of its options are
    // switched off for use on this page.
    if (FContext.ExpressView) {
        FContext.ExpressView->SetIsShowFieldNewOld(false);
        FContext.ExpressView->SetIsBindFieldFuncs(false);
    }
    // Comes after the check box is set, since the sample takes the automatic adjustment from the
    // box and not from the clone.
    PaintFontDemo();
}

void TTemplateInfoFormListPage::TabShown(int AIndex)
{
    QWidget *tab = tabCtrlFormListSet->widget(AIndex);
    // Before Load there is nothing to show, and the tab is not counted as initialised, so a later
    // visit still fills it.
    if (!FClone)
        return;
    if (tab == FFilterTab && !FHasInitFilterTab) {
        // Set before the call because InitFilterTab can show a message; a tab change during it
        // will not start the filling again.
        FHasInitFilterTab = true;
        InitFilterTab();
    } else if (tab == FSideBarTab && !FFormListSideBarView) {
        // Created on the first visit; the pointer itself marks the tab as done, and Save tests it
        // as well.
        FFormListSideBarView = new TSideBarConfigView(FSideBarTab);
        FFormListSideBarView->setWindowFlags(Qt::Widget);
        FFormListSideBarView->InitBizPageService(FContext.BizPageService);
        FFormListSideBarView->Init(&FClone->SideBarConfig());
        FFormListSideBarView->OnChanged = [this](TOrviBizConfigView &) { Edited(); };
        FSideBarTab->layout()->addWidget(FFormListSideBarView);
    }
}

void TTemplateInfoFormListPage::ShowSortTreeTab()
{
    tabCtrlFormListSet->setCurrentIndex(1);
}

QWidget *TTemplateInfoFormListPage::StartControl() const
{
    // The returned edit lies on the first tab, so that tab must be current before the edit can
    // take the focus.
    tabCtrlFormListSet->setCurrentIndex(0);
    return edtFormlistCaption;
}

// The date field must be a date or timestamp field of the master table.
void TTemplateInfoFormListPage::InitFilterTab()
{
    cbbDateField->clear();
    // Entry 0 is blank and stands for no date field.
    cbbDateField->addItem(QString());
    for (const TOrviField *field : FContext.MasterFields())
        if (field->FieldType() == lftDate || field->FieldType() == lftTimestamp)
            cbbDateField->addItem(field->Caption());
    TOrviFilterDefine &filters = FClone->FilterDefine();
    // The cast relies on Find returning an item of the type whose ItemType is asked for.
    auto *calendar = static_cast<TOrviCalendarFilterDefine *>(filters.Find(TOrviCalendarFilterDefine::ItemType()));
    if (calendar && calendar->Field()) {
        const int index = cbbDateField->findText(calendar->Field()->Caption());
        // A stored field that is not offered gives -1, for instance a text field. The user is
        // told, the field is cleared in the clone and the page counts as edited, although the user
        // changed nothing. The box then shows entry 0.
        if (index <= 0) {
            ShowHintMsg(QStringLiteral("设置的日期过滤数据项:%1不是日期类型, 已置空，请检查！").arg(calendar->Field()->Caption()),
                        QStringLiteral("提示"));
            calendar->SetField(nullptr);
            Edited();
        }
        cbbDateField->setCurrentIndex(std::max(index, 0));
    }
    const TOrviFilterDefineItem *filterRow = filters.Find(TOrviFilterRowDefine::ItemType());
    // A missing filter row and a disabled one look the same, unchecked; FilterRowClicked treats
    // them differently.
    chkFilterRow->setChecked(filterRow && !filterRow->Disabled);
    InitAdvanceFilter();
}

void TTemplateInfoFormListPage::InitAdvanceFilter()
{
    // The controller works directly on the clone's filter definitions and on the controls
    // collected in CreateFilterTab.
    FAdvanceFilterController = new TOrviAdvanceFilterController(FContext.View, FAdvanceControls, FClone->FilterDefine(),
                                                                *FContext.MasterTable);
    // Set before InitView, unlike the sort tree and row style views, so a change reported while
    // the view is being filled does reach Edited().
    FAdvanceFilterController->OnChanged = [this] { Edited(); };
    FAdvanceFilterController->InitView();
}

void TTemplateInfoFormListPage::DateFieldChosen()
{
    TOrviFilterDefine &filters = FClone->FilterDefine();
    auto *calendar = static_cast<TOrviCalendarFilterDefine *>(filters.Find(TOrviCalendarFilterDefine::ItemType()));
    // The calendar item is created with the first choice and then stays; a later choice changes
    // just its field.
    if (!calendar)
        calendar = filters.CreateAndAdd<TOrviCalendarFilterDefine>();
    calendar->SetField(FContext.MasterTable->FindFieldMapByCaption(cbbDateField->currentText()));
    Edited();
}

void TTemplateInfoFormListPage::FilterRowClicked()
{
    TOrviFilterDefine &filters = FClone->FilterDefine();
    TOrviFilterDefineItem *filterRow = filters.Find(TOrviFilterRowDefine::ItemType());
    // An item is created when the box is checked and none exists. Unchecking keeps the item and
    // disables it, so its other settings are still there when the box is checked again.
    if (chkFilterRow->isChecked() && !filterRow)
        filterRow = filters.CreateAndAdd<TOrviFilterRowDefine>();
    if (filterRow)
        filterRow->Disabled = !chkFilterRow->isChecked();
    Edited();
}

// A height is a whole number of at least 2, else 100; the edit shows what
// is kept.
void TTemplateInfoFormListPage::RowHeightEdited(QLineEdit &AEdit, std::int32_t &AHeight)
{
    const QString typed = AEdit.text().trimmed();
    // Runs at each change of the text. "25" is kept as 25, an empty text becomes 100 and "1"
    // becomes 2. AHeight refers to the clone, so the value is stored at once.
    AHeight = std::max(UserTemplateInfoFormListP::NumberOr(typed, 100), 2);
    // Rewritten when the text differs from the kept number, for example "025" for 25; otherwise
    // the text and the cursor are left alone. setText does not emit textEdited, so this handler is
    // not called again.
    if (QString::number(AHeight) != typed) {
        const TOrviUpdateScope update(*FContext.View);
        AEdit.setText(QString::number(AHeight));
    }
    PaintFontDemo();
    Edited();
}

void TTemplateInfoFormListPage::ChooseDefaultFont()
{
    // A reference into the clone: the assignments below change the configuration directly, and the
    // sample reads the same font.
    TOrviListFont &font = FClone->StyleConfig().Def().Font;
    const std::optional<plat::TFontChoice> chosen =
        plat::Dialogs().ChooseFont({UserTemplateInfoFormListP::ToQFont(font), plat::ToQColor(font.Color)});
    // Cancelling the dialog leaves the font untouched and reports no edit.
    if (!chosen)
        return;
    UserTemplateInfoFormListP::AssignQFont(chosen->Font, font);
    // The colour is taken over separately, as AssignQFont does not set it.
    font.Color = plat::FromQColor(chosen->Color);
    PaintFontDemo();
    Edited();
}

// Every data cell takes the default font; rows the default height, or
// with auto adjust the fitted height up to the maximum.
void TTemplateInfoFormListPage::PaintFontDemo()
{
    const TOrviListFont &font = FClone->StyleConfig().Def().Font;
    const TOrviRowHeightConfig &heights = FClone->RowHeightConfig();
    TVornDataGrid &grid = *gridFontDemo;
    for (int row = 1; row < grid.RowCount(); ++row) {
        for (int col = 1; col < grid.ColCount(); ++col) {
            // A reference to the cell's own style, so the setters below act on the cell without
            // writing a style back.
            TGxGridStyle &style = grid.GetCells(col, row).GetStyle();
            style.SetFontName(font.Family);
            style.SetFontSize(font.Size);
            style.SetFontStyle(font.Style);
            style.SetFontColor(font.Color);
        }
        // Set for each row first, so turning automatic adjustment off brings the sample back to
        // the default height.
        grid.SetRowHeights(row, heights.DefHeight);
        if (chkAutoAdjust->isChecked()) {
            TOrviGridHelper::AdjustRowHeight(grid, row, 2, false);
            // Caps the fitted height: with a maximum of 40, a row fitted to 55 becomes 40 and one
            // fitted to 30 stays 30.
            grid.SetRowHeights(row, std::min(grid.GetRowHeights(row), heights.MaxHeight));
        }
    }
}

// Needs Load to have run, as the clone and two of the views come from there. Each part first
// writes its controls into the clone, and the template receives the result in one step at the end.
// Heights, font, date field, filter row and linked forms are not collected here because their
// handlers have already stored them.
void TTemplateInfoFormListPage::Save()
{
    SaveCommon();
    FClone->RowHeightConfig().IsAutoAdjust = chkAutoAdjust->isChecked();
    FRowStyleSetView->Save();
    FSortTreeDefineView->Save();
    SaveThumbnails();
    // Null while the filter tab has not been opened; the clone then still holds the filter
    // settings it was copied with. The same goes for the side bar view below.
    if (FAdvanceFilterController)
        FAdvanceFilterController->Save();
    if (FFormListSideBarView)
        FFormListSideBarView->Save();
    // Must stay last: whatever is written to the clone after this line does not reach the
    // template.
    Operate().FormListConfig().Assign(*FClone);
}

void TTemplateInfoFormListPage::SaveCommon()
{
    TOrviFormListConfig &config = *FClone;
    config.Caption = edtFormlistCaption->text().trimmed();
    config.IsDontShowZero = chkIsDontShowZero->isChecked();
    config.IsShowDetail = chkIsShowDetail->isChecked();
    // Index 0 is "无" and -1 means no selection; both clear the child table. Other entries are
    // found again by caption.
    config.SetExpandByChildTable(cbbChildTable->currentIndex() > 0
                                     ? Operate().FindTableMapByCaption(cbbChildTable->currentText())
                                     : nullptr);
    // An empty selection of -1 is stored as the first style.
    const auto style = TOrviAppListViewStyle(std::max(cbbViewStyleForApp->currentIndex(), 0));
    config.AppViewStyle = style;
    // Settings that do not apply to the chosen style keep their former values in the clone, so
    // switching the style and back does not lose them.
    if (style == avsAuto || style == avsContent)
        config.AppViewAutoGroupBy = chkAppAutoGroupBy->isChecked();
    if (style == avsContent) {
        // A text that is no whole number falls back to 3 rows or 2 columns.
        config.AppViewItemRowCount = UserTemplateInfoFormListP::NumberOr(edtAppStyleItemRowCount->text(), 3);
        config.AppViewItemColCount = UserTemplateInfoFormListP::NumberOr(edtAppStyleItemColCount->text(), 2);
    }
    SavePaging();
}

void TTemplateInfoFormListPage::SavePaging()
{
    TOrviPageInfoConfig &paging = FClone->PageInfoConfig();
    paging.PageMode = checkBoxIsNoUseRowIndex->isChecked() ? TOrviPageMode::pmTurnOver : TOrviPageMode::pmAddMore;
    // Both counts fall back to 200 for an empty or invalid text. The incremental count is saved
    // even when its row is hidden.
    paging.DefPageSize = UserTemplateInfoFormListP::NumberOr(edtDefPageSize->text(), 200);
    paging.IncRowCount = UserTemplateInfoFormListP::NumberOr(edtIncRowCount->text(), 200);
    // Runs after the mode and both counts are set, so it adjusts the complete paging data; it is
    // also told whether the template is a tree.
    TOrviPageInfoHelper::AdjustPageInfo(paging, FContext.SrcTemplate->GetIsTreeStruct());
}
