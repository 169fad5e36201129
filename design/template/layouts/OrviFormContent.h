#pragma once
// The base of every content layout: the borderless widget that a form layout
// puts into its page container to arrange the form's sheets. The sheets are
// the form layout configuration's sheet list, their grids the grid manager's;
// neither is owned. A content layout is the page container's client; it
// fills the container's padded area unless it aligns itself. It paints only
// what its children do not cover.
//
// Layouts are made by type name from a register keyed by type and design
// flag: a type without an entry for the flag gives the fallback layout.
// Main thread only.

#include "OrviForm.h"
#include "OrviPageContainerIntf.h"
#include "OrviResourceRule.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QAction;
class TGxCustomDataGrid;
class TOrviCommandManager;
class TOrviFormContent;
class TOrviFormExtraInfoLayout;
class TOrviFormGridManager;
class TOrviGridTitleEditor;
class TOrviSheetInfoList;
class TOrviToolBar;
class TOrviUserTemplate;
class TFormExtraInfoPnl;
enum class TOperation;

// The type name of the space layouts built from a one-grid form.
inline constexpr char OrviSpaceLayoutType[] = "treeSpace";

using TGridNameAddProc = std::function<void(const QString &AGridName)>;

// What a content layout asks of the form layout that shows it.
class IOrviFormLayout
{
public:
    virtual ~IOrviFormLayout() = default;
    // The new layout takes the old one's place; the old one is freed, or,
    // when kept, renamed "backup".
    virtual void ChangeContentLayout(TOrviFormContent *ANewLayout, bool AFreeOld) = 0;
    virtual TOrviFormDlgLayoutConfig &GetDlgLayout() = 0;
    virtual void GetContentGridNameList(const TGridNameAddProc &AProc) = 0;
    // False when no sheet has that name.
    virtual bool GetGridCaption(const QString &AGridName, QString &ACaption) = 0;
};

class TOrviFormContent : public QWidget, public IOrviPageClient
{
public:
    TOrviFormContent(QWidget *AOwner, bool AIsDesignTime);
    ~TOrviFormContent() override;

    bool IsDesignTime() const { return FIsDesignTime; }
    TOrviFormStyle FormLayoutStyle() const { return FFormLayoutStyle; }
    virtual void SetFormLayoutStyle(TOrviFormStyle AValue) { FFormLayoutStyle = AValue; }
    TOrviSheetInfoList *SheetInfoList() const { return FSheetInfoList; }
    TOrviFormGridManager *GridManager() const { return FGridManager; }
    TOrviFormExtraInfoLayout *ExtraInfoLayout() const { return FExtraInfoLayout.get(); }
    IOrviPageContainer *PageContainer() const { return FPageContainer; }
    IOrviFormLayout *FormLayout() const { return FFormLayout; }
    TOrviUserTemplate *Template() const { return FTemplate; }
    const TOrviBizPageService &PageService() const { return FPageService; }
    TOrviCommandManager *CommandManager() const { return FCommandManager; }
    bool IsDlgMode() const { return FIsDlgMode; }

    virtual int ToolBarCount() const { return 0; }
    // The base has no tool bars: these raise EOrviDevMethodNoImpException.
    virtual QString GetToolBarName(int AIndex) const;
    virtual QString GetToolBarCaption(int AIndex) const;
    virtual int IndexOfToolBar(const QString &AName) const;
    virtual TOrviToolBar *GetToolBar(const QString &) const { return nullptr; }
    virtual void HideToolBar(const std::function<bool(const QString &)> &) {}

