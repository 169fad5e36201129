#pragma once
// "对象数据项选择": the fields of some tables of a template as a tree with
// tick boxes, the main table as the root "本表单" and the other tables
// below it; ticking a table ticks its fields. Tables and fields are the
// caller's, borrowed for the call. Main thread only.

#include "ApiView.h"

#include <vector>

class IOrviBizClass;
class QPushButton;
class TGxTreeNode;
class TOrviField;
class TOrviTemplate;
class TVornTreeView;

using TOrviBizClassList = std::vector<IOrviBizClass *>;
using TOrviFieldList = std::vector<TOrviField *>;

class TTemplateObjFieldSelectView : public TApiView
{
    Q_OBJECT
public:
    explicit TTemplateObjFieldSelectView(QWidget *AOwner = nullptr);
    ~TTemplateObjFieldSelectView() override;

    // On OK the list becomes the ticked fields in tree order; Cancel leaves
    // it alone.
    static bool Execute(const TOrviBizClassList &AObjList, IOrviBizClass *AMainObj, TOrviFieldList &ASelectField);
    // Over every table of the template, its master table as the root.
    static bool ExecuteForTemplate(const TOrviTemplate &ATemplate, TOrviFieldList &ASelectField);

    // Without a main table the tree stays empty.
    void InitView(const TOrviBizClassList &AObjList, IOrviBizClass *AMainObj, const TOrviFieldList &ASelectField);
    void GetSelectField(TOrviFieldList &ASelectField) const;

    TVornTreeView &TreeField() const { return *tvField; }

private:
    void CreateControls();
    void AddTable(TGxTreeNode *ANode, const IOrviBizClass &ATable, const TOrviFieldList &ASelectField);
    void ClearTicks();

    TVornTreeView *tvField = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnClear = nullptr;
};
