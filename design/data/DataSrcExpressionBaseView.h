#pragma once
// The base of the dialogs in which an expression (a list column, a filter,
// a privilege condition) is written over a join-on data source. Page
// "数据来源" holds the data source editor a subclass hands over; page
// "表达式" an embedded expression editor offering that source's tables,
// rebuilt only after the source changed. What the buttons do is the
// subclasses'; here they do nothing. Main thread.

#include "OrviBizPageServiceView.h"

class IOrviBizTemplate;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TExpressView;
class TJoinOnDataSrcDefineView;
class TOrviJoinOnDataSrcDefine;

class TDataSrcExpressionBaseView : public TOrviBizPageServiceView
{
    Q_OBJECT
public:
    explicit TDataSrcExpressionBaseView(QWidget *AOwner = nullptr);
    ~TDataSrcExpressionBaseView() override;

    bool IsShowFieldNewOld() const { return FIsShowFieldNewOld; }
    // Takes effect when the expression editor is made.
    void SetIsShowFieldNewOld(bool AValue) { FIsShowFieldNewOld = AValue; }
    // Borrowed; hosts name it "本模板".
    void InitLocalTemplate(IOrviBizTemplate *ALocalTemplate, const QString &AAliasName);
    // Makes the expression editor; once, after the page service is given.
    void InitView();
    // The editor becomes the data source page's; its changes mark the
    // expression editor's tables stale.
    void UpdateDataSrcView(TJoinOnDataSrcDefineView *ADataSrcView);
    void ShowDataSrcPage();
    void ShowExpressionPage();

    TExpressView *ExpressView() const { return FExpressView; }
    TJoinOnDataSrcDefineView *DataSrcView() const { return FDataSrcView; }
    TOrviJoinOnDataSrcDefine *JoinOnDataSrcDefine() const { return FJoinOnDataSrcDefine; }
    bool DataSrcHasChanged() const { return FDataSrcHasChanged; }

    QTabWidget *pgcFieldSet;
    QWidget *tsDataSrc;
    QWidget *pnlDataSrc;
    QPushButton *btnGoToExpressionPage;
    QWidget *tsExpression;
    QWidget *pnlExpression;
    QWidget *pnlFieldBar;
    QPushButton *btnGoOnAdd;
    QPushButton *btnAddTableAll;
    QPushButton *btnClose;
    QPushButton *btnAdd;

protected:
    virtual void DoAdd() {}
    virtual void DoGoOnAdd() {}
    virtual void DoAddTableAll() {}
    virtual void DoTableListDblClick(QTreeWidget &ATree, QTreeWidgetItem &ANode)
    {
        (void)ATree;
        (void)ANode;
    }
    // "数据项设置" for the expression page, else "选择数据来源".
    virtual QString GetPageCaption(const QWidget *APage) const;
    virtual bool CanLeaveDataSrcPage() { return true; }
    virtual void CreateExpressView();
    // Rebuilds the editor's tables from the source's table joins when the
    // source changed since the last rebuild; the editor's selection stays.
    virtual void UpdateExpressDataSrc();

public:
    // Borrowed; the expression editor's tables are rebuilt from it before
    // the expression page is next used. Subclasses also build or refresh
    // their data source editor.
    virtual void InitDataSrc(TOrviJoinOnDataSrcDefine *AJoinOnDataSrcDefine);

protected:

    // The own template answers with its alias.
    bool GetTemplateAlias(const IOrviBizTemplate &ATemplate, QString &AAlias) const;
    // Nodes of the expression editor's table tree: a field ("F"), or a
    // template ("Temp") or table ("T").
    static bool IsFieldNode(const QTreeWidgetItem &ANode);
    static bool IsTableNode(const QTreeWidgetItem &ANode);
    // Inserts a field node's expression, or a template's or table's;
    // nothing for other nodes.
    void InsertNodeExpression(const QTreeWidgetItem &ANode);

    TOrviJoinOnDataSrcDefine *FJoinOnDataSrcDefine = nullptr;
    IOrviBizTemplate *FLocalTemplate = nullptr;
    QString FLocalTemplateAlias;
    TExpressView *FExpressView = nullptr;
    TJoinOnDataSrcDefineView *FDataSrcView = nullptr;

private:
    void CreatePages();
    void PageChanged(int AIndex);

    bool FIsShowFieldNewOld = false;
    bool FDataSrcHasChanged = true;
    int FShownPage = 0;
};
