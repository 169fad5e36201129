/*
 * Drives the paging controls of a list: buttons and boxes change the page data reached through the
 * getter, and a callback announces the change. Init has to come before any click or UpdateView,
 * because PageInfo dereferences the getter. No rows are loaded here; UpdateView copies the page
 * data back into labels, boxes and buttons, and the page index box follows through a message
 * posted to the object's own handle. Texts set on that way are bracketed by the update controller,
 * so that CommittedNumber ignores the commits they cause. The tool bar variant puts Qt widgets
 * behind the same button and box interfaces and locks the bar while everything is shown.
 */
#include "OrviDataListPageInfoControl.h"

#include "OrviFormListConfig.h"
#include "OrviPageInfo.h"
#include "OrviUpdateController.h"
#include "WidgetKit.h"

#include <Window.h>

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

#include <algorithm>

namespace {

constexpr int MinPageSize = 5;
constexpr int MaxPageIndexItems = 100;

// The page size a box shows and a page gets: 5 for anything below 6.
int AdjustedPageSize(int ASize)
{
    // The -1 that stands for showing everything would also become 5, so UpdateView tests for it
    // before calling this.
    return ASize < 6 ? MinPageSize : ASize;
}

// Brackets a change of the boxes so that their own commits are ignored.
class TUpdating
{
public:
    explicit TUpdating(TOrviUpdateController *AController) : FController(AController)
    {
        // Without a controller the bracket does nothing, and CommittedNumber then accepts every
        // commit that holds a number.
        if (FController)
            FController->BeginUpdate();
    }
    ~TUpdating()
    {
        if (FController)
            FController->EndUpdate();
    }
    // A copy would end the same update twice.
    TUpdating(const TUpdating &) = delete;
    TUpdating &operator=(const TUpdating &) = delete;

private:
    TOrviUpdateController *FController;
};

} // namespace

TOrviDataListPageInfoControl::TOrviDataListPageInfoControl() : TOrviMsgReceiver(TOrviMsgDelivery::ASync) {}

TOrviDataListPageInfoControl::~TOrviDataListPageInfoControl() = default;

// The controller and both callbacks may be empty, as they are tested before use; the getter is
// needed by every handler.
void TOrviDataListPageInfoControl::Init(TOrviUpdateController *AUpdateControler, IOrviPageInfoGetter *APageInfoGetter,
                                        TOrviPageInfoProc AShowedAllProc, TOrviPageInfoProc APageInfoChangedProc)
{
    FUpdateControler = AUpdateControler;
    FPageInfoGetter = APageInfoGetter;
    FShowedAllProc = std::move(AShowedAllProc);
    FPageInfoChangedProc = std::move(APageInfoChangedProc);
}

// Handlers write through this reference straight into the getter's object, so a change is in place
// before Changed announces it.
TOrviPageInfo &TOrviDataListPageInfoControl::PageInfo() const
{
    return FPageInfoGetter->GetPageInfo();
}

void TOrviDataListPageInfoControl::Changed()
{
    if (FPageInfoChangedProc)
        FPageInfoChangedProc(PageInfo());
}

void TOrviDataListPageInfoControl::SetButton(TspRef<IOrviButton> &AField, TspRef<IOrviButton> AValue,
                                             std::function<void()> AOnClick)
{
    // A null value leaves the control without that button, which UpdateNavigation allows for. The
    // handlers capture this, so a button must not be clicked after the control is gone.
    AField = std::move(AValue);
    if (AField)
        AField->SetOnClick(std::move(AOnClick));
}

void TOrviDataListPageInfoControl::SetShowAllBtn(TspRef<IOrviButton> AValue)
{
    SetButton(ShowAllBtn, std::move(AValue), [this] { ShowAllClick(); });
}

void TOrviDataListPageInfoControl::SetFirstPageBtn(TspRef<IOrviButton> AValue)
{
    SetButton(FirstPageBtn, std::move(AValue), [this] {
        PageInfo().PageIndex = 0;
        Changed();
    });
}

void TOrviDataListPageInfoControl::SetPrePageBtn(TspRef<IOrviButton> AValue)
{
    SetButton(PrePageBtn, std::move(AValue), [this] {
        // The index is not checked here: the step relies on UpdateNavigation having disabled the
        // button on the first page. The next button depends on it in the same way at the last
        // page.
        --PageInfo().PageIndex;
        Changed();
    });
}

void TOrviDataListPageInfoControl::SetNextPageBtn(TspRef<IOrviButton> AValue)
{
    SetButton(NextPageBtn, std::move(AValue), [this] {
        ++PageInfo().PageIndex;
        Changed();
    });
}

