#pragma once
// "模板属性": the modal dialog in which a designer edits all of a user
// template that is not laid out on the sheet: identity and catalogue entry,
// lock condition, form list, simple workflow, attachment panel, side bars
// and team work, one page each, reached through the buttons of its tool bar
// (the page control shows no tabs).
//
// The dialog works on a clone of the caller's template (the working copy)
// and, on OK, hands it back as one undoable step "保存模板属性" of the
// designer's command helper, or else by reading its JSON into the caller's
// template. Only pages in the page set are offered, and for kinds other
// than "form" only the base, side bar and team-work pages. Each page is
// written back only when the user changed it. Check mode (CheckTempateInfo)
// also refuses a template without name, number, sequence or catalogue.
// Main thread only.

#include "OrviBaseDlg.h"
#include "OrviPrivilegeSelectors.h"
#include "OrviResourceRule.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QStackedWidget;
class QToolButton;
class TExpressView;
class TOrviDataSpecHelper;
class TOrviFieldMap;
class TOrviTableMap;
class TOrviUserTemplate;
class TOrviUserTemplateCommandHelper;
struct TTemplateInfoContext;
class TTemplateInfoPage;
class TTemplateInfoBasePage;
class TTemplateInfoFormListPage;

enum TOrviTemplatePageType : std::uint8_t {
    ltpBase,
    ltpLockExpress,
    ltpFormList,
    ltpWorkFlow,
    ltpSideBar,
    ltpAttachment,
    ltpWorkteam
};
// Bit n offers page n: 127 offers all, 1 the base page only.
using TOrviTemplatePageTypeSet = std::uint8_t;
inline constexpr TOrviTemplatePageTypeSet OrviAllTemplatePages = 127;

// What the dialog opens with; everything is borrowed, the command helper
// and the account field may be absent.
struct TOrviTemplateInfoParam
{
    TOrviTableMap *CatalogTableMap = nullptr;
    TExpressView *ExpressView = nullptr;
    TOrviDataSpecHelper *DataSpecHelper = nullptr;
    TOrviUserTemplate *Template = nullptr;
    TOrviUserTemplateCommandHelper *TemplateCmdHelper = nullptr;
    TOrviBizPageService BizPageService;
    TOrviFieldMap *WorkflowAccountField = nullptr;
};

class TUserTemplateInfoView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    // May raise; the error is shown and no account is picked.
    using TAccountSelectorMaker = std::function<std::unique_ptr<IOrviAccountSelector>(
        const TOrviBizPageService &ABizPageService, TOrviFieldMap *AAccountField)>;

    explicit TUserTemplateInfoView(QWidget *AOwner = nullptr);
    ~TUserTemplateInfoView() override;

    // Replaces what is installed; without one the task grid picks no accounts.
    static void SetAccountSelectorMaker(TAccountSelectorMaker AMaker);
    static const TAccountSelectorMaker &AccountSelectorMaker();

    // True when the dialog closed with OK.
    static bool Execute(const TOrviTemplateInfoParam &AParam, TOrviTemplatePageType ATemplatePageType,
                        TOrviTemplatePageTypeSet AShowPageSet);
    // True at once, without a window, when the base page passes the full
    // check; else the dialog in check mode, true when it closed with OK.
    static bool CheckTempateInfo(const TOrviTemplateInfoParam &AParam, TOrviTemplatePageTypeSet AShowPageSet);
    // The same without page service and account field.
    static bool Execute(TOrviTableMap *ACatalogTableMap, TExpressView *AExpressView,
                        TOrviTemplatePageTypeSet AShowPageSet, TOrviUserTemplateCommandHelper *ATemplateCmdHelper,
                        TOrviTemplatePageType ATemplatePageType, TOrviUserTemplate *ATemplate,
                        TOrviDataSpecHelper *ADataSpecHelper);
    static bool CheckTempateInfo(TOrviTableMap *ACatalogTableMap, TExpressView *AExpressView,
                                 TOrviTemplatePageTypeSet AShowPageSet,
                                 TOrviUserTemplateCommandHelper *ATemplateCmdHelper,
                                 TOrviTemplatePageType ATemplatePageType, TOrviUserTemplate *ATemplate,
                                 TOrviDataSpecHelper *ADataSpecHelper);

    // Before InitView.
    void InitParam(const TOrviTemplateInfoParam &AParam);
    void InitView(TOrviTableMap *ACatalogTableMap, TExpressView *AExpressView, TOrviTemplatePageTypeSet AShowPageSet,
                  TOrviTemplatePageType ATemplatePageType, TOrviUserTemplate *ATemplate,
                  TOrviDataSpecHelper *ADataSpecHelper);
    void SetNeedCheck(bool AValue) { FNeedCheck = AValue; }
    // Checks, writes the changed pages into the working copy and hands it
    // back; false (the dialog stays open) when a check fails or the save
    // raises, whose error is then shown.
    bool Save() override;
    QString GetHabitKey() const override { return QStringLiteral("userTemplateInfo"); }

    TOrviUserTemplate *OperateTemplate() const;
    // Opens the page as its tool button does.
    void ShowPage(TOrviTemplatePageType APage);
    TOrviTemplatePageType CurrentPageType() const;
    QToolButton *PageButton(TOrviTemplatePageType APage) const;
    // Whether the tool bar offers the page.
    bool IsPageOffered(TOrviTemplatePageType APage) const;

protected:
    void showEvent(QShowEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void CreateToolBar();
    void CreateBottomPanel();
    void CreatePages();
    void SetupPageButtons();
    void LoadPages();
    bool Check();
    void DoSave();
    void HandBack();
    TTemplateInfoPage &Page(TOrviTemplatePageType APage) const;

    std::unique_ptr<TTemplateInfoContext> FContext;
    std::vector<std::unique_ptr<TTemplateInfoPage>> FPages;
    TTemplateInfoBasePage *FBasePage = nullptr;
    TTemplateInfoFormListPage *FFormListPage = nullptr;
    QStackedWidget *pgcMain = nullptr;
    std::vector<QToolButton *> FPageButtons;
    std::vector<QAction *> FPageActions;
    TOrviUserTemplateCommandHelper *FTemplateCommandHelper = nullptr;
    TOrviTemplatePageType FDefTemplatePageType = ltpBase;
    TOrviTemplatePageTypeSet FShowPageSet = 0;
    bool FNeedCheck = false;
};
