/*
 * Builds the tab on which a field is bound to a data source, and edits the settings that source
 * has for its kind. A picked interface arrives in DataSpecSelected, is bound by Attach and then
 * shown by Refresh, which leads to one Show method per kind. Attach marks a source of a new kind
 * through its Tag, and the Show methods take that mark to apply the interface's defaults once.
 * User edits run through EditKind, which finds the current source again for each event. Refresh
 * opens no update bracket itself; the methods here that call it do so around the call.
 */
#include "TableMapSpecPage.h"

#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "OrviAssignFieldController.h"
#include "OrviAutoCodeDefine.h"
#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviDataSpecHelper.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviFieldMap.h"
#include "OrviFieldParam.h"
#include "OrviListDataSpecDefine.h"
#include "OrviParamBindHelper.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTableMap.h"
#include "OrviTemplateHelper.h"
#include "OrviTreeSelectDataSpecDefine.h"
#include "TableMapFieldPages.h"
#include "WidgetKit.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace TableMapSpecPageP {

// The data source's Tag while the defaults of a new kind's interface are due.
constexpr std::int32_t NeedsDefaults = 1;

// Reads and clears the mark in one step, so a second refresh does not overwrite what the user has
// set since.
bool TakeDefaultsMark(TOrviQueryFuncDataSrc &ASrc)
{
    const bool isMarked = ASrc.Tag == NeedsDefaults;
    ASrc.Tag = 0;
    return isMarked;
}

template <class TSrc>
TSrc *SourceOf(TOrviFieldMap &AField)
{
    // HasSpec is tested first because SpecMap is dereferenced right after it. The result is also
    // null when the source is of another class.
    return AField.HasSpec() ? dynamic_cast<TSrc *>(AField.SpecMap()->DataSrc()) : nullptr;
}

} // namespace TableMapSpecPageP

TTableMapSpecPage::TTableMapSpecPage(TTableMapFieldPages &APages, QTabWidget &APageControl)
    : FPages(APages), FPage(std::make_unique<QWidget>()),
      FParamBindHelper(std::make_unique<TOrviDataSpecParamBindHelper>()),
      FDataSpecAssignValueHelper(std::make_unique<TOrviTableMapListAssignHelper>())
{
    FPage->setObjectName(QStringLiteral("tsDataSpec"));
    auto *layout = new QVBoxLayout(FPage.get());
    // Comes before the lookup of pnlDataSpec below, which finds the row by name as no member holds
    // it.
    CreateTopRow();
    pgcDataSpecConfig = WidgetKit::Named<QStackedWidget>(*FPage, "pgcDataSpecConfig");
    tsNoSpec = WidgetKit::Named<QWidget>(*pgcDataSpecConfig, "tsNoSpec");
    (new QVBoxLayout(tsNoSpec))->addWidget(WidgetKit::Label(*tsNoSpec, QStringLiteral("请先为填写规范选择一个数据源！")));
    pgcDataSpecConfig->addWidget(tsNoSpec);
    // Creates the two grids that the helpers are given further down, so it has to precede both.
    CreateSpecPage();
    layout->addWidget(FPage->findChild<QWidget *>(QStringLiteral("pnlDataSpec")));
    layout->addWidget(pgcDataSpecConfig, 1);
    const auto changed = [this] { FPages.Changed(); };
    FParamBindHelper->Init(*gridParamBind);
    FParamBindHelper->OnChanged = [changed](TOrviParamBindManager &) { changed(); };
    // The expression view is fetched when the helper asks for it, not while this page is being
    // constructed.
    FParamBindHelper->OnGetParamExpressionView = [this] { return FPages.ExpressView(); };
    FDataSpecAssignValueHelper->InitGrid(*gridCustomFill, true);
    FDataSpecAssignValueHelper->OnChanged = changed;
    FDataSpecAssignValueHelper->OnGetExpressionView = [this] { return FPages.ExpressView(); };
    // Connected after all tabs exist: adding the first tab to a QTabWidget already emits
    // currentChanged, which would otherwise run UpdateRowButtons while the page is half built.
    ConnectKindControls();
    APageControl.addTab(FPage.get(), QStringLiteral("填写规范"));
    ShowNone();
}

TTableMapSpecPage::~TTableMapSpecPage() = default;