void TOrviDataListPageInfoControl::SetEndPageBtn(TspRef<IOrviButton> AValue)
{
    SetButton(EndPageBtn, std::move(AValue), [this] {
        // The index counts from 0, so the last of 7 pages is index 6.
        PageInfo().PageIndex = PageInfo().PageCount - 1;
        Changed();
    });
}

void TOrviDataListPageInfoControl::SetCurPageIndexEdit(TspRef<IOrviCombobox> AValue)
{
    CurPageIndexEdit = std::move(AValue);
    if (CurPageIndexEdit)
        CurPageIndexEdit->SetOnSelect([this](IOrviCombobox &ABox) { CurPageIndexSelect(ABox); });
}

void TOrviDataListPageInfoControl::SetPageSizeEdit(TspRef<IOrviCombobox> AValue)
{
    PageSizeEdit = std::move(AValue);
    if (PageSizeEdit)
        PageSizeEdit->SetOnSelect([this](IOrviCombobox &ABox) { PageSizeSelect(ABox); });
}

void TOrviDataListPageInfoControl::ShowAllClick()
{
    TOrviPageInfo &pageInfo = PageInfo();
    // The page size changes in both directions, and an old index would point at other rows, so the
    // list starts at the first page again.
    pageInfo.PageIndex = 0;
    // Tag 1 on the button marks that everything is shown; UpdatePageIndexEdit reads the same tag
    // to keep the index box disabled.
    if (ShowAllBtn->GetTag() == 1) {
        ShowAllBtn->SetTag(0);
        ShowAllBtn->SetCaption(QStringLiteral("显示全部"));
        // The tag of the size box holds the size from before the switch. A saved 20 comes back as
        // 20; without a size box the value is 0 and the page size becomes 5.
        const int previous = PageSizeEdit ? PageSizeEdit->GetTag() : 0;
        pageInfo.PageSize = previous > MinPageSize ? previous : MinPageSize;
        Changed();
        return;
    }
    ShowAllBtn->SetTag(1);
    ShowAllBtn->SetCaption(QStringLiteral("分页显示"));
    // The size has to be saved before the next statement overwrites it with -1.
    if (PageSizeEdit)
        PageSizeEdit->SetTag(pageInfo.PageSize);
    pageInfo.PageSize = -1;
    Changed();
    // This comes after Changed, so the lock that the tool bar's callback puts on is applied after
    // whatever the change callback did to the controls.
    if (FShowedAllProc)
        FShowedAllProc(PageInfo());
}

