#pragma once
// How every form shows its sheets, at design time and at run time: a form
// layout owns the form's grids (through its grid manager), the form layout
// configuration and one content layout inside a page container. Loading a
// style stream or an Excel file rebuilds the grids and the content layout;
// a second load keeps the type of the layout already shown. The page
// container and the content layout are widgets of the content parent (Qt
// owns them); the layout frees the container when it goes. Main thread only.

#include "OrviFormContent.h"
#include "OrviFormStyleFile.h"
#include "OrviLayoutSheetsIntf.h"
#include "OrviNotRefIntfObject.h"

#include <QtCore/QPointer>

#include <functional>
#include <memory>

class QIODevice;
class TGxCustomDataGrid;
class TOrviFormGridManager;
class TOrviFormLayoutConfig;
class TOrviGridExInfo;
class TOrviSheetInfo;
class TPageContainer;

class TOrviStyleLayout : public TOrviNotRefIntfObject
{
public:
    TOrviStyleLayout(QObject *AOwner, bool AIsDesignTime);
    ~TOrviStyleLayout() override;

    bool IsDesignTime() const { return FIsDesignTime; }
    QObject *Owner() const { return FOwner; }
    const TOrviBizPageService &PageService() const { return FPageService; }
    virtual void InitPageService(const TOrviBizPageService &APageService) { FPageService = APageService; }
    virtual TOrviFormContent *LoadFromStream(QIODevice &AStream) = 0;
    virtual void Finalize() {}

private:
    bool FIsDesignTime = false;
    QPointer<QObject> FOwner;
    TOrviBizPageService FPageService;
};

class TOrviFormLayout : public TOrviStyleLayout,
                        public IOrviFormLayout,
                        public IOrviGridTypeChecker,
                        public IOrviLayoutSheets
{
public:
    TOrviFormLayout(QObject *AOwner, bool AIsDesignTime);
    ~TOrviFormLayout() override;

    // The parent of the page container.
    virtual QWidget *GetContentParent() = 0;
    virtual void FixupLayout() {}
    virtual void CheckMissingGrids() {}
    TOrviFormStyle FormLayoutStyle() const { return FFormLayoutStyle; }
    virtual void SetFormLayoutStyle(TOrviFormStyle AValue) { FFormLayoutStyle = AValue; }
    // Empties the grids, the configuration and the page container.
    virtual void Clear();
    virtual void InitContentLayout(TOrviFormContent *ALayout);
    void InitFixedupTableMapGrid(TOrviUserTemplate *ATemplate) override;
    virtual void DoShow();
    virtual void ActivateView();
    virtual void DeActivateView();

    TOrviFormContent *LoadFromStream(QIODevice &AStream) override;
    // ".xls" or ".xlsx" (any case) into the first grid, the sheet the user
    // picks when there are several (Cancel leaves the default sheets); any
    // other raises "不支持的Excel格式:<ext>".
    TOrviFormContent *LoadFromExcel(const QString &AFileExt, const QString &AFile);
    TGxCustomDataGrid *FindGrid(const QString &AGridName) const;
    void ForAllGrid(const std::function<void(TOrviSheetInfo &)> &AGridProc) const;
    void ForAllGrid(const std::function<void(TGxCustomDataGrid &)> &AGridProc) const;
    void BeginUpdateGrid() const;
    void EndUpdateGrid(bool AInvalidate) const;
    void CalculateGrid() const;
    void CancelModeGrid() const;
    void ActiveGrid(TGxCustomDataGrid *AGrid);
    QObject *FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName) const;
    void InitTemplate(TOrviUserTemplate *ATemplate) { FTemplate = ATemplate; }
    TOrviUserTemplate *Template() const { return FTemplate; }
    virtual void SetIsDlgMode(bool) {}

    TOrviFormContent *ContentLayout() const { return FContentLayout; }
    TPageContainer *ContentContainer() const;
    TOrviFormGridManager &GridManager() const override { return *FGridManager; }
    TOrviFormLayoutConfig &FormLayoutConfig() const { return *FFormLayoutConfig; }
    TOrviSheetInfoList &ContentSheetInfoList() const override;
    std::function<void(int AWidth, int AHeight)> OnContentSizeChanged;

    void ChangeContentLayout(TOrviFormContent *ANewLayout, bool AFreeOld) override;
    TOrviFormDlgLayoutConfig &GetDlgLayout() override;
    void GetContentGridNameList(const TGridNameAddProc &AProc) override;
    bool GetGridCaption(const QString &AGridName, QString &ACaption) override;
    // Sheets whose information is of the tree kind.
    bool IsTreeGrid(const QString &ASheetName) override;

protected:
    // The page container, made on first use; emptied when it exists.
    TPageContainer &EnsureContainer();

private:
    TOrviFormContent *CreateContentLayout(const QString &ALayoutType);
    QString TakeShownLayoutType(const QString &AOtherwise);
    void InnnerLoad(QIODevice &AStream, const QString &ALayoutType);
    void ReadOldVersionGridTag(const QString &ATag);

    TOrviFormStyle FFormLayoutStyle = lfsPage;
    QPointer<TPageContainer> FContentContainer;
    TOrviUserTemplate *FTemplate = nullptr;
    std::unique_ptr<TOrviFormGridManager> FGridManager;
    std::unique_ptr<TOrviFormLayoutConfig> FFormLayoutConfig;
    QPointer<TOrviFormContent> FContentLayout;
};