void TTableMapSpecPage::CreateTopRow()
{
    using namespace WidgetKit;
    QWidget &page = *FPage;
    const TButtonEdit spec = ButtonEdit(page, "edtBtnDataSpec", "btnDataSpec");
    edtBtnDataSpec = spec.Edit;
    btnDataSpec = spec.Button;
    btnRefreshSpec = Captioned<QToolButton>(page, "btnRefreshSpec", QStringLiteral("刷新"));
    btnRefreshSpec->setToolTip(QStringLiteral("如果数据接口被改变了，请点击刷新按钮"));
    Row(page, "pnlDataSpec", {Label(page, QStringLiteral("数据源:")), edtBtnDataSpec, btnDataSpec, btnRefreshSpec});
    const auto pick = [this] { FPages.PickDataSpec(); };
    QObject::connect(btnDataSpec, &QToolButton::clicked, FPage.get(), pick);
    WidgetKit::OnDoubleClick(*edtBtnDataSpec, pick);
    QObject::connect(btnRefreshSpec, &QToolButton::clicked, FPage.get(), [this] { RefreshSpec(); });
    // Replaces the line edit's standard context menu with the one built below.
    edtBtnDataSpec->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(edtBtnDataSpec);
    menu->setObjectName(QStringLiteral("pmDataSpec"));
    QAction *refresh = menu->addAction(QStringLiteral("刷新当前填写规范"));
    QObject::connect(refresh, &QAction::triggered, FPage.get(), [this] { RefreshSpec(); });
    // Decided each time the menu opens, because the current field and its source change while the
    // menu object stays the same.
    QObject::connect(menu, &QMenu::aboutToShow, FPage.get(), [this, refresh] { refresh->setVisible(CanRefreshSpec()); });
    QObject::connect(edtBtnDataSpec, &QWidget::customContextMenuRequested, menu,
                     [this, menu](const QPoint &APos) { menu->popup(edtBtnDataSpec->mapToGlobal(APos)); });
}

void TTableMapSpecPage::CreateSpecPage()
{
    using namespace WidgetKit;
    tsSpec = Named<QWidget>(*pgcDataSpecConfig, "tsSpec");
    pgcDataSpecConfig->addWidget(tsSpec);
    QWidget &page = *tsSpec;
    lblSpecDesc = Named<QLabel>(page, "lblSpecDesc");
    pnlCustomFill = Named<QWidget>(page, "pnlCustomFill");
    auto *bar = Named<QToolBar>(*pnlCustomFill, "tbrCustomFill");
    btnDeleteRow = Captioned<QToolButton>(*bar, "btnDeleteRow", QStringLiteral("删除"));
    btnMoveRowUp = Captioned<QToolButton>(*bar, "btnMoveRowUp", QStringLiteral("上移"));
    btnMoveRowDown = Captioned<QToolButton>(*bar, "btnMoveRowDown", QStringLiteral("下移"));
    bar->addWidget(btnDeleteRow);
    // A tool bar shows its buttons through their actions.
    actMoveRowUp = bar->addWidget(btnMoveRowUp);
    actMoveRowDown = bar->addWidget(btnMoveRowDown);
    pgcCustomFill = Named<QTabWidget>(*pnlCustomFill, "pgcCustomFill");
    // One parameter tab serves several kinds. It is hidden along with the others by ShowKindTab
    // and brought back by ShowParamTab when the interface takes parameters.
    tsParamBind = Named<QWidget>(*pgcCustomFill, "tsParamBind");
    gridParamBind = ColumnGrid(*tsParamBind, "gridParamBind",
                               {{"name", u"参数", cellDefault, 80},
                                {"express", u"绑定值", cellEllipsisBtn, 110},
                                {"mustFill", u"必填", cellCheckBox, 40}},
                               {"name"});
    (new QVBoxLayout(tsParamBind))->addWidget(gridParamBind);
    // The tabs are later found by widget, never by a fixed index, so their order here is free.
    pgcCustomFill->addTab(tsParamBind, QStringLiteral("参数绑定"));
    pgcCustomFill->addTab(CreateListSelectTab(), QStringLiteral("数据项赋值"));
    pgcCustomFill->addTab(CreateTreeTab(), QStringLiteral("树形配置"));
    tsAutoCode = Named<QWidget>(*pgcCustomFill, "tsAutoCode");
    chkCreateOnSave = Captioned<QCheckBox>(*tsAutoCode, "chkCreateOnSave", QStringLiteral("保存表单时才产生"));
    (new QVBoxLayout(tsAutoCode))->addWidget(chkCreateOnSave, 0, Qt::AlignTop);
    pgcCustomFill->addTab(tsAutoCode, QStringLiteral("自动编号配置"));
    tsDropList = Named<QWidget>(*pgcCustomFill, "tsDropList");
    chkDropAllowInput = Captioned<QCheckBox>(*tsDropList, "chkDropAllowInput", QStringLiteral("填报允许手工输入"));
    (new QVBoxLayout(tsDropList))->addWidget(chkDropAllowInput, 0, Qt::AlignTop);
    pgcCustomFill->addTab(tsDropList, QStringLiteral("下拉列表配置"));
    auto *fillLayout = new QVBoxLayout(pnlCustomFill);
    fillLayout->setContentsMargins(0, 0, 0, 0);
    fillLayout->addWidget(bar);
    fillLayout->addWidget(pgcCustomFill, 1);
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(lblSpecDesc);
    layout->addWidget(pnlCustomFill, 1);
}

