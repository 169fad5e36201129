#pragma once
// The catalogue of data interfaces ("数据规范选择"): the global interfaces,
// those of the template being designed (its own, private and public) and
// those of every other template that owns some, one tab per kind. In
// selection style a designer picks one (or clears the binding); in design
// style the own template's interfaces are created, copied, edited and
// deleted. The own interfaces are edited in the kind's design dialog, which
// the data designer installs per kind at start-up. Main thread.

#include "ApiView.h"
#include "OrviBizViewIntf.h"
#include "OrviDataSpecHelper.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviResourceRule.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class TOrviDataSpecDefine;
class TOrviDataSpecListForm;
class TOrviFormListFilerRowHelper;
class TOrviFormListFiller;
class TOrviFormListViewQueryInfo;
class TOrviTemplateViewOpener;
class TVornDataGrid;

class TDataSpecSelectView : public TApiView, public IOrviDataSpecSelectView, public IOrviBizViewManager
{
    Q_OBJECT
public:
    // Edits AOwner's ADefine modally; true when it was confirmed.
    using TDesignRunner = std::function<bool(const TOrviBizPageService &ABizPageService, TOrviUserTemplate *AOwner,
                                             TOrviDataSpecDefine &ADefine)>;

    explicit TDataSpecSelectView(QWidget *AOwner = nullptr);
    ~TDataSpecSelectView() override;

    // Installs the view as the data-interface helper's selection view.
    static void Register();
    // An empty runner removes the kind's; answers the runner replaced.
    static TDesignRunner SetDesignView(TOrviDataSpecType AKind, TDesignRunner ARunner);

    void InitSpecManagers(const TOrviBizPageService &APageService, TOrviDataSpecDefineManager &ADefineManager,
                          TOrviDataSpecCatalogManager &ACatalogManager) override;
    void SetSelectEvent(TOrviFuncDataSrcEvent AEvent) override { FOnSelectDataSrc = std::move(AEvent); }
    void SetModifyEvent(TOrviFuncDataSrcEvent AEvent) override { FOnDataSrcModify = std::move(AEvent); }
    void UpdateOwnerTemplate(TOrviUserTemplate *ATemplate) override;
    TOrviUserTemplate *OwnerTemplate() const override { return FOwnerTemplate; }
    void FilterSpecTypes(const QList<TOrviDataSpecType> &AKinds) override;
    void FilterSpecType(const std::optional<TOrviDataSpecType> &AKind) override;
    bool Execute(const TOrviQueryFuncDataSrc *ADataSrc) override;
    // Modal, design style, on the public node of the owner template.
    void ShowDesignView(IOrviUserTemplateDeisgnContent &ABizViewContent) override;

    // Opens modally in selection style positioned on the named interface
    // (template id "0" global, "self" the own template, else another).
    bool ShowDataSpecView(const QString &ATemplateID, const QString &ADataSpecName, TOrviDataSpecType ADataSpecType);

    // Builds the tree on first use (with the other templates owning
    // interfaces), else refreshes the own counts. A failure is shown and
    // answers false.
    bool LoadCatalogTree();
    // The counts, and the other templates loaded again.
    bool RefreshTemplateTree();
    // Shows the node's interfaces of the current tab's kind.
    void ChooseNode(QTreeWidgetItem *ANode);
    void SelectKind(TOrviDataSpecType AKind);
    // Design style: the own template's interfaces are edited in place
    // (no 置空/确定, other templates hidden, double click edits).
    void SetDesignStyle(bool AValue);

    QTreeWidget *tvTemplate = nullptr;
    QTabBar *tabControlDataSpec = nullptr;
    // Own lists from row 1; server lists below their filter row (row 1).
    TVornDataGrid *gridDataSpec = nullptr;
    QLineEdit *edtSearch = nullptr;
    QPushButton *btnAdd = nullptr;
    QMenu *pmNew = nullptr;
    QAction *mniAdd = nullptr;
    QAction *mniCopyAndInsert = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDebug = nullptr;
    QPushButton *btnDel = nullptr;
    QPushButton *btnFresh = nullptr;
    QPushButton *btnTemplateLocate = nullptr;
    QPushButton *btnRefreshTemplateTree = nullptr;
    QPushButton *btnClear = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    QTreeWidgetItem *GlobalNode() const { return FGlobleSortNode; }
    QTreeWidgetItem *SelfNode() const { return FSelfTempSortNode; }
    QTreeWidgetItem *PrivateNode() const { return FSelfTempSortPrivateNode; }
    QTreeWidgetItem *PublicNode() const { return FSelfTempSortPublicNode; }
    const QList<QTreeWidgetItem *> &OtherNodes() const { return FOtherSortNodeList; }
    // None before the first server list.
    TOrviFormListFilerRowHelper *FilerRowHelper() const { return FFilerRowHelper.get(); }

