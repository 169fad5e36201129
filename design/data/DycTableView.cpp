// The wizard's frame: its pages, the way through them and the finish.

#include "DycTableView.h"

#include "DataDesignControls_p.h"
#include "GxCustomGrid.h"
#include "GxGridSelection.h"
#include "OrviDlgButtonPanel.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviTableMapSaveCmd.h"
#include "OrviTemplateFunctions.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "TableMapView.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <type_traits>

namespace DycTableViewP {

// A group box's caption is its title.
template <class TControl>
TControl *AddNamed(QWidget &AParent, QLayout &ALayout, const char *AName, const QString &ACaption)
{
    // The branch is chosen at compile time, so a group box goes through Group and every other
    // control type through Captioned, both ending up in the given layout.
    if constexpr (std::is_same_v<TControl, QGroupBox>)
        return WidgetKit::Laid(ALayout, WidgetKit::Group(AParent, AName, ACaption));
    else
        return WidgetKit::Laid(ALayout, WidgetKit::Captioned<TControl>(AParent, AName, ACaption));
}

QSpinBox *AddCount(QWidget &AParent, QFormLayout &ALayout, const char *AName, const QString &ALabel)
{
    // The spin box keeps its default range here; InitView narrows the maximum once the selection
    // is known.
    auto *spin = WidgetKit::Named<QSpinBox>(AParent, AName);
    ALayout.addRow(ALabel, spin);
    return spin;
}

} // namespace DycTableViewP

using namespace DycTableViewP;

TDycTableView::TDycTableView(QWidget *AOwner) : TApiView(AOwner)
{
    SetCaption(QStringLiteral("数据项设置"));
    CreateControls();
    resize(889, 480);
}

TDycTableView::~TDycTableView() = default;

void TDycTableView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    pgcMain = new QStackedWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    layout->addWidget(pgcMain, 1);
    // The pages must be added in the order of TPage, because ShowPage and CurrentPage cast between
    // the enum and the stack index. Master is 0, Detail 1, Cross 2, TableName 3 and Fields 4;
    // adding a page elsewhere would make the buttons act for the wrong one.
    CreateMasterPage();
    CreateDetailPage();
    CreateCrossPage();
    CreateTableNamePage();
    tsFields = AddPage("tsFields");
    auto *buttons = new TOrviDlgButtonPanel(this, QStringLiteral("pnlButtons"));
    btnCancel = buttons->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    btnPrior = buttons->AddButton(QStringLiteral("btnPrior"), QStringLiteral("上一步"));
    btnNext = buttons->AddButton(QStringLiteral("btnNext"), QStringLiteral("下一步"));
    layout->addWidget(buttons);
    using DataDesignControls::ShowingErrors;
    // Cancelling only closes the dialog. Putting the template's functions back is left to Execute,
    // which does it for every unconfirmed end.
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { ShowingErrors([this] { PriorClick(); }); });
    connect(btnNext, &QPushButton::clicked, this, [this] { ShowingErrors([this] { NextClick(); }); });
}

QWidget *TDycTableView::AddPage(const char *AName)
{
    auto *page = WidgetKit::Named<QWidget>(*pgcMain, AName);
    // The layout installs itself on the page. The page builders rely on its being a QVBoxLayout
    // when they cast page.layout() to add a stretch or a sub-layout.
    new QVBoxLayout(page);
    pgcMain->addWidget(page);
    return page;
}

void TDycTableView::CreateMasterPage()
{
    QWidget &page = *AddPage("tsMaster");
    auto *place = AddNamed<QGroupBox>(page, *page.layout(), "gbTitlePlace", QStringLiteral("标题的位置在:"));
    auto *placeLayout = new QVBoxLayout(place);
    rbLeftTitle = AddNamed<QRadioButton>(*place, *placeLayout, "rbLeftTitle", QStringLiteral("左侧单元格"));
    rbTopTitle = AddNamed<QRadioButton>(*place, *placeLayout, "rbTopTitle", QStringLiteral("上侧单元格"));
    rbManualName = AddNamed<QRadioButton>(*place, *placeLayout, "rbManualName", QStringLiteral("手工命名"));
    // The three radio buttons share the group box as parent, so Qt keeps them exclusive and
    // checking one clears the others. InitView switches to the manual choice when the selection is
    // a single main cell.
    rbLeftTitle->setChecked(true);
    auto *filter = AddNamed<QGroupBox>(page, *page.layout(), "gbFilter", QStringLiteral("过滤条件"));
    auto *filterLayout = new QVBoxLayout(filter);
    chkOnlyTextCell =
        AddNamed<QCheckBox>(*filter, *filterLayout, "chkOnlyTextCell", QStringLiteral("只设置有文字的单元格"));
    chkOnlyTextCell->setChecked(true);
    static_cast<QVBoxLayout *>(page.layout())->addStretch();
}