QWidget *TTableMapSpecPage::CreateListSelectTab()
{
    using namespace WidgetKit;
    tsCustomFill = Named<QWidget>(*pgcCustomFill, "tsCustomFill");
    QWidget &tab = *tsCustomFill;
    chkMultiSelect = Captioned<QCheckBox>(tab, "chkMultiSelect", QStringLiteral("可多选"));
    cbbInputMode = Named<QComboBox>(tab, "cbbInputMode");
    // An item's position is its TOrviInputMode value: ConnectListSelectControls casts the index to
    // the enum and ShowListSelect uses the enum as the index. The items must therefore follow the
    // order of the enum.
    cbbInputMode->addItems({QStringLiteral("对话框选择"), QStringLiteral("手动输入"), QStringLiteral("手工输入+ 对话框选择")});
    chkRestricted = Captioned<QCheckBox>(tab, "chkRestricted", QStringLiteral("输入的值必须在列表中"));
    gridCustomFill = ColumnGrid(tab, "gridCustomFill",
                                {{"FillField", u"数据项", cellDefault, 70},
                                 {"Opertion", u"赋值方式", cellDropDownList, 70},
                                 {"SrcExpress", u"数据源表达式", cellEllipsisBtn, 110},
                                 {"Slient", u"静默", cellCheckBox, 36},
                                 {"Locked", u"锁定", cellCheckBox, 36}},
                                {"FillField"});
    auto *layout = new QVBoxLayout(&tab);
    layout->addWidget(Row(tab, "pnlListSelect", {chkMultiSelect, Label(tab, QStringLiteral("输入方式")), cbbInputMode}));
    layout->addWidget(chkRestricted);
    layout->addWidget(gridCustomFill, 1);
    return tsCustomFill;
}

QWidget *TTableMapSpecPage::CreateTreeTab()
{
    using namespace WidgetKit;
    tsTreeConfig = Named<QWidget>(*pgcCustomFill, "tsTreeConfig");
    QWidget &tab = *tsTreeConfig;
    chkAutoExpand = Captioned<QCheckBox>(tab, "chkAutoExpand", QStringLiteral("默认展开树节点"));
    edtExpandLevel = Named<QLineEdit>(tab, "edtExpandLevel");
    chkReturnPath = Captioned<QCheckBox>(tab, "chkReturnPath", QStringLiteral("返回标题路径"));
    chkTreeAllowInput = Captioned<QCheckBox>(tab, "chkTreeAllowInput", QStringLiteral("填报允许手工输入"));
    chkOnlyLeaf = Captioned<QCheckBox>(tab, "chkOnlyLeaf", QStringLiteral("只选最底层节点"));
    edtDelimiter = Named<QLineEdit>(tab, "edtDelimiter");
    // The limit also cuts text set by code: a stored delimiter of two characters would show its
    // first one, while the source keeps both until the user edits it.
    edtDelimiter->setMaxLength(1);
    auto *layout = new QVBoxLayout(&tab);
    layout->addWidget(Row(tab, "pnlExpand", {chkAutoExpand, Label(tab, QStringLiteral("展开级数")), edtExpandLevel}));
    layout->addWidget(chkReturnPath);
    layout->addWidget(chkTreeAllowInput);
    layout->addWidget(chkOnlyLeaf);
    layout->addWidget(Row(tab, "pnlDelimiter", {Label(tab, QStringLiteral("路径分隔符")), edtDelimiter}));
    layout->addStretch();
    return tsTreeConfig;
}

