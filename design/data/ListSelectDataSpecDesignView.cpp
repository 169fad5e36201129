/*
 * Builds the designer window for a list select definition and moves values between its widgets and
 * FDataSpecDefine. UpdateFormView fills the widgets from the definition, CheckForm validates and
 * lets the embedded editors save, BeforeSave reads the plain boxes back, and UpdateUrlAfterSave
 * shows the definition again. Column grid edits take another path and reach the field objects at
 * once. The data source editor, parameter panel and category tree are set up when their page
 * opens, so code that needs one switches the page first or allows for its absence. Writes to
 * widgets from code run inside a TOrviViewUpdateScope where they could pass for user edits.
 */
#include "ListSelectDataSpecDesignView.h"

#include "DataDesignControls_p.h"
#include "FieldParamView.h"
#include "GxCheckBoxCell.h"
#include "JoinOnDataSrcDefineView.h"
#include "OrviDataSpecHelper.h"
#include "OrviDesignerScopes_p.h"
#include "OrviDevHabit.h"
#include "OrviDlgButtonPanel.h"
#include "OrviExpressionHelper.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviListSelectDataSrcExpressionView.h"
#include "OrviMessageLayer.h"
#include "OrviSortTreeDefine.h"
#include "OrviUserTemplate.h"
#include "OrviTemplateTableLoader.h"
#include "OrviViewUtils.h"
#include "SortTreeDefineView.h"
#include "WidgetKit.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace ListSelectDataSpecDesignViewP {

// The smallest window size. It is applied when the user leaves a size box and again in
// ReadViewSize, which also covers a stored size that is too small.
constexpr int MinViewWidth = 590;
constexpr int MinViewHeight = 200;
// Used by BeforeSave for the content style when a count box holds no number.
constexpr int DefRowCount = 3;
constexpr int DefColCount = 2;

// The pattern also accepts an empty box, and a run of digits too long for an int, so readers go
// through IntOf with a default. The edit owns its validator.
QLineEdit *NewDigitsEdit(QWidget &AParent, const char *AName, int AWidth)
{
    auto *edit = WidgetKit::Named<QLineEdit>(AParent, AName);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    edit->setFixedWidth(AWidth);
    return edit;
}

// Tabs stand in the order of the calls.
QWidget *NewPage(QTabWidget &APages, const char *AName, const QString &ACaption)
{
    QWidget *page = WidgetKit::Named<QWidget>(APages, AName);
    APages.addTab(page, ACaption);
    return page;
}

// The box's integer, or ADefault when it holds none.
int IntOf(const QLineEdit &AEdit, int ADefault)
{
    bool isNumber = false;
    // toInt also reports failure for an empty text and for a number beyond the int range, so
    // "99999999999" gives ADefault just as "" does.
    const int value = AEdit.text().toInt(&isNumber);
    return isNumber ? value : ADefault;
}

} // namespace ListSelectDataSpecDesignViewP

using namespace ListSelectDataSpecDesignViewP;

// The base class is constructed before the member FDataSpecDefine, so its constructor may keep the
// reference but must not use the object yet.
TListSelectDataSpecDesignView::TListSelectDataSpecDesignView(QWidget *AOwner)
    : TOrviDataSpecWithParamDesignView(FDataSpecDefine, AOwner)
{
    setWindowTitle(QStringLiteral("设计数据接口-列表选择"));
    resize(829, 565);
    auto *layout = new QVBoxLayout(this);
    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    tsBase = NewPage(*pgcMain, "tsBase", QStringLiteral("基本设置"));
    tsFormula = NewPage(*pgcMain, "tsFormula", QStringLiteral("填表公式"));
    // Without a client formula editor the formula is kept as read.
    FFormulaPage.Init(*pgcMain, *tsFormula, [this] { return FormulaViewParam(); }, [this] { MarkChanged(); });
    CreateBasePage(*tsBase);
    layout->addWidget(pgcMain, 1);
    auto *buttons = new TOrviDlgButtonPanel(this, QStringLiteral("pnlButtons"));
    btnTest = buttons->AddButton(QStringLiteral("btnTest"), QStringLiteral("调试"));
    btnOK = buttons->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel = buttons->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    connect(btnOK, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseView(); });
    layout->addWidget(buttons);
    // pgcContent exists since CreateBasePage. The column page has no branch in ContentPageChanged,
    // so choosing it here builds no editor.
    pgcContent->setCurrentWidget(tsField);
}