void TDycTableView::CreateDetailPage()
{
    QWidget &page = *AddPage("tsDetail");
    QLayout &layout = *page.layout();
    rbTopCaption = AddNamed<QRadioButton>(page, layout, "rbTopCaption", QStringLiteral("上方标题"));
    rbLeftCaption = AddNamed<QRadioButton>(page, layout, "rbLeftCaption", QStringLiteral("左侧标题"));
    rbTopCaption->setChecked(true);
    chkDetailExtend = AddNamed<QCheckBox>(page, layout, "chkDetailExtend", QStringLiteral("数据区域可向下扩展"));
    chkDetailExtend->setChecked(true);
    chkDetailHoriExtend =
        AddNamed<QCheckBox>(page, layout, "chkDetailHoriExtend", QStringLiteral("数据区域可向右扩展"));
    static_cast<QVBoxLayout *>(page.layout())->addStretch();
    // The signal is clicked rather than toggled, so the setChecked above does not raise it, while
    // a user's click does. Choosing the caption side again makes the table name page work out its
    // proposal anew, even when the same button is clicked.
    for (QRadioButton *radio : {rbTopCaption, rbLeftCaption})
        connect(radio, &QRadioButton::clicked, this, [this] { FIsTableNameFresh = true; });
}

void TDycTableView::CreateCrossPage()
{
    QWidget &page = *AddPage("tsCross");
    auto *counts = new QFormLayout;
    static_cast<QVBoxLayout *>(page.layout())->addLayout(counts);
    seTopTitleRows = AddCount(page, *counts, "seTopTitleRows", QStringLiteral("上方标题行数"));
    seLeftTitleCols = AddCount(page, *counts, "seLeftTitleCols", QStringLiteral("左方标题列数"));
    seBottomTitleRows = AddCount(page, *counts, "seBottomTitleRows", QStringLiteral("下方标题行数"));
    seRightTitleCols = AddCount(page, *counts, "seRightTitleCols", QStringLiteral("右方标题列数"));
    QLayout &layout = *page.layout();
    chkCrossExtend = AddNamed<QCheckBox>(page, layout, "chkCrossExtend", QStringLiteral("数据区域可向下扩展"));
    chkCrossHoriExtend = AddNamed<QCheckBox>(page, layout, "chkCrossHoriExtend", QStringLiteral("数据区域可向右扩展"));
    chkCrossExtend->setChecked(true);
    chkCrossHoriExtend->setChecked(true);
    static_cast<QVBoxLayout *>(page.layout())->addStretch();
}

void TDycTableView::CreateTableNamePage()
{
    QWidget &page = *AddPage("tsTableName");
    QLayout &layout = *page.layout();
    AddNamed<QLabel>(page, layout, "lblTableName", QStringLiteral("表名:"));
    edtTableName = new QLineEdit(&page);
    edtTableName->setObjectName(QStringLiteral("edtTableName"));
    // The edit is the filter's parent, so the filter lives exactly as long as the control it
    // watches.
    edtTableName->installEventFilter(new DataDesignControls::TNameKeyFilter(edtTableName));
    layout.addWidget(edtTableName);
    rbNewTable = AddNamed<QRadioButton>(page, layout, "rbNewTable", QStringLiteral("创建新的明细表"));
    rbAppendTable = AddNamed<QRadioButton>(page, layout, "rbAppendTable", QStringLiteral("添加到已有明细表中"));
    rbNewTable->setChecked(true);
    cbbTables = new QComboBox(&page);
    cbbTables->setObjectName(QStringLiteral("cbbTables"));
    cbbTables->setEditable(true);
    cbbTables->setInsertPolicy(QComboBox::NoInsert);
    layout.addWidget(cbbTables);
    lblHint = AddNamed<QLabel>(page, layout, "lblHint", QString());
    lblHint->setWordWrap(true);
    static_cast<QVBoxLayout *>(page.layout())->addStretch();
    // An explicit hide outlasts the showing of the page, so these controls stay invisible until
    // something shows them by name. The page starts with just the label and the name edit.
    for (QWidget *hidden : std::initializer_list<QWidget *>{rbNewTable, rbAppendTable, cbbTables, lblHint})
        hidden->hide();
    // Enter in the name edit works like the next button, but a name of blanks only, such as two
    // spaces, is ignored and the page stays.
    connect(edtTableName, &QLineEdit::returnPressed, this, [this] {
        if (!edtTableName->text().trimmed().isEmpty())
            DataDesignControls::ShowingErrors([this] { NextClick(); });
    });
}