    // With a panel and no extra-information layout yet, makes one over this
    // content.
    virtual void AddFormExtrInfoPnl(TFormExtraInfoPnl *APnl);
    void UpdateFormExtraInfoVisible(bool AVisible);
    virtual void SetIsDlgMode(bool AIsDlgMode) { FIsDlgMode = AIsDlgMode; }
    virtual void InitFixedupTableMapGrid(TOrviUserTemplate *) {}
    virtual void InitGridList(TOrviFormGridManager *AGridManager, TOrviSheetInfoList *AGridExInfoList);
    virtual void InitCommandManager(TOrviCommandManager *ACommandManager) { FCommandManager = ACommandManager; }
    void InitTemplate(TOrviUserTemplate *ATemplate) { FTemplate = ATemplate; }
    void InitPageService(const TOrviBizPageService &APageService) { FPageService = APageService; }
    void InitFormLayout(IOrviFormLayout *AFormLayout) { FFormLayout = AFormLayout; }
    // Builds the layout from the configuration's layout data.
    virtual void Build(const plat::JsonPtr &AData) = 0;
    // The layout data to store; none in the base.
    virtual plat::JsonPtr GetData() const { return {}; }
    // Frees the extra-information layout and lets the container and the
    // form layout go.
    virtual void Finalize();
    virtual void ActiveGrid(TGxCustomDataGrid *AGrid);
    virtual QObject *FindFormCtrl(const QString &, const QString &) const { return nullptr; }
    // The default layout of a template without layout data.
    virtual void InitDef() {}
    virtual void InitDlgStyle() {}
    virtual void DoShowLayout() { FixupPosition(); }
    virtual void FixupPosition() {}
    virtual void InitPropertyPage(QWidget *) {}
    virtual void UpdatePopupMenu(QAction *ALoadMenuItem);
    virtual void ActivateView() {}
    virtual void DeActivateView() {}
    virtual bool IsOneGrid() const { return true; }
    virtual void SetFocusByControl(QWidget *) { setFocus(); }
    virtual QString GetExportFileFiler() const { return {}; }
    virtual QString GetImportFileFiler() const { return {}; }
    virtual bool CheckImportFile() const { return true; }
    virtual bool DlgSizeIsClientRect() const { return false; }
    // A data sheet of 10 × 10 named AName; the only sheet of a list, when of
    // type "dataGrid", becomes a borderless white 20 × 11 grid without its
    // fixed row and column.
    virtual TGxCustomDataGrid *CreateGrid(const QString &AName, const QString &AGridType);
    // Refreshes every grid, then the content.
    virtual void RefreshEx();
    virtual QString LayoutType() const = 0;

    // Negative values become 0; a change realigns the container.
    int BoarderWidthEx() const { return FBoarderWidthEx; }
    void SetBoarderWidthEx(int AValue);
    // True when no handler refuses.
    bool DoDeletingGrid(TGxCustomDataGrid *AGrid);
    void DoChanged(bool AFlag);
    void DoUpdateSize(int AWidth, int AHeight);

    bool IsCustomAlign() const override { return false; }
    void CustomAlign(const QPoint &, const QRect &) override {}
    void InitPageContianer(IOrviPageContainer *AContainer) override { FPageContainer = AContainer; }
    QWidget *ClientWidget() override { return this; }
    int GetBorderWidth() const override { return FBoarderWidthEx; }

    std::function<void(int AWidth, int AHeight)> OnUpdateSize;
    std::function<void(TGxCustomDataGrid *AGrid)> OnInitGridStyle;
    std::function<void(TGxCustomDataGrid *AGrid, bool &AAllow)> OnDeletingGrid;
    // A layout's title editor opened on a grid (opInsert) or ended (opRemove).
    std::function<void(TOrviGridTitleEditor *AEditor, TOperation AOperation)> OnGridTitleEditorOperation;
    std::function<void(bool AFlag)> OnChangedEvent;

protected:
    void paintEvent(QPaintEvent *AEvent) override;

private:
    bool FIsDesignTime = false;
    TOrviFormStyle FFormLayoutStyle = lfsPage;
    IOrviPageContainer *FPageContainer = nullptr;
    TOrviUserTemplate *FTemplate = nullptr;
    bool FIsDlgMode = false;
    std::unique_ptr<TOrviFormExtraInfoLayout> FExtraInfoLayout;
    IOrviFormLayout *FFormLayout = nullptr;
    int FBoarderWidthEx = 1;
    TOrviCommandManager *FCommandManager = nullptr;
    TOrviFormGridManager *FGridManager = nullptr;
    TOrviSheetInfoList *FSheetInfoList = nullptr;
    TOrviBizPageService FPageService;
};

using TOrviFormContentCreator = std::function<std::unique_ptr<TOrviFormContent>(QWidget *AOwner)>;

// The content layouts by type name. Registration happens at start; a later
// registration of a type and flag replaces the earlier one.
class TOrviFormContentRegister
{
public:
    TOrviFormContentRegister() = delete;

    static void Register(const QString &ALayoutType, bool AIsDesignTime, TOrviFormContentCreator ACreator);
    static void RegisterFallback(TOrviFormContentCreator ADesignCreator, TOrviFormContentCreator ARunCreator);
    // The registered layout of that type and flag, else the fallback; none
    // when nothing is registered.
    static std::unique_ptr<TOrviFormContent> Create(const QString &ALayoutType, bool AIsDesignTime,
                                                    QWidget *AOwner);
    static bool IsRegistered(const QString &ALayoutType, bool AIsDesignTime);
};

// "page" and "" for the one-grid layout, the fallback layout, and the space
// layout for "treeSpace" and "panel" (at design time its designer).
void RegisterFormContentLayouts();