TListSelectDataSpecDesignView::~TListSelectDataSpecDesignView()
{
    // The editor may sit in the expression view while both go.
    delete FDataSrcDefineView;
}

void TListSelectDataSpecDesignView::CreateBasePage(QWidget &APage)
{
    auto *layout = new QVBoxLayout(&APage);
    auto *rows = new QFormLayout;
    edtCaption = new QLineEdit(&APage);
    edtCaption->setObjectName(QStringLiteral("edtCaption"));
    cbbAccess = new QComboBox(&APage);
    cbbAccess->setObjectName(QStringLiteral("cbbAccess"));
    rows->addRow(QStringLiteral("名称："), edtCaption);
    rows->addRow(QStringLiteral("访问权限："), cbbAccess);
    layout->addLayout(rows);
    chkAllowInput = WidgetKit::Captioned<QCheckBox>(APage, "chkAllowInput", QStringLiteral("填报允许手工输入"));
    // Hidden boxes are still filled by UpdateFormView and read by BeforeSave, so the stored values
    // survive a save.
    chkAllowInput->hide();
    chkProtected = WidgetKit::Captioned<QCheckBox>(APage, "chkProtected", QStringLiteral("允许其他设计者修改删除"));
    chkProtected->hide();
    // Has to come before CreateContentPages, whose filter page connects its limit box to edtWidth.
    layout->addWidget(CreateCommonGroup(APage));
    CreateContentPages(APage);
    layout->addWidget(pgcContent, 1);
    // textEdited reports typing but not setText, so loading the caption raises nothing.
    connect(edtCaption, &QLineEdit::textEdited, this, &TListSelectDataSpecDesignView::MarkChanged);
}

QWidget *TListSelectDataSpecDesignView::CreateCommonGroup(QWidget &AParent)
{
    auto *group = new QGroupBox(QStringLiteral("常用"), &AParent);
    auto *line = new QHBoxLayout(group);
    chkDistinct = WidgetKit::Captioned<QCheckBox>(*group, "chkDistinct", QStringLiteral("重复数据只显示一次"));
    line->addWidget(chkDistinct);
    line->addWidget(new QLabel(QStringLiteral("窗口大小: 宽"), group));
    edtWidth = NewDigitsEdit(*group, "edtWidth", 50);
    line->addWidget(edtWidth);
    line->addWidget(new QLabel(QStringLiteral("高"), group));
    edtHeight = NewDigitsEdit(*group, "edtHeight", 50);
    line->addWidget(edtHeight);
    line->addWidget(new QLabel(QStringLiteral("App视图样式"), group));
    cbbAppViewStyle = new QComboBox(group);
    cbbAppViewStyle->setObjectName(QStringLiteral("cbbAppViewStyle"));
    // The index is cast to TOrviAppListViewStyle in BeforeSave and compared with avsContent
    // elsewhere, so the order of the entries has to follow that type.
    cbbAppViewStyle->addItems({QStringLiteral("自动"), QStringLiteral("内容")});
    line->addWidget(cbbAppViewStyle);
    chkAppViewAutoGroupBy =
        WidgetKit::Captioned<QCheckBox>(*group, "chkAppViewAutoGroupBy", QStringLiteral("自动分组（使用首个数据项进行分组）"));
    line->addWidget(chkAppViewAutoGroupBy);
    lblRowCount = new QLabel(QStringLiteral("指定行数"), group);
    edtRowCount = NewDigitsEdit(*group, "edtRowCount", 30);
    lblColCount = new QLabel(QStringLiteral("指定列数"), group);
    edtColCount = NewDigitsEdit(*group, "edtColCount", 30);
    for (QWidget *control : std::initializer_list<QWidget *>{lblRowCount, edtRowCount, lblColCount, edtColCount})
        line->addWidget(control);
    line->addStretch();
    // Connects the boxes made above, so it has to come after the last of them.
    WireSizeBoxes();
    return group;
}

