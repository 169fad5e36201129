#pragma once
// The paging bar of a list page: record count, page count, show-all
// switch, first, previous, next and last page, current page and page size,
// driven through control proxies over the list's own page info. Every
// change the user makes ends with the page-info-changed procedure; the
// show-all state lives in the show-all button's tag (1: all rows shown).

#include "OrviMsgReceiver.h"
#include "OrviStdCtrl.h"

#include <functional>

class QToolBar;
class QWidget;
class QAction;
class QComboBox;
class QLabel;
class TOrviPageInfo;
class TOrviPageInfoConfig;
class TOrviUpdateController;

class IOrviPageInfoGetter
{
public:
    virtual ~IOrviPageInfoGetter() = default;
    virtual TOrviPageInfo &GetPageInfo() = 0;
};

using TOrviPageInfoProc = std::function<void(TOrviPageInfo &APageInfo)>;

class TOrviDataListPageInfoControl : public TOrviMsgReceiver
{
public:
    // Defers the page-index box update until the current event is handled.
    static constexpr plat::UINT UpdatePageIndexMessage = plat::WM_USER + 2019;

    TOrviDataListPageInfoControl();
    ~TOrviDataListPageInfoControl() override;

    void Init(TOrviUpdateController *AUpdateControler, IOrviPageInfoGetter *APageInfoGetter,
              TOrviPageInfoProc AShowedAllProc, TOrviPageInfoProc APageInfoChangedProc);
    virtual void UpdateView();

    // Each button or box set gets the control's click or select handler.
    void SetRecCountLable(TspRef<IOrviLabel> AValue) { RecCountLable = std::move(AValue); }
    void SetTotalPageLable(TspRef<IOrviLabel> AValue) { TotalPageLable = std::move(AValue); }
    void SetShowAllBtn(TspRef<IOrviButton> AValue);
    void SetFirstPageBtn(TspRef<IOrviButton> AValue);
    void SetPrePageBtn(TspRef<IOrviButton> AValue);
    void SetNextPageBtn(TspRef<IOrviButton> AValue);
    void SetEndPageBtn(TspRef<IOrviButton> AValue);
    void SetCurPageIndexEdit(TspRef<IOrviCombobox> AValue);
    void SetPageSizeEdit(TspRef<IOrviCombobox> AValue);

    void Dispatch(plat::TMessage &AMessage) override;

protected:
    TspRef<IOrviLabel> RecCountLable;
    TspRef<IOrviLabel> TotalPageLable;
    TspRef<IOrviButton> ShowAllBtn;
    TspRef<IOrviButton> FirstPageBtn;
    TspRef<IOrviButton> PrePageBtn;
    TspRef<IOrviButton> NextPageBtn;
    TspRef<IOrviButton> EndPageBtn;
    TspRef<IOrviCombobox> CurPageIndexEdit;
    TspRef<IOrviCombobox> PageSizeEdit;
    TOrviUpdateController *FUpdateControler = nullptr;

private:
    TOrviPageInfo &PageInfo() const;
    void Changed();
    void SetButton(TspRef<IOrviButton> &AField, TspRef<IOrviButton> AValue, std::function<void()> AOnClick);
    void ShowAllClick();
    // The number of a committed box, or nothing while updating or for a
    // text that is not an integer.
    std::optional<int> CommittedNumber(IOrviCombobox &ABox) const;
    void CurPageIndexSelect(IOrviCombobox &ABox);
    void PageSizeSelect(IOrviCombobox &ABox);
    void UpdateNavigation(const TOrviPageInfo &APageInfo);
    void UpdatePageIndexEdit();

    TOrviPageInfoProc FPageInfoChangedProc;
    TOrviPageInfoProc FShowedAllProc;
    IOrviPageInfoGetter *FPageInfoGetter = nullptr;
};

// The paging bar as a tool bar of the page.
class TOrviPageInfoTBXToolBarControl : public TOrviDataListPageInfoControl
{
public:
    // The showed-all step disables the tool bar's items.
    void Init(TOrviUpdateController *AUpdateControler, IOrviPageInfoGetter *APageInfoGetter,
              TOrviPageInfoProc APageInfoChangedProc);
    void InitToolBar(QToolBar *AToolBar) { FToolBar = AToolBar; }
    void InitToolBarControls(QLabel *ARecCountLable, QLabel *ATotalPageLable, QAction *AShowAllBtn,
                             QAction *AFirstPageBtn, QAction *AEndPageBtn, QAction *APrePageBtn,
                             QAction *ANextPageBtn, QComboBox *ACurPageIndexEdit, QComboBox *APageSizeEdit);
    void InitSelectedBtns(QAction *ASelectAllBtn, QAction *AInverseSelectBtn);
    void UpdateView() override;

private:
    void DisableToolBar();

    QToolBar *FToolBar = nullptr;
    QAction *FShowAllTBXBtn = nullptr;
    QAction *FSelectAllBtn = nullptr;
    QAction *FInverseSelectBtn = nullptr;
};

// The paging bar of a list page, hidden: "共 n 条记录 m 页", 显示全部, 首页,
// 上页, 下页, 尾页, 当前页 and 每页 (5 to 100); owned by the parent.
struct TOrviPageToolBar
{
    static TOrviPageToolBar Create(QWidget *AParent);
    // Hands the bar's items to AControl.
    void Bind(TOrviPageInfoTBXToolBarControl &AControl) const;

    QToolBar *ToolBar = nullptr;
    QLabel *RecCount = nullptr;
    QLabel *PageCount = nullptr;
    QAction *ShowAll = nullptr;
    QAction *FirstPage = nullptr;
    QAction *PrePage = nullptr;
    QAction *NextPage = nullptr;
    QAction *EndPage = nullptr;
    QComboBox *PageIndex = nullptr;
    QComboBox *PageSize = nullptr;
};

class TOrviPageInfoHelper
{
public:
    TOrviPageInfoHelper() = delete;
    // A tree shows all rows; otherwise page size and increment lie in 5 ... 3000.
    static void AdjustPageInfo(TOrviPageInfoConfig &APageInfo, bool IsTreeShow);
};