    // IOrviBizViewManager of the global interfaces' form dialogs: a saved
    // interface (name, caption) is recorded and its row found again.
    bool HasNextForm(const QString &) override { return false; }
    bool HasPreForm(const QString &) override { return false; }
    bool GetNextForm(QString &AFormId) override;
    bool GetPreForm(QString &AFormId) override;
    void FormSaved(const QString &ATemplateName, const QString &AFormId, const QString &ACatalogId) override;

protected:
    // The current row is scrolled into view.
    void showEvent(QShowEvent *AEvent) override;

private:
    void BuildControls();
    QWidget *BuildCatalogPanel();
    QWidget *BuildListPanel();
    void ConnectControls();
    void BuildCatalogNodes();
    void UpdateSelfCounts();
    void LoadOtherTemplates();
    // The other template's own page, after the question unless the user
    // chose not to be asked.
    void OpenOtherTemplate(const QTreeWidgetItem &ANode);
    TOrviDataSpecType CurrentKind() const;
    bool IsOwnNode(const QTreeWidgetItem *ANode) const;
    QTreeWidgetItem *CurrentNode() const;
    QString NodeOwnerId(const QTreeWidgetItem *ANode) const;
    // "root" for the global node, else the node's caption.
    QString NodeTemplateName(const QTreeWidgetItem *ANode) const;
    void BindGridEvents();
    // The filter row's conditions are dropped (its cells emptied when shown).
    void ClearRowFilter();
    void ShowOwnList();
    // The server's answer to the query body, which carries the filter row's
    // conditions, under a filter row that keeps them.
    void ShowServerList();
    TOrviFormListFilerRowHelper &FilerRow();
    void AppendOwnRow(TOrviDataSpecDefine &ADefine);
    void WriteOwnRow(int ARow, TOrviDataSpecDefine &ADefine);
    // None outside an own list.
    TOrviDataSpecDefine *RowDefine(int ARow) const;
    int FirstDataRow() const;
    // -1 on the header or the filter row, or without rows.
    int CurrentDataRow() const;
    void SetCurrentDataRow(int ARow);
    QString RowName(int ARow) const;
    void SelectRowByName(const QString &AName, Qt::CaseSensitivity ACase);
    // The reference of a server list's row.
    TspRef<TOrviTemplateFuncInfo> ServerRowInfo(int ARow) const;
    // Adds a server interface unknown to the catalogue.
    void EnsureInCatalog(const TOrviTemplateFuncInfo &AInfo) const;
    // The form dialog of a global interface at "t/global/<kind caption>".
    void OpenGlobalForm(const QString &AUrl);
    QString GlobalTemplateName() const;
    void DoSelect();
    void DoClear();
    void DoNew(std::unique_ptr<TOrviDataSpecDefine> ACopyOf);
    // A new definition's settings by kind.
    void InitNewDefine(TOrviDataSpecDefine &ADefine) const;
    void DoCopy();
    void DoEdit();
    void DoDelete();
    void DoDebug();
    // Design style: the designer saves first; the row's interface is then
    // found again in the template, which the save may have read anew.
    void DebugOwnDefine(int ARow);
    void MarkModified() const;
    void DoLocateTemplate();
    bool RunDesignView(TOrviDataSpecDefine &ADefine) const;
    // Without a name: the global node on the first load, else the current one again.
    void PositionOn(const QString &ATemplateID, const QString &ADataSpecName, TOrviDataSpecType ADataSpecType,
                    bool AIsFirstLoad);

    TOrviBizPageService FBizPageService;
    TOrviDataSpecDefineManager *FDataSpecDefineManager = nullptr;
    TOrviDataSpecCatalogManager *FCatalogManager = nullptr;
    std::unique_ptr<TOrviTemplateViewOpener> FTemplateViewOpener;
    TOrviUserTemplate *FOwnerTemplate = nullptr;
    IOrviUserTemplateDeisgnContent *FBizViewContent = nullptr;
    TOrviFuncDataSrcEvent FOnSelectDataSrc;
    TOrviFuncDataSrcEvent FOnDataSrcModify;
    std::unique_ptr<TOrviDataSpecListForm> FListForm;
    std::unique_ptr<TOrviFormListViewQueryInfo> FQueryInfo;
    std::unique_ptr<TOrviFormListFiller> FListFiller;
    // Declared after the query body whose row filter it edits.
    std::unique_ptr<TOrviFormListFilerRowHelper> FFilerRowHelper;
    QList<TOrviDataSpecType> FFilter;
    QTreeWidgetItem *FGlobleSortNode = nullptr;
    QTreeWidgetItem *FSelfTempSortNode = nullptr;
    QTreeWidgetItem *FSelfTempSortPrivateNode = nullptr;
    QTreeWidgetItem *FSelfTempSortPublicNode = nullptr;
    QList<QTreeWidgetItem *> FOtherSortNodeList;
    bool FTreeLoaded = false;
    bool FIsDesignStyle = false;
    bool FChangingTab = false;
    bool FIsServerList = false;
    QString FNewDataSpecName;
    QString FLastDataSpecName;
    QString FEditDataSpecName;
};