void TListSelectDataSpecDesignView::WireSizeBoxes()
{
    for (QLineEdit *edit : {edtWidth, edtHeight, edtRowCount, edtColCount})
        connect(edit, &QLineEdit::textEdited, this, &TListSelectDataSpecDesignView::MarkChanged);
    // Unlike textEdited, toggled also fires when code changes the box, as does currentIndexChanged
    // below. UpdateFormView makes such changes inside its update scope.
    for (QCheckBox *box : {chkDistinct, chkAppViewAutoGroupBy})
        connect(box, &QCheckBox::toggled, this, &TListSelectDataSpecDesignView::MarkChanged);
    connect(cbbAppViewStyle, &QComboBox::currentIndexChanged, this, [this] {
        UpdateAppViewCounts();
        MarkChanged();
    });
    connect(edtWidth, &QLineEdit::editingFinished, this, [this] {
        // An empty width counts as 0 and becomes 590, as does "300", while "800" stays.
        if (IntOf(*edtWidth, 0) < MinViewWidth)
            edtWidth->setText(QString::number(MinViewWidth));
    });
    connect(edtHeight, &QLineEdit::editingFinished, this, [this] {
        // An empty height counts as the minimum itself, so the box stays empty and ReadViewSize
        // keeps the stored height. "100" becomes 200.
        if (IntOf(*edtHeight, MinViewHeight) < MinViewHeight)
            edtHeight->setText(QString::number(MinViewHeight));
    });
    // Together with the connection in CreateFilterPage, Enter leads from the limit to the width
    // and on to the height.
    connect(edtWidth, &QLineEdit::returnPressed, edtHeight, [this] { edtHeight->setFocus(); });
}

// The counts are shown for the content style alone, matching BeforeSave, which reads them for that
// style alone.
void TListSelectDataSpecDesignView::UpdateAppViewCounts()
{
    const bool isContent = cbbAppViewStyle->currentIndex() == avsContent;
    for (QWidget *control : std::initializer_list<QWidget *>{lblRowCount, edtRowCount, lblColCount, edtColCount})
        control->setVisible(isContent);
}

void TListSelectDataSpecDesignView::CreateContentPages(QWidget &AParent)
{
    pgcContent = new QTabWidget(&AParent);
    pgcContent->setObjectName(QStringLiteral("pgcContent"));
    // The page gets its layout now but its editor later. WithDataExpressView puts the editor back
    // through this layout, so it must exist from the start.
    tsDataSrc = NewPage(*pgcContent, "tsDataSrc", QStringLiteral("数据源"));
    (new QVBoxLayout(tsDataSrc))->setContentsMargins(0, 0, 0, 0);
    tsField = NewPage(*pgcContent, "tsField", QStringLiteral("数据列"));
    CreateFieldPage(*tsField);
    tsFilter = NewPage(*pgcContent, "tsFilter", QStringLiteral("过滤条件"));
    CreateFilterPage(*tsFilter);
    tsSortTree = NewPage(*pgcContent, "tsSortTree", QStringLiteral("分类树"));
    (new QVBoxLayout(tsSortTree))->setContentsMargins(0, 0, 0, 0);
    // Connected after the pages are added. The first page added becomes current by itself, which
    // would otherwise run ContentPageChanged in the middle of construction.
    connect(pgcContent, &QTabWidget::currentChanged, this, [this] {
        DataDesignControls::ShowingErrors([this] { ContentPageChanged(); });
    });
}