bool TDycTableView::Execute(TOrviDataSpecHelper *ADataSpecHelper, TOrviUserTemplate *ATemplate,
                            const TOrviBizPageService &ABizPageService,
                            TOrviUserTemplateCommandHelper *ATemplateCommandHelper, TOrviFillDirection AFillDirection,
                            TGxGridSelection &ASelection, TOrviFormGridManager *AGridList,
                            TOrviSheetInfoList *ASheetInfoList)
{
    if (!ATemplate || !ATemplateCommandHelper)
        return false;
    // The ranges are copied as plain rectangles, so the wizard can reselect its starting range
    // later even if the grid's selection has changed meanwhile. InitView and ReapplySelection take
    // the first entry, so the list must not be empty past the check below.
    TGxCustomGrid &grid = ASelection.Grid();
    std::vector<QRect> ranges;
    for (int i = 0; i < ASelection.RangeCount(); ++i)
        ranges.push_back(ASelection.Ranges(i).GetRange());
    if (!CheckSelection(*ATemplate, AFillDirection, grid, ranges))
        return false;
    // The view lives on the stack for one run. All its borrowed pointers and the ranges have to be
    // set before InitView, which reads the template, the grid and the first range.
    TDycTableView view;
    view.FSheetInfoList = ASheetInfoList;
    view.FGridList = AGridList;
    view.FTemplateCommandHelper = ATemplateCommandHelper;
    view.FTemplate = ATemplate;
    view.FDataSpecHelper = ADataSpecHelper;
    view.FBizPageService = ABizPageService;
    ATemplate->TableMaps().AdjustTableMapInnerID();
    view.FTableMapedGrid = &grid;
    view.FSelectRangeList = std::move(ranges);
    view.InitView(AFillDirection);
    // ShowDlg blocks until the wizard ends. Any end but a confirmed one puts the functions back,
    // and the selection is applied again either way, while the view still holds the range.
    const bool confirmed = view.ShowDlg();
    if (!confirmed)
        view.RestoreFunctions();
    view.ReapplySelection();
    return confirmed;
}

void TDycTableView::InitView(TOrviFillDirection AFillDirection)
{
    // Kept for the way back: PriorClick uses it to tell which first page the wizard started from.
    FDefFillDirection = AFillDirection;
    switch (AFillDirection) {
    case lfdNone:
        // Setting the source table makes Finish append to the master table instead of adding a new
        // one.
        FSrcTableMap = FTemplate->GetMasterTableMap();
        ShowPage(TPage::Master);
        if (IsOneMainCell())
            rbManualName->setChecked(true);
        break;
    case lfdCross: {
        // Titles stay on the sheet's client cells.
        const QRect data = FSelectRangeList.front();
        // Each maximum is the number of client cells between the data and the sheet's edge. With
        // data in columns 3 to 7, 1 fixed column and 10 columns in all, the left side allows 3 - 1
        // = 2 and the right side 10 - 1 - 7 = 2.
        seLeftTitleCols->setMaximum(std::max(0, data.left() - FTableMapedGrid->FixedColCount()));
        seTopTitleRows->setMaximum(std::max(0, data.top() - FTableMapedGrid->FixedRowCount()));
        seRightTitleCols->setMaximum(std::max(0, FTableMapedGrid->ColCount() - 1 - data.right()));
        seBottomTitleRows->setMaximum(std::max(0, FTableMapedGrid->RowCount() - 1 - data.bottom()));
        // The maximums must be set first, because a spin box clamps its value to them. Data
        // starting in the first client column has a left maximum of 0, so this 1 becomes 0 and no
        // title column is assumed.
        seLeftTitleCols->setValue(1);
        seTopTitleRows->setValue(1);
        ShowPage(TPage::Cross);
        break;
    }
    default: ShowPage(TPage::Detail); break;
    }
    // This first call only uses up FIsFirst and selects nothing, leaving the user's selection as
    // it is. Later calls do select.
    ReapplySelection();
}

TDycTableView::TPage TDycTableView::CurrentPage() const
{
    return TPage(pgcMain->currentIndex());
}