// Runs an edit on the current field's source if it is a TSrc, then reports the change; with a
// source of another class nothing happens. The callers' lambdas capture their locals by reference,
// so this relies on Guarded running the handler before it returns and not storing it.
template <class TSrc>
void TTableMapSpecPage::EditKind(const std::function<void(TOrviFieldMap &, TSrc &)> &AEdit)
{
    FPages.Guarded([&](TOrviFieldMap &AField) {
        if (TSrc *source = TableMapSpecPageP::SourceOf<TSrc>(AField)) {
            AEdit(AField, *source);
            FPages.Changed();
        }
    });
}

// Binds a check box to one flag of a source kind. The edit is copied into the slot, which outlives
// this call. As clicked is not emitted by setChecked, the Show methods can set the boxes without
// writing back to the source.
template <class TSrc>
void TTableMapSpecPage::OnKindEdit(QCheckBox *ABox, std::function<void(TSrc &, bool)> AEdit)
{
    QObject::connect(ABox, &QCheckBox::clicked, FPage.get(), [this, AEdit](bool AChecked) {
        EditKind<TSrc>([&](TOrviFieldMap &, TSrc &ASrc) { AEdit(ASrc, AChecked); });
    });
}

void TTableMapSpecPage::ConnectKindControls()
{
    OnKindEdit<TOrviAutoCodeQueryDataSrc>(chkCreateOnSave, [](auto &ASrc, bool AChecked) { ASrc.IsCreateOnSave = AChecked; });
    OnKindEdit<TOrviDropListQueryDataSrc>(chkDropAllowInput, [](auto &ASrc, bool AChecked) { ASrc.IsAllowInput = AChecked; });
    ConnectListSelectControls();
    ConnectTreeControls();
    QObject::connect(btnDeleteRow, &QToolButton::clicked, FPage.get(), [this] {
        // Two grids share the delete button, and the current tab decides which of them loses its
        // selected row.
        if (pgcCustomFill->currentWidget() == tsCustomFill)
            FDataSpecAssignValueHelper->DelSelectRow();
        else
            FParamBindHelper->DelSelectRow();
    });
    // Moving exists for the assignment grid alone; UpdateRowButtons hides both move buttons while
    // another tab is current.
    QObject::connect(btnMoveRowUp, &QToolButton::clicked, FPage.get(),
                     [this] { FDataSpecAssignValueHelper->MoveUpSelectRow(); });
    QObject::connect(btnMoveRowDown, &QToolButton::clicked, FPage.get(),
                     [this] { FDataSpecAssignValueHelper->MoveDownSelectRow(); });
    QObject::connect(pgcCustomFill, &QTabWidget::currentChanged, FPage.get(), [this] { UpdateRowButtons(); });
}

void TTableMapSpecPage::ConnectListSelectControls()
{
    OnKindEdit<TOrviListSelectSpecSrc>(chkMultiSelect, [this](auto &ASrc, bool AChecked) {
        ASrc.IsMultiSelect = AChecked;
        // A table with a single record has no further rows for several picked records, so they are
        // to be combined into one. Unticking the box leaves this flag as it is.
        if (AChecked && FPages.Table().IsSingleData())
            ASrc.SetIsComposeMultiRecAsOne(true);
    });
    OnKindEdit<TOrviListSelectSpecSrc>(chkRestricted, [](auto &ASrc, bool AChecked) { ASrc.RestrictedInput = AChecked; });
    // activated reports the user's choice and not setCurrentIndex, so ShowListSelect can set the
    // mode without coming back here.
    QObject::connect(cbbInputMode, &QComboBox::activated, FPage.get(), [this](int AIndex) {
        EditKind<TOrviListSelectSpecSrc>([&](TOrviFieldMap &, TOrviListSelectSpecSrc &ASrc) {
            ASrc.InputMode = TOrviInputMode(AIndex);
            // Comes before the visibility test below, which reads the state this call sets. A mode
            // that hides the box also drops the restriction from the source.
            ShowRestricted(AIndex);
            // isVisibleTo asks whether the box would show if the page did, so the answer does not
            // depend on the page itself being on screen.
            if (!chkRestricted->isVisibleTo(FPage.get()))
                ASrc.RestrictedInput = false;
        });
    });
}