void TListSelectDataSpecDesignView::CreateFilterPage(QWidget &APage)
{
    auto *layout = new QVBoxLayout(&APage);
    auto *filterLine = new QHBoxLayout;
    filterLine->addWidget(new QLabel(QStringLiteral("过滤条件："), &APage));
    mmoFilter = new QPlainTextEdit(&APage);
    mmoFilter->setObjectName(QStringLiteral("mmoFilter"));
    // The memo just mirrors the definition's filter, which changes through EditFilter and
    // ParamNameChanged.
    mmoFilter->setReadOnly(true);
    mmoFilter->setMaximumHeight(60);
    filterLine->addWidget(mmoFilter, 1);
    btnEditFilter = new QPushButton(QStringLiteral("编辑"), &APage);
    btnEditFilter->setObjectName(QStringLiteral("btnEditFilter"));
    filterLine->addWidget(btnEditFilter);
    layout->addLayout(filterLine);
    // Stays empty until the filter page is opened and InitParamView fills it.
    auto *params = new QGroupBox(QStringLiteral("自定义参数面板"), &APage);
    pnlParam = params;
    pnlParam->setObjectName(QStringLiteral("pnlParam"));
    (new QVBoxLayout(pnlParam))->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlParam, 1);
    auto *limitLine = new QHBoxLayout;
    limitLine->addWidget(new QLabel(QStringLiteral("限制条数： 查询结果只返回满足过滤条件的前"), &APage));
    // This box has no digits validator, so CheckLimit has to refuse other text, and a typed -1 is
    // possible.
    edtLimit = new QLineEdit(&APage);
    edtLimit->setObjectName(QStringLiteral("edtLimit"));
    edtLimit->setFixedWidth(60);
    limitLine->addWidget(edtLimit);
    limitLine->addWidget(new QLabel(QStringLiteral("条"), &APage));
    limitLine->addStretch();
    layout->addLayout(limitLine);
    chkDontInheritedPolicy = WidgetKit::Captioned<QCheckBox>(APage, "chkDontInheritedPolicy", QStringLiteral("不继承数据源的策略限制"));
    layout->addWidget(chkDontInheritedPolicy);
    connect(edtLimit, &QLineEdit::textEdited, this, &TListSelectDataSpecDesignView::MarkChanged);
    connect(edtLimit, &QLineEdit::returnPressed, edtWidth, [this] { edtWidth->setFocus(); });
    connect(chkDontInheritedPolicy, &QCheckBox::toggled, this, &TListSelectDataSpecDesignView::MarkChanged);
    connect(btnEditFilter, &QPushButton::clicked, this,
            [this] { DataDesignControls::ShowingErrors([this] { EditFilter(); }); });
}

// Sets up what the newly shown page needs. The column page needs nothing, as its grid is made with
// the window.
void TListSelectDataSpecDesignView::ContentPageChanged()
{
    QWidget *page = pgcContent->currentWidget();
    if (page == tsFilter)
        InitParamView(*pnlParam, FDataSpecDefine.GetParamManager());
    else if (page == tsSortTree)
        EnsureSortTreeView();
    else if (page == tsDataSrc)
        EnsureDataSrcDefineView();
}

void TListSelectDataSpecDesignView::UpdateFormView()
{
    // Covers the whole load, including the grid rows, so filling the view isn't taken for editing.
    const TOrviViewUpdateScope update(*this);
    // Called for its effect: the helper exists from here on.
    DataSpecHelper();
    edtCaption->setText(FDataSpecDefine.Caption);
    chkAllowInput->setChecked(FDataSpecDefine.IsAllowInput);
    chkProtected->setChecked(FDataSpecDefine.IsProtected);
    chkDistinct->setChecked(FDataSpecDefine.IsDistinct);
    chkDontInheritedPolicy->setChecked(FDataSpecDefine.DontInheritedPolicy);
    // -1 means no limit and is shown as an empty box; BeforeSave turns the empty box back into -1.
    edtLimit->setText(FDataSpecDefine.LimitCount == -1 ? QString() : QString::number(FDataSpecDefine.LimitCount));
    edtWidth->setText(QString::number(FDataSpecDefine.ViewSize.x()));
    edtHeight->setText(QString::number(FDataSpecDefine.ViewSize.y()));
    cbbAppViewStyle->setCurrentIndex(FDataSpecDefine.AppViewStyle == avsContent ? 1 : 0);
    chkAppViewAutoGroupBy->setChecked(FDataSpecDefine.AppViewAutoGroupBy);
    edtRowCount->setText(QString::number(FDataSpecDefine.AppViewItemRowCount));
    edtColCount->setText(QString::number(FDataSpecDefine.AppViewItemColCount));
    // Needed even though the style box has a handler, because setting an index that is already
    // current raises no signal.
    UpdateAppViewCounts();
    InitAccessPrivilege(cbbAccess);
    InitTestButton(btnTest);
    mmoFilter->setPlainText(FDataSpecDefine.Filter);
    LoadFieldGrid();
    // A definition with sources opens on its columns. One without opens on the data source page,
    // where the user has to begin.
    if (FDataSpecDefine.DataSrcConfigEx().Count() > 0) {
        pgcContent->setCurrentWidget(tsField);
    } else {
        {
            // Built once, below, whether or not the page changes.
            const QSignalBlocker quiet(pgcContent);
            pgcContent->setCurrentWidget(tsDataSrc);
        }
        EnsureDataSrcDefineView();
    }
    if (TOrviDevHabit::GetIsDeveloper())
        setWindowTitle(windowTitle() + u'(' + FDataSpecDefine.GetName() + u')');
}