void TDycTableView::ShowPage(TPage APage)
{
    pgcMain->setCurrentIndex(int(APage));
    const bool isFirst = APage == TPage::Master || APage == TPage::Detail || APage == TPage::Cross;
    btnPrior->setEnabled(!isFirst);
    btnNext->setText(APage == TPage::Fields ? QStringLiteral("完成") : QStringLiteral("下一步"));
}

void TDycTableView::NextClick()
{
    // Each page builds or settles the working table before the next page opens, since the field
    // page hands FOperateTableMap to the editor. An undecided target table keeps the user on the
    // name page.
    switch (CurrentPage()) {
    case TPage::Master:
        BuildMasterTable();
        ShowFieldPage();
        break;
    case TPage::Detail:
        BuildDetailTable();
        EnterTableNamePage();
        break;
    case TPage::Cross:
        BuildCrossTable();
        EnterTableNamePage();
        break;
    case TPage::TableName:
        if (DecideTargetTable())
            ShowFieldPage();
        break;
    case TPage::Fields: Finish(); break;
    }
}

void TDycTableView::PriorClick()
{
    switch (CurrentPage()) {
    case TPage::TableName:
        // Both detail and cross tables pass through the name page, so the stored direction decides
        // where the way back leads.
        ShowPage(FDefFillDirection == lfdCross ? TPage::Cross : TPage::Detail);
        ReapplySelection();
        break;
    case TPage::Fields:
        // The functions go back before the page is left, so that the next visit to the field page
        // starts from the state the backup holds.
        RestoreFunctions();
        if (FDefFillDirection == lfdNone) {
            ShowPage(TPage::Master);
            ReapplySelection();
        } else {
            ShowPage(TPage::TableName);
        }
        break;
    default: break;
    }
}

void TDycTableView::ShowFieldPage()
{
    // Backup and editor are made together, once, and the clone comes first so that it predates
    // anything the editor does. Later visits reuse both: going back has restored the functions by
    // then, so the single backup is still the right one.
    if (!FTableMapView) {
        FBakTemplateFunctions = FTemplate->Functions().Clone();
        CreateTableMapView();
    }
    ShowPage(TPage::Fields);
    // The editor is reused, so it has to be given the working table on every visit; going back and
    // on again may have built a different one.
    FTableMapView->UpdateTableMap(FOperateTableMap.get());
}

void TDycTableView::CreateTableMapView()
{
    FTableMapView = new TTableMapView(tsFields);
    tsFields->layout()->setContentsMargins(0, 0, 0, 0);
    tsFields->layout()->addWidget(FTableMapView);
    FTableMapView->show();
    FTableMapView->InitBizPageService(FBizPageService);
    FTableMapView->InitSrcUserTemplate(FTemplate);
    FTableMapView->InitView(FDataSpecHelper, FSheetInfoList, FGridList);
    // The editor hands over its change as a command, which is held here and not run. Finish passes
    // it on, so it becomes part of the same step as the table itself.
    FTableMapView->OnSaveChange = [this](std::unique_ptr<TOrviTableMapSaveCmd> AChange) {
        FSaveChange = std::move(AChange);
    };
}

void TDycTableView::Finish()
{
    // Failed validation leaves the dialog open on the field page with nothing recorded.
    if (!FTableMapView->CheckValidate())
        return;
    // Saving comes before FSaveChange is read, so a change the editor reports while saving still
    // joins the follow-ups. Without one the list is simply empty.
    FTableMapView->SaveTableMapDefine();
    TOrviUserTemplateCommandHelper::TFollowUps followUps;
    if (FSaveChange)
        followUps.push_back(std::move(FSaveChange));
    // With a source table the working table's content is appended to it; without one the working
    // table is added as a new table. The dialog closes only after this has been recorded.
    if (FSrcTableMap)
        FTemplateCommandHelper->AppendTableMap(FSrcTableMap, FOperateTableMap.get(), std::move(followUps));
    else
        FTemplateCommandHelper->AddTableMap(FOperateTableMap.get(), std::move(followUps));
    done(mrOk);
}

void TDycTableView::RestoreFunctions() const
{
    // There is no backup until the field page has been shown, so cancelling earlier changes
    // nothing here. Assign copies from the backup and keeps it, which lets the user go back and
    // forth, or cancel afterwards, any number of times.
    if (FBakTemplateFunctions)
        FTemplate->Functions().Assign(*FBakTemplateFunctions);
}

void TDycTableView::ReapplySelection()
{
    // The exchange reads the flag and clears it in one step, so exactly one call is skipped.
    if (std::exchange(FIsFirst, false))
        return;
    // Only the first range is selected again, even when the user had marked several.
    FTableMapedGrid->SelectRange(FSelectRangeList.front());
}
