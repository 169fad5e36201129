#pragma once
// "数据项选择": the ready-made picker of one field or several fields of a
// template, its tables and fields as a tree rooted at "本表单". The
// multiple forms tick fields (and tables, which tick their fields); the
// single forms take the current row. Confirming needs a field: a current
// field row, or at least one ticked field. The template and its fields
// are the caller's, borrowed for the call; without a template every
// Execute answers false and shows nothing. Main thread only.

#include "OrviBizTemplateTreeBuilder.h"
#include "OrviDropDownBaseView.h"

#include <memory>
#include <vector>

class QPushButton;
class TOrviField;
class TOrviObjectField;
class TVornTreeView;

class TBizTemplateFieldSelectView : public TOrviDropDownBaseView
{
    Q_OBJECT
public:
    explicit TBizTemplateFieldSelectView(QWidget *AOwner = nullptr);
    ~TBizTemplateFieldSelectView() override;

    // The paths of the ticked fields joined by ",", in tree order.
    static bool Execute(IOrviBizTemplate *ATemplate, bool IsShowStateField, QString &ASelectPropNameList);
    // Starts with the listed fields ticked; the list becomes the ticked
    // fields in tree order.
    static bool Execute(IOrviBizTemplate *ATemplate, bool IsShowStateField, std::vector<TOrviField *> &ASelectPropList);
    // Starts on the given field's row.
    static bool Execute(IOrviBizTemplate *ATemplate, bool IsShowStateField, TOrviField *&ASelectProp);
    // Fields of the given types only; also answers the field's table.
    static bool Execute(IOrviBizTemplate *ATemplate, TOrviFieldTypes AFieldTypeRestric, bool IsShowStateField,
                        TOrviObjectField *&ABizClass, TOrviField *&ASelectProp);

    TVornTreeView &TableProp() const { return *tvTableProp; }
    // The confirm of "确定" and of a double click.
    void ConfirmSelect();

private:
    void CreateControls();
    void InitTree(IOrviBizTemplate *ATemplate, bool IsShowStateField, bool AIsMultiple);
    void StartOn(const TOrviField *AField);
    void TickFields(const std::vector<TOrviField *> &AFields);
    std::vector<TGxTreeNode *> TickedFieldNodes() const;
    void DoCheckChanged(TGxTreeNode *ANode);

    TVornTreeView *tvTableProp = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    bool FIsSelectSingleField = true;
    TOrviFieldTypes FFieldTypeRestrict;
    bool FIsChange = false;
    std::unique_ptr<TOrviBizTemplateTreeBuilder> FTemplateFieldTreeBuilder;
};