// A box without a number keeps the stored value, and the minimum is applied after that. With 800
// stored, an empty width gives 800 and "300" gives 590.
void TListSelectDataSpecDesignView::ReadViewSize()
{
    const int width = IntOf(*edtWidth, FDataSpecDefine.ViewSize.x());
    const int height = IntOf(*edtHeight, FDataSpecDefine.ViewSize.y());
    FDataSpecDefine.ViewSize = QPoint(std::max(width, MinViewWidth), std::max(height, MinViewHeight));
}

// Collects the plain boxes. The data source editor isn't saved here but in CheckForm.
void TListSelectDataSpecDesignView::BeforeSave()
{
    // The tree editor exists only once its page has been opened; without it the definition's tree
    // stays as it is.
    if (FSortTreeDefineView)
        FSortTreeDefineView->Save();
    FDataSpecDefine.Caption = edtCaption->text().trimmed();
    FDataSpecDefine.IsAllowInput = chkAllowInput->isChecked();
    FDataSpecDefine.IsProtected = chkProtected->isChecked();
    FDataSpecDefine.IsDistinct = chkDistinct->isChecked();
    FDataSpecDefine.DontInheritedPolicy = chkDontInheritedPolicy->isChecked();
    FDataSpecDefine.LimitCount = edtLimit->text().isEmpty() ? -1 : IntOf(*edtLimit, -1);
    ReadViewSize();
    FDataSpecDefine.AppViewStyle = TOrviAppListViewStyle(cbbAppViewStyle->currentIndex());
    FDataSpecDefine.AppViewAutoGroupBy = chkAppViewAutoGroupBy->isChecked();
    // For the automatic style the stored counts stay untouched, so they return when the content
    // style is chosen again.
    if (FDataSpecDefine.AppViewStyle == avsContent) {
        FDataSpecDefine.AppViewItemRowCount = IntOf(*edtRowCount, DefRowCount);
        FDataSpecDefine.AppViewItemColCount = IntOf(*edtColCount, DefColCount);
    }
    const TOrviListFieldManager &fields = FDataSpecDefine.FieldList();
    // Makes sure one column is the return value, since the user may have unchecked the last one.
    // Row 1 shows the first field. An empty list is left alone.
    const bool hasReturn = std::any_of(fields.begin(), fields.end(),
                                       [](const TOrviListField *AField) { return AField->IsReturnValue; });
    // The column itself, not only its box: the grid may not report a
    // change made in code.
    if (!hasReturn && fields.Count() > 0) {
        fields.First()->IsReturnValue = true;
        const TOrviViewUpdateScope update(*this);
        gridField->GetCheckBoxCells(ReturnValueCol, 1).SetChecked(true);
    }
    ReadAccessPrivilege(cbbAccess);
}

void TListSelectDataSpecDesignView::SaveForm()
{
    // Comes before the base class saves, so the names it settles belong to what is saved.
    FDataSpecDefine.FieldList().FixedUpFieldName();
    TOrviDataSpecWithParamDesignView::SaveForm();
}

// Shows the definition's values after a save, as they may differ from what was typed: the caption
// was trimmed and the size raised to its minimum. Editors that were never opened are passed over.
void TListSelectDataSpecDesignView::UpdateUrlAfterSave()
{
    const TOrviViewUpdateScope update(*this);
    edtCaption->setText(FDataSpecDefine.Caption);
    edtWidth->setText(QString::number(FDataSpecDefine.ViewSize.x()));
    edtHeight->setText(QString::number(FDataSpecDefine.ViewSize.y()));
    if (FDataSrcDefineView)
        FDataSrcDefineView->UpdateDataSrcDefine(FDataSpecDefine.DataSrcConfigEx());
    // Also binds the rows to the field objects now in the list.
    LoadFieldGrid();
    if (ParamView())
        ParamView()->UpdateParamView(&FDataSpecDefine.GetParamManager());
    if (FSortTreeDefineView)
        FSortTreeDefineView->InitView(OwnerTemplate(), &FDataSpecDefine.SortTreeDefine(), &FSortTreeFiledList,
                                      &DataSpecHelper());
    // The expression view is kept between uses, so the next DataExpressView call has to hand it
    // the definition again.
    if (!IsOwnedByTemplate())
        FIsNeedUpdateFieldViewDataSrcConfig = true;
}

