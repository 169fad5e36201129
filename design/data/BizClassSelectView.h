#pragma once
// "对象选择": the drop-down tree of tables from which the join-on views pick
// one. The views fill it with exactly the tables that may be chosen; Select
// drops it under a control or a grid cell and returns when it hides, after
// a double click on a table the accept handler allows, or when the user
// clicked elsewhere. Templates and tables are the caller's, borrowed while
// they are shown. Main thread only.

#include "OrviBizClassSelector.h"
#include "OrviDropDownBaseView.h"

#include <memory>

class TGxTreeNode;
class TOrviBizTemplateTreeBuilder;
class TVornTreeView;

class TBizClassSelectView : public TOrviDropDownBaseView, public IOrviBizClassSelector
{
    Q_OBJECT
public:
    explicit TBizClassSelectView(QWidget *AOwner = nullptr);
    ~TBizClassSelectView() override;

    // ATitle stands for the own template in the tree ("本模板" in the join-on views).
    void InitLocalTemplate(IOrviBizTemplate *ATemplate, const QString &ATitle);
    void Clear();
    void BeginUpdate();
    void EndUpdate();
    // The chain of tables from the top of ABizClass's parents down to it; a
    // root already standing for the same template is reused.
    void AddBizClass(IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass);
    // The template with all its tables, rooted at the alias.
    void AddBizClass(IOrviBizTemplate *ATemplate, const QString &aAliasName);

    // ASelectProc, when given, stands in for OnAcceptSelect during the call.
    bool Select(const TOrviPopupObject &APopupObject, IOrviBizTemplate *&ABizTemplate, IOrviBizClass *&ABizClass,
                QString &APath, const TOnAcceptSelectEvent &ASelectProc) override;
    void tvSelectTableDblClick();

    TVornTreeView &SelectTable() const { return *tvSelectTable; }

    TOnAcceptSelectEvent OnAcceptSelect;

private:
    void CreateControls();
    bool Popup(const TOrviPopupObject &APopupObject);

    TVornTreeView *tvSelectTable = nullptr;
    IOrviBizTemplate *FLocalTemplate = nullptr;
    QString FLocalTemplateTitle;
    std::unique_ptr<TOrviBizTemplateTreeBuilder> FTreeBuilder;
    TGxTreeNode *FSelectedNode = nullptr;
};