std::optional<int> TOrviDataListPageInfoControl::CommittedNumber(IOrviCombobox &ABox) const
{
    if (FUpdateControler && FUpdateControler->IsUpdating())
        return std::nullopt;
    // Text that is no number, such as "全部", gives no value, and the select handlers then leave the
    // page data as it is.
    bool ok = false;
    const int number = ABox.GetText().trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

void TOrviDataListPageInfoControl::CurPageIndexSelect(IOrviCombobox &ABox)
{
    const std::optional<int> number = CommittedNumber(ABox);
    if (!number)
        return;
    TOrviPageInfo &pageInfo = PageInfo();
    // With 7 pages "3" gives index 2, "9" gives 6 and "0" gives 0. The outer max also keeps the
    // index at 0 when there are no pages.
    pageInfo.PageIndex = std::max(std::min(*number, pageInfo.PageCount) - 1, 0);
    Changed();
}

void TOrviDataListPageInfoControl::PageSizeSelect(IOrviCombobox &ABox)
{
    const std::optional<int> number = CommittedNumber(ABox);
    if (!number)
        return;
    TOrviPageInfo &pageInfo = PageInfo();
    // A new size moves the page borders, so the old index is dropped. An entry of "3" is stored as
    // 5.
    pageInfo.PageIndex = 0;
    pageInfo.PageSize = AdjustedPageSize(*number);
    Changed();
}

void TOrviDataListPageInfoControl::UpdateView()
{
    // The bracket lasts to the end of this method only; the posted message is handled later and
    // opens its own in UpdatePageIndexEdit.
    const TUpdating updating(FUpdateControler);
    const TOrviPageInfo &pageInfo = PageInfo();
    if (RecCountLable)
        RecCountLable->SetCaption(QString::number(pageInfo.Total));
    // An empty result counts 0 pages but is shown as 1, in line with the 1 in the index box.
    if (TotalPageLable)
        TotalPageLable->SetCaption(QString::number(std::max(pageInfo.PageCount, 1)));
    if (PageSizeEdit) {
        PageSizeEdit->SetText(pageInfo.PageSize == -1 ? QStringLiteral("全部")
                                                      : QString::number(AdjustedPageSize(pageInfo.PageSize)));
        PageSizeEdit->SetEnabled(true);
    }
    UpdateNavigation(pageInfo);
    if (CurPageIndexEdit) {
        QStringList items;
        // The cap limits only the drop-down list. CurPageIndexSelect clamps to PageCount, so page
        // 150 of 200 can still be typed into an editable box.
        for (int i = 1; i <= std::min(pageInfo.PageCount, MaxPageIndexItems); ++i)
            items << QString::number(i);
        CurPageIndexEdit->SetItems(items);
    }
    // Posting returns at once, so the index text is set after this method, and any box event it
    // was called from, has finished.
    plat::PostMessage(Handle(), UpdatePageIndexMessage);
}

void TOrviDataListPageInfoControl::UpdateNavigation(const TOrviPageInfo &APageInfo)
{
    // With 3 pages, index 0 enables next and end, index 1 all four, and index 2 first and
    // previous. With one page or none, all four are disabled.
    const bool paged = APageInfo.PageCount > 1;
    const int index = APageInfo.PageIndex;
    const std::pair<IOrviButton *, bool> states[] = {
        {FirstPageBtn.get(), paged && index != 0},
        {EndPageBtn.get(), paged && index + 1 != APageInfo.PageCount},
        {PrePageBtn.get(), paged && index > 0},
        {NextPageBtn.get(), paged && index < APageInfo.PageCount - 1},
    };
    for (const auto &[button, enabled] : states)
        if (button)
            button->SetEnabled(enabled);
}

void TOrviDataListPageInfoControl::Dispatch(plat::TMessage &AMessage)
{
    // All other messages must reach the base class, or its own handling would be lost.
    if (AMessage.Msg != UpdatePageIndexMessage)
        return TOrviMsgReceiver::Dispatch(AMessage);
    UpdatePageIndexEdit();
}

void TOrviDataListPageInfoControl::UpdatePageIndexEdit()
{
    // Both are tested again because this runs when the message is delivered, not in the call that
    // posted it.
    if (!CurPageIndexEdit || !FPageInfoGetter)
        return;
    const TUpdating updating(FUpdateControler);
    CurPageIndexEdit->SetEnabled(false);
    // Index 0 is shown as 1, and a negative index is shown as 1 too.
    CurPageIndexEdit->SetText(QString::number(std::max(PageInfo().PageIndex + 1, 1)));
    // While everything is shown there is no page to choose, so the box stays disabled. A control
    // without a show-all button always enables it.
    CurPageIndexEdit->SetEnabled(!ShowAllBtn || ShowAllBtn->GetTag() != 1);
}

void TOrviPageInfoTBXToolBarControl::Init(TOrviUpdateController *AUpdateControler,
                                          IOrviPageInfoGetter *APageInfoGetter,
                                          TOrviPageInfoProc APageInfoChangedProc)
{
    // The show-all callback is taken by the lock of the bar, so callers pass only the change
    // callback.
    TOrviDataListPageInfoControl::Init(AUpdateControler, APageInfoGetter, [this](TOrviPageInfo &) { DisableToolBar(); },
                                       std::move(APageInfoChangedProc));
}

void TOrviPageInfoTBXToolBarControl::InitToolBarControls(QLabel *ARecCountLable, QLabel *ATotalPageLable,
                                                         QAction *AShowAllBtn, QAction *AFirstPageBtn,
                                                         QAction *AEndPageBtn, QAction *APrePageBtn,
                                                         QAction *ANextPageBtn, QComboBox *ACurPageIndexEdit,
                                                         QComboBox *APageSizeEdit)
{
    // The raw action is kept beside its wrapper because DisableToolBar compares it with the
    // actions of the bar.
    FShowAllTBXBtn = AShowAllBtn;
    SetRecCountLable(spNew<TOrviTBXLabel>(ARecCountLable));
    SetTotalPageLable(spNew<TOrviTBXLabel>(ATotalPageLable));
    SetShowAllBtn(spNew<TOrviTBXBtn>(AShowAllBtn));
    SetFirstPageBtn(spNew<TOrviTBXBtn>(AFirstPageBtn));
    SetEndPageBtn(spNew<TOrviTBXBtn>(AEndPageBtn));
    SetPrePageBtn(spNew<TOrviTBXBtn>(APrePageBtn));
    SetNextPageBtn(spNew<TOrviTBXBtn>(ANextPageBtn));
    SetCurPageIndexEdit(spNew<TOrviTBXCombobox>(ACurPageIndexEdit));
    SetPageSizeEdit(spNew<TOrviTBXCombobox>(APageSizeEdit));
}

void TOrviPageInfoTBXToolBarControl::InitSelectedBtns(QAction *ASelectAllBtn, QAction *AInverseSelectBtn)
{
    FSelectAllBtn = ASelectAllBtn;
    FInverseSelectBtn = AInverseSelectBtn;
}

void TOrviPageInfoTBXToolBarControl::UpdateView()
{
    if (FToolBar)
        FToolBar->setVisible(true);
    TOrviDataListPageInfoControl::UpdateView();
}

void TOrviPageInfoTBXToolBarControl::DisableToolBar()
{
    if (!FToolBar)
        return;
    // Disabling a box may make it report its text as chosen.
    const TUpdating updating(FUpdateControler);
    for (QAction *item : FToolBar->actions()) {
        QWidget *hosted = FToolBar->widgetForAction(item);
        // The show-all button has to stay usable, as it is the way back to pages. Labels are
        // skipped so that the counts are not greyed out.
        if (item == FShowAllTBXBtn || qobject_cast<QLabel *>(hosted))
            continue;
        item->setEnabled(false);
        if (hosted)
            hosted->setEnabled(false);
    }
    // The selection buttons may sit on the same bar and have just been disabled by the loop, so
    // this has to come after it.
    for (QAction *button : {FSelectAllBtn, FInverseSelectBtn})
        if (button)
            button->setEnabled(true);
}

void TOrviPageInfoHelper::AdjustPageInfo(TOrviPageInfoConfig &APageInfo, bool IsTreeShow)
{
    // A tree is not paged: -1 is the size that ShowAllClick also uses for everything. IncRowCount
    // keeps its value in that case.
    if (IsTreeShow) {
        APageInfo.DefPageSize = -1;
        return;
    }
    // A configured 0 becomes 5 and 10000 becomes 3000.
    APageInfo.DefPageSize = std::clamp(APageInfo.DefPageSize, 5, 3000);
    APageInfo.IncRowCount = std::clamp(APageInfo.IncRowCount, 5, 3000);
}

namespace OrviPageToolBarP {

QLabel *AddBarLabel(QToolBar &ABar, const QString &AText)
{
    auto *label = new QLabel(AText, &ABar);
    ABar.addWidget(label);
    return label;
}

QComboBox *AddBarCombo(QToolBar &ABar, const QString &AName, const QStringList &AItems)
{
    auto *box = WidgetKit::Named<QComboBox>(ABar, AName);
    // Numbers outside the list can be typed as well; the select handlers bring them into range.
    box->setEditable(true);
    box->addItems(AItems);
    ABar.addWidget(box);
    return box;
}

} // namespace OrviPageToolBarP

TOrviPageToolBar TOrviPageToolBar::Create(QWidget *AParent)
{
    using namespace OrviPageToolBarP;
    // The labels, boxes and actions belong to the bar, so the pointers returned here are valid
    // only as long as it lives.
    TOrviPageToolBar result;
    result.ToolBar = new QToolBar(AParent);
    result.ToolBar->setObjectName(QStringLiteral("toolbarPage"));
    QToolBar &bar = *result.ToolBar;
    AddBarLabel(bar, QStringLiteral("共"));
    result.RecCount = AddBarLabel(bar, QStringLiteral("0"));
    AddBarLabel(bar, QStringLiteral("条记录"));
    result.PageCount = AddBarLabel(bar, QStringLiteral("1"));
    AddBarLabel(bar, QStringLiteral("页"));
    result.ShowAll = bar.addAction(QStringLiteral("显示全部"));
    bar.addSeparator();
    result.FirstPage = bar.addAction(QStringLiteral("首页"));
    result.PrePage = bar.addAction(QStringLiteral("上页"));
    result.NextPage = bar.addAction(QStringLiteral("下页"));
    result.EndPage = bar.addAction(QStringLiteral("尾页"));
    bar.addSeparator();
    AddBarLabel(bar, QStringLiteral("当前页"));
    result.PageIndex = AddBarCombo(bar, QStringLiteral("cbbPageIndex"), {QStringLiteral("1")});
    AddBarLabel(bar, QStringLiteral("每页"));
    result.PageSize = AddBarCombo(bar, QStringLiteral("cbbPageSize"),
                                  {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20"),
                                   QStringLiteral("50"), QStringLiteral("70"), QStringLiteral("100")});
    // The bar stays hidden until UpdateView of a bound control makes it visible.
    bar.hide();
    return result;
}

// This hands over the widgets only. The getter and the change callback come through AControl.Init,
// which may run before or after this but must precede the first click or UpdateView.
void TOrviPageToolBar::Bind(TOrviPageInfoTBXToolBarControl &AControl) const
{
    AControl.InitToolBar(ToolBar);
    AControl.InitToolBarControls(RecCount, PageCount, ShowAll, FirstPage, EndPage, PrePage, NextPage, PageIndex,
                                 PageSize);
}
