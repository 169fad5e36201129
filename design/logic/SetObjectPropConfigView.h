#pragma once
// The view of the procedure that assigns expressions to properties of the
// designed controls of one control class: the class and controls come from
// the design view that opened the editor (IOrviFormDesignerInfo on the
// caller), the properties from the run-time property registry.
//
// What the view cannot show stays as stored: without the designer face, or
// on a class the designer no longer lists, saving leaves the class, the
// target names and the assignments alone.

#include "ToolProcedureViews.h"

#include <QtCore/QStringList>

#include <memory>

class IOrviBizClass;
class IOrviFormDesignerInfo;
class QComboBox;
class QPoint;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class TGxTreeNode;
class TOrviClassInfo;
class TOrviClassPty;
class TOrviNameValueItemManager;
class TOrviSetObjectPropProcedure;
class TSetObjectPropConfigView;
class TVornDataGrid;
class TExpressView;
class TVornTreeGrid;

// The property tree: a node per writable property (but "名称" and
// "数据项"), its sub-properties below it; a group row spans both columns
// and takes no expression. An assignment is named by the descriptions of
// its node and its ancestors joined with ".".
class TOrviPropEditor
{
public:
    explicit TOrviPropEditor(TSetObjectPropConfigView &AOwnerView);

    // Only the header without class information.
    void InitView(TOrviClassInfo *AClassInfo);
    // A path with a segment the tree lacks is skipped.
    void UpdateView(const TOrviNameValueItemManager &AList);
    // Every leaf with an expression, in row order.
    void Save(TOrviNameValueItemManager &AList) const;
    void RemoveSelect();

private:
    void AddProperty(TGxTreeNode *AParent, TOrviClassPty &AProperty);
    TGxTreeNode *FindPath(const QString &APath) const;
    QString PathOf(TGxTreeNode &ANode) const;
    bool IsLeafRow(int ARow) const;

    static constexpr int FPropNameCol = 1;
    static constexpr int FExpressionCol = 2;
    TSetObjectPropConfigView &FOwnerView;
    TVornTreeGrid &FPropertyGrid;
};

class TSetObjectPropConfigView : public TCaptionedProcedureView
{
public:
    explicit TSetObjectPropConfigView(QWidget *AOwner = nullptr);
    ~TSetObjectPropConfigView() override;

    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    void InitProcedure(TOrviClientProcedure &AProcedure) override;

    TVornTreeGrid &PropertyGrid() const { return *treeGridProperty; }

protected:
    // Also offers the chosen class's business class as "目标控件".
    void InitExpressView(TExpressView &AView) override;
    void InitOwnView() override;
    void SaveOwn() override;

private:
    QWidget *CreateNamesPage();
    void CreateNamesGrid(QWidget &APage);
    void CreatePropertyGrid();
    QString ClassNameAt(int AIndex) const;
    TOrviClassInfo *ClassInfoOf(const QString &AClassName) const;
    void ShowClass();
    void ClassChanged();
    void MatchTypeChanged();
    void ShowNames(const QStringList &ANames);
    // The current name's cell shows image 1, the others image 0.
    void ShowCurrentName();
    QStringList Names() const;
    void AddNames();
    void ClearNames();
    void DeleteCurrentName();
    // The names column under APos; -1 elsewhere.
    int NameColAt(const QPoint &APos) const;
    // Swaps the name pressed on with the one at ACol, widths too.
    void DropName(int ACol);

    QComboBox *cbbObjClass;
    QRadioButton *rbByName;
    QRadioButton *rbByCondition;
    QStackedWidget *pgcMatchType;
    TVornDataGrid *gridByNames;
    QPlainTextEdit *mmoCondition;
    TVornTreeGrid *treeGridProperty;
    // "name=caption" per class, as the designer lists them.
    QStringList FObjectClassList;
    IOrviFormDesignerInfo *FFormDesignerInfo = nullptr;
    TOrviSetObjectPropProcedure *FOperateProcedure = nullptr;
    // Whether the procedure's class is one the view lists and so shows.
    bool FShowsClass = false;
    // The names column a drag started on; -1 without one.
    int FMovedCol = -1;
    std::unique_ptr<TOrviPropEditor> FPropEditor;
};