void TTableMapSpecPage::ConnectTreeControls()
{
    OnKindEdit<TOrviTreeQueryDataSrc>(chkAutoExpand, [](auto &ASrc, bool AChecked) { ASrc.IsAutoExpland = AChecked; });
    OnKindEdit<TOrviTreeQueryDataSrc>(chkReturnPath, [](auto &ASrc, bool AChecked) { ASrc.IsReturnPath = AChecked; });
    OnKindEdit<TOrviTreeQueryDataSrc>(chkTreeAllowInput, [](auto &ASrc, bool AChecked) { ASrc.IsAllowInput = AChecked; });
    OnKindEdit<TOrviTreeQueryDataSrc>(chkOnlyLeaf, [](auto &ASrc, bool AChecked) { ASrc.IsOnlySelectLeafNode = AChecked; });
    // textEdited leaves out text set by code, so ShowTree can fill the edit without writing to the
    // source.
    QObject::connect(edtDelimiter, &QLineEdit::textEdited, FPage.get(), [this](const QString &AText) {
        EditKind<TOrviTreeQueryDataSrc>([&](TOrviFieldMap &, TOrviTreeQueryDataSrc &ASrc) { ASrc.Delimiter = AText; });
    });
    QObject::connect(edtExpandLevel, &QLineEdit::textEdited, FPage.get(),
                     [this](const QString &AText) { ExpandLevelEdited(AText); });
}

// Empty: no level; below 0 is 0; anything else that is no integer changes nothing.
void TTableMapSpecPage::ExpandLevelEdited(const QString &AText)
{
    const QString text = AText.trimmed();
    bool isNumber = false;
    const int level = text.toInt(&isNumber);
    // A lone "-" is no integer yet, so it stays in the edit and the source keeps its level until a
    // digit follows.
    if (!text.isEmpty() && !isNumber)
        return;
    EditKind<TOrviTreeQueryDataSrc>([&](TOrviFieldMap &, TOrviTreeQueryDataSrc &ASrc) {
        // Typed numbers never produce -1, which is reserved for an empty edit: "" gives -1, "3"
        // gives 3 and "-3" gives 0.
        ASrc.ExplandLevel = text.isEmpty() ? -1 : std::max(level, 0);
        // The edit is corrected to match the stored 0. Empty text does not get here, as toInt
        // returned 0 for it, and setText does not emit textEdited, so the handler is not entered
        // again.
        if (level < 0)
            edtExpandLevel->setText(QStringLiteral("0"));
    });
}

// Runs on a change of tab and at the end of Refresh as well, since currentChanged is not emitted
// when the same tab stays current.
void TTableMapSpecPage::UpdateRowButtons()
{
    const bool isFill = pgcCustomFill->currentWidget() == tsCustomFill;
    actMoveRowUp->setVisible(isFill);
    actMoveRowDown->setVisible(isFill);
}

// Changes the display and leaves the field alone, so it serves both for no field and for a field
// without a source.
void TTableMapSpecPage::ShowNone()
{
    edtBtnDataSpec->clear();
    pgcDataSpecConfig->setCurrentWidget(tsNoSpec);
}

// Leaves ATab as the one visible tab, or hides the whole panel when it is null. This also hides a
// parameter tab left from the previous field, so ShowParamTab has to come after it.
void TTableMapSpecPage::ShowKindTab(QWidget *ATab)
{
    pnlCustomFill->setVisible(ATab != nullptr);
    for (int i = 0; i < pgcCustomFill->count(); ++i)
        pgcCustomFill->setTabVisible(i, pgcCustomFill->widget(i) == ATab);
    // Hiding the tab that was current makes Qt move on to another one, so the wanted tab is
    // selected last.
    if (ATab)
        pgcCustomFill->setCurrentWidget(ATab);
}

void TTableMapSpecPage::Refresh(TOrviFieldMap *AField)
{
    if (!AField || !AField->HasSpec()) {
        ShowNone();
        return;
    }
    edtBtnDataSpec->setText(FPages.SpecCaption(*AField));
    pgcDataSpecConfig->setCurrentWidget(tsSpec);
    TOrviQueryFuncDataSrc &source = *AField->SpecMap()->DataSrc();
    // The kind comes from the interface's definition, and each branch below also requires the
    // source to be of the matching class. If the two disagree, for instance lrtTreeSelect with a
    // source that is no TOrviTreeQueryDataSrc, the last branch shows a description without any
    // settings.
    const TOrviDataSpecType kind = TOrviTemplateFuncHelper::SafeGetDataSpecDefineType(
        FPages.Template(), FPages.DataSpecHelper()->GetSpecCatalogManager(), source);
    using TableMapSpecPageP::SourceOf;
    if (auto *autoCode = kind == lrtAutoCode ? SourceOf<TOrviAutoCodeQueryDataSrc>(*AField) : nullptr)
        ShowAutoCode(*AField, *autoCode);
    else if (auto *dropList = kind == lrtDropList ? SourceOf<TOrviDropListQueryDataSrc>(*AField) : nullptr)
        ShowDropList(*AField, *dropList);
    else if (auto *listSelect = kind == lrtListSelect ? SourceOf<TOrviListSelectSpecSrc>(*AField) : nullptr)
        ShowListSelect(*AField, *listSelect);
    else if (auto *tree = kind == lrtTreeSelect ? SourceOf<TOrviTreeQueryDataSrc>(*AField) : nullptr)
        ShowTree(*AField, *tree);
    else {
        lblSpecDesc->setText(QStringLiteral("系统变量"));
        ShowKindTab(nullptr);
    }
    // Needed here because the Show methods may have left the same tab current, in which case no
    // signal updates the buttons.
    UpdateRowButtons();
}