// Ends a cell edit in the grid besides what the base class ends. CheckDataSrcReady relies on this
// before an expression is edited.
void TListSelectDataSpecDesignView::StopFormEdit()
{
    TOrviDataSpecWithParamDesignView::StopFormEdit();
    gridField->HideEditor(true);
}

void TListSelectDataSpecDesignView::ShowParamPage()
{
    pgcContent->setCurrentWidget(tsFilter);
}

// Keeps the filter in step with a renamed parameter: with a renamed to b, 自定义参数.a is replaced by
// 自定义参数.b. The prefix belongs to the searched name, and an empty new name leaves the filter as it
// is.
void TListSelectDataSpecDesignView::ParamNameChanged(const QString &ANewName, const QString &AOldName)
{
    if (ANewName.isEmpty())
        return;
    const QString object = QStringLiteral("自定义参数.");
    FDataSpecDefine.Filter =
        TOrviExpressionHelper::ReplaceObjName(FDataSpecDefine.Filter, object + AOldName, object + ANewName);
    mmoFilter->setPlainText(FDataSpecDefine.Filter);
}

TOrviClientFormulaViewParam TListSelectDataSpecDesignView::FormulaViewParam()
{
    TOrviClientFormulaViewParam param;
    param.DataSpecHelper = &DataSpecHelper();
    param.ClientFormula = FDataSpecDefine.ClientFormula();
    param.BizTemplate = &FDataSpecDefine;
    // A definition without an owner template has no privilege manager to offer, so null is passed.
    param.PrivilegeManager = OwnerTemplate() ? &OwnerTemplate()->PrivilegeManager() : nullptr;
    param.BizPageService = CreateBizPageService();
    return param;
}

// Runs the checks in turn and stops at the first failure, leaving the page concerned in view so
// the user sees what to correct.
bool TListSelectDataSpecDesignView::CheckForm()
{
    if (!FFormulaPage.Save())
        return false;
    if (!CheckCaption(edtCaption))
        return false;
    pgcContent->setCurrentWidget(tsDataSrc);
    if (FDataSpecDefine.DataSrcConfigEx().Count() == 0) {
        ShowHintMsg(QStringLiteral("未添加数据源，请先添加"), QStringLiteral("提示"));
        // Takes the user straight on to adding a column, which begins with the data source. The
        // save is still refused and has to be started again.
        AddField();
        return false;
    }
    if (FDataSrcDefineView && !FDataSrcDefineView->Save())
        return false;
    // Opening the page runs InitParamView, so the parameter panel is set up before CheckParams.
    pgcContent->setCurrentWidget(tsFilter);
    if (!CheckParams())
        return false;
    return CheckFieldRows() && CheckSortTree() && CheckLimit();
}

bool TListSelectDataSpecDesignView::CheckLimit()
{
    const QString text = edtLimit->text().trimmed();
    if (text.isEmpty())
        return true;
    bool isNumber = false;
    const int limit = text.toInt(&isNumber);
    // An empty box has passed already. -1 is let through because it is the stored form of no
    // limit; "-2" and "abc" are refused, each with its own hint.
    if (!isNumber || limit < -1) {
        pgcContent->setCurrentWidget(tsFilter);
        FocusEditWithHint(edtLimit, isNumber ? QStringLiteral("请输入大于0的查询限制条数!")
                                             : QStringLiteral("请输入正确的查询限制条数!"));
        return false;
    }
    return true;
}

bool TListSelectDataSpecDesignView::CheckSortTree()
{
    // An open editor is checked if its template changed and it isn't empty. Without an editor the
    // definition decides, and a tree with a data source is checked.
    const bool needsCheck = FSortTreeDefineView
                                ? FSortTreeDefineView->FTemplateChanged && !FSortTreeDefineView->CheckIsEmpty()
                                : FDataSpecDefine.SortTreeDefine().HasDataSrc();
    if (!needsCheck)
        return true;
    // Opening the page makes the editor.
    pgcContent->setCurrentWidget(tsSortTree);
    // The page change runs EnsureSortTreeView at once, so the editor is normally there by now. If
    // it couldn't be made, the check fails.
    return FSortTreeDefineView && FSortTreeDefineView->CheckSave();
}