void TTableMapSpecPage::ShowAutoCode(TOrviFieldMap &AField, TOrviAutoCodeQueryDataSrc &ASrc)
{
    ShowKindTab(tsAutoCode);
    auto *define = dynamic_cast<TOrviAutoCodeDefine *>(FPages.SpecDefine(AField));
    // The definition is tested first, so while it cannot be found the mark stays and the defaults
    // are applied by a later refresh.
    if (define && TableMapSpecPageP::TakeDefaultsMark(ASrc))
        ASrc.IsCreateOnSave = define->IsCreateOnSave;
    ShowParams(ASrc, QStringLiteral("自动编号"), define ? &define->GetParamManager() : nullptr);
    // Set after the defaults have been taken, so the box shows the value the source now has.
    chkCreateOnSave->setChecked(ASrc.IsCreateOnSave);
}

void TTableMapSpecPage::ShowDropList(TOrviFieldMap &AField, TOrviDropListQueryDataSrc &ASrc)
{
    ShowKindTab(tsDropList);
    auto *define = dynamic_cast<TOrviDropListDataSpecDefine *>(FPages.SpecDefine(AField));
    // Parameters belong to the table query behind the list; a list whose data does not come from a
    // table passes null, and ShowParams then opens no parameter tab.
    ShowParams(ASrc, QStringLiteral("下拉列表"),
               define && define->IsDataFromTable ? &define->TableValueDefine().ParamManager() : nullptr);
    if (define && TableMapSpecPageP::TakeDefaultsMark(ASrc))
        ASrc.IsAllowInput = define->IsAllowInput;
    chkDropAllowInput->setChecked(ASrc.IsAllowInput);
}

void TTableMapSpecPage::ShowListSelect(TOrviFieldMap &AField, TOrviListSelectSpecSrc &ASrc)
{
    ShowKindTab(tsCustomFill);
    TOrviFieldSpecMap &binding = *AField.SpecMap();
    // Set at every display, and not just in Attach, so that sources bound earlier have their fill
    // table as well.
    binding.GetCustomFillManager().SetFillTable(&FPages.Table().BizClassPropDefine());
    lblSpecDesc->setText(QStringLiteral("列表选择"));
    auto *define = dynamic_cast<TOrviListSelectDefine *>(FPages.SpecDefine(AField));
    // ShowKindTab has just shown the panel; without a definition there is nothing to configure, so
    // it is hidden again and the description remains.
    pnlCustomFill->setVisible(define != nullptr);
    // A new kind starts with dialog selection, and gets typing as well when the interface is found
    // and allows input.
    if (TableMapSpecPageP::TakeDefaultsMark(ASrc))
        ASrc.InputMode = define && define->IsAllowInput ? imKeyboardAndDialogSelect : imDialogSelect;
    chkMultiSelect->setChecked(ASrc.IsMultiSelect);
    cbbInputMode->setCurrentIndex(ASrc.InputMode);
    chkRestricted->setChecked(ASrc.RestrictedInput);
    ShowRestricted(ASrc.InputMode);
    if (!define)
        return;
    // Default assignments are added for an interface that was just picked, or for an old binding
    // that has no custom fill yet. An old binding with its own fill keeps it when merely shown.
    if (FPages.IsSelectNewDataSpec() || (!binding.IsCustomFill() && binding.IsOldVersion())) {
        TOrviAssignFieldController::AddDefCustomFillItem(AField, *define);
        binding.UpdateToNewVersion();
    }
    // One helper serves all fields, so its table, its source interface and its list are replaced
    // together at each display; leaving one out would mix two fields in the grid.
    FDataSpecAssignValueHelper->UpdateAssignTableMap(&FPages.Table());
    FDataSpecAssignValueHelper->UpdateSrcData(define);
    FDataSpecAssignValueHelper->UpdateCustomFillView(&binding.GetCustomFillManager());
    // Goes to ShowParamTab directly and not through ShowParams, so an interface without parameters
    // does not clear the bindings here. With parameters, the parameter tab joins the assignment
    // tab and becomes the current one.
    if (define->GetParamManager().Count() > 0)
        ShowParamTab(ASrc, define->GetParamManager());
}

void TTableMapSpecPage::ShowTree(TOrviFieldMap &AField, TOrviTreeQueryDataSrc &ASrc)
{
    ShowKindTab(tsTreeConfig);
    // The reverse of ExpandLevelEdited: -1 gives an empty edit and 2 gives "2".
    edtExpandLevel->setText(ASrc.ExplandLevel == -1 ? QString() : QString::number(ASrc.ExplandLevel));
    auto *define = dynamic_cast<TOrviTreeSelectDataSpecDefine *>(FPages.SpecDefine(AField));
    if (define && TableMapSpecPageP::TakeDefaultsMark(ASrc)) {
        // These two settings have a default in the interface; the other tree settings keep the
        // values the source already holds.
        ASrc.IsAllowInput = define->IsAllowInput;
        ASrc.IsOnlySelectLeafNode = define->IsOnlySelectLeafNode;
    }
    ShowParams(ASrc, QStringLiteral("树型选择"),
               define && define->IsDataFromTable ? &define->GetTreeTableValueDefine().ParamManager() : nullptr);
    chkAutoExpand->setChecked(ASrc.IsAutoExpland);
    chkReturnPath->setChecked(ASrc.IsReturnPath);
    chkTreeAllowInput->setChecked(ASrc.IsAllowInput);
    chkOnlyLeaf->setChecked(ASrc.IsOnlySelectLeafNode);
    edtDelimiter->setText(ASrc.Delimiter);
}

void TTableMapSpecPage::ShowRestricted(int AInputMode)
{
    // The restriction concerns typed values, so the box is hidden for plain dialog selection.
    chkRestricted->setVisible(AInputMode == imKeyboard || AInputMode == imKeyboardAndDialogSelect);
}

void TTableMapSpecPage::ShowParams(TOrviQueryFuncDataSrc &ASrc, const QString &ACaption, TOrviFieldParamManager *AParams)
{
    // Writes the bare caption first, because ShowParamTab appends its suffix to whatever the label
    // holds.
    lblSpecDesc->setText(ACaption);
    TOrviParamBindManager &binds = ASrc.ParamBindManager();
    if (AParams && AParams->Count() > 0) {
        ShowParamTab(ASrc, *AParams);
        return;
    }
    // Bindings of parameters the interface no longer takes.
    const bool hadBinds = binds.Count() > 0;
    // The presence of bindings was read before this call, since afterwards the count is 0. For an
    // interface with no parameters, 2 leftover bindings are cleared and reported as a change,
    // while a source that had none stays unreported.
    binds.Clear();
    if (AParams && hadBinds)
        FPages.Changed();
}

void TTableMapSpecPage::ShowParamTab(TOrviQueryFuncDataSrc &ASrc, TOrviFieldParamManager &AParams)
{
    // The grid first gets the parameters the interface takes and then the values bound to them in
    // this source.
    FParamBindHelper->InitParamBindGrid(&AParams);
    FParamBindHelper->UpdateParamBindGrid(&ASrc.ParamBindManager());
    pgcCustomFill->setTabVisible(pgcCustomFill->indexOf(tsParamBind), true);
    // Appends to the present text, so the caller must have set a fresh caption; calling this twice
    // in a row would double the suffix.
    lblSpecDesc->setText(lblSpecDesc->text() + QStringLiteral(" - 有参数"));
    pgcCustomFill->setCurrentWidget(tsParamBind);
}

// Without an interface the field loses its source; with the one it already has, the source and its
// settings stay; any other is bound by Attach. The field is then shown again and Changed is called
// whichever way was taken.
void TTableMapSpecPage::DataSpecSelected(const IOrviTemplateFuncInfo *AFuncInfo, const QString &ACaption)
{
    TOrviFieldMap *field = FPages.CurrentField();
    if (!field)
        return;
    if (!AFuncInfo)
        field->EmptySpec();
    else if (!field->HasSpec() || !field->SpecMap()->DataSrc()->IsSame(AFuncInfo))
        Attach(*field, *AFuncInfo);
    FPages.ShowSpecCaption(*field, ACaption);
    // The bracket surrounds the refresh, which rewrites the widgets that have edit handlers
    // connected to them.
    FPages.BeginUpdate();
    Refresh(field);
    FPages.EndUpdate();
    FPages.Changed();
}

// A data source of the kind the field had keeps the field's settings.
void TTableMapSpecPage::Attach(TOrviFieldMap &AField, const IOrviTemplateFuncInfo &AFuncInfo)
{
    // Taken before InitSpecMap and SetDataSrc, and not used after them, as the binding may then no
    // longer hold this source.
    const TOrviQueryFuncDataSrc *old = AField.HasSpec() ? AField.SpecMap()->DataSrc() : nullptr;
    std::unique_ptr<TOrviQueryFuncDataSrc> source = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(&AFuncInfo, true);
    if (old && old->GetDataSpecType() == source->GetDataSpecType()) {
        // The order counts: first all settings of the old source, then the identity of the new
        // interface over them. The other way round, the old interface would overwrite the new one.
        // The bindings are emptied because they belong to the old interface's parameters.
        source->Assign(old);
        source->AssignByTemplateFuncInfo(AFuncInfo);
        source->ParamBindManager().Clear();
    } else {
        // With another kind there are no settings to carry over, so the Show method is told to
        // fetch the interface's defaults.
        source->Tag = TableMapSpecPageP::NeedsDefaults;
    }
    TOrviFieldSpecMap &binding = AField.InitSpecMap();
    if (source->GetDataSpecType() == lrtListSelect) {
        TOrviCustomFillManager &fill = binding.GetCustomFillManager();
        fill.SetFillTable(&FPages.Table().BizClassPropDefine());
        // A table with a single record has its values updated by the selection, while a table with
        // several gets new rows.
        fill.SetDestTableFuncType(FPages.Table().IsSingleData() ? ldtUpdate : ldtInsert);
    }
    // Comes last because it moves the source away; the tests of its kind above need the pointer.
    binding.SetDataSrc(std::move(source));
}

void TTableMapSpecPage::DataSpecModified(const IOrviTemplateFuncInfo &AFuncInfo, const QString &ACaption)
{
    // Drops what the helper holds for this interface before the refresh, so that the display does
    // not use its former definition.
    FDataSpecAssignValueHelper->ClearSrcData(AFuncInfo.GetDataSpecType(), AFuncInfo.GetTemplateID(),
                                             AFuncInfo.GetDataSpecName());
    // Several fields may use the same interface, so the whole table is searched and not just the
    // current field. Changed is called for those that match, and an interface nobody uses causes
    // none from this loop.
    for (const auto &field : FPages.Table()) {
        if (!field->HasSpec() || !field->SpecMap()->DataSrc()->IsSame(&AFuncInfo))
            continue;
        field->SpecMap()->DataSrc()->AssignByTemplateFuncInfo(AFuncInfo);
        FPages.ShowSpecCaption(*field, ACaption);
        FPages.Changed();
    }
    FPages.BeginUpdate();
    // Only the current field is on display. When there is none, Refresh shows the empty page.
    Refresh(FPages.CurrentField());
    FPages.EndUpdate();
}

// A system variable has no interface that could be read again. The button's handler and the menu
// item share this test.
bool TTableMapSpecPage::CanRefreshSpec() const
{
    const TOrviFieldMap *field = FPages.CurrentField();
    return field && field->HasSpec() && field->SpecMap()->DataSrc()->GetDataSpecType() != lrtSystemVariant;
}

void TTableMapSpecPage::RefreshSpec()
{
    // CanRefreshSpec also guarantees the field and its source, which are dereferenced below
    // without further tests.
    if (FPages.IsUpdating() || !CanRefreshSpec())
        return;
    TOrviFieldMap &field = *FPages.CurrentField();
    const TOrviQueryFuncDataSrc &source = *field.SpecMap()->DataSrc();
    // Applies to interfaces from other templates: the definition buffered by the manager is
    // removed so that it is not used again.
    if (!source.IsBelongSelfTemplate())
        FPages.DataSpecHelper()->GetSpecDefineManager().RemoveBuffer(source.DataSpecName, source.GetDataSpecType());
    // Both clearings must precede Refresh, which looks the definition up again. The source object
    // itself is kept, and with it the user's settings.
    FDataSpecAssignValueHelper->ClearSrcData(source.GetDataSpecType(), source.TemplateID(), source.DataSpecName);
    FPages.BeginUpdate();
    Refresh(&field);
    FPages.EndUpdate();
}
