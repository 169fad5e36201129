#pragma once
// "saveFormToFile" and "loadFormFromFile": the file (an expression) and the
// names the form's tables and fields have in the file, as a tree grid: the
// template's master table ("本表单") with its fields, and each detail table
// but the system tables with its fields, in column 1; the direction (">>"
// saving, "<<" loading) in column 2; the name in the file in column 3.
//
// A table node is bound to its mapping item once it has one (the root
// always), a field row to its field mapping while it is named; typing a
// name into a row of an unmapped table makes the table's mapping (and its
// parents') on the spot. Bound rows are tinted. Save marks the view
// unchanged.

#include "OrviClientProcedureView.h"

#include <map>

class QLineEdit;
class TGxTreeNode;
class TOrviFormFileProcedure;
class TOrviImportMapConfigItem;
class TOrviPropMapItem;
class TVornTreeGrid;

class TFormFileProcedureView : public TParamProcedureView
{
public:
    explicit TFormFileProcedureView(QWidget *AOwner = nullptr);
    ~TFormFileProcedureView() override;

    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    // No name twice in one table, a name for every detail table with named
    // fields; then drops the table mappings that name nothing.
    bool CheckSave() override;
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    QString DirectionText() const;
    void BuildTree();
    TGxTreeNode *RootNode() const;
    int RowOf(const TGxTreeNode *ANode) const;
    QString CellText(int ACol, const TGxTreeNode *ANode) const;
    void BindTable(TGxTreeNode &ANode, TOrviImportMapConfigItem &AItem);
    TOrviImportMapConfigItem &MappingOf(TGxTreeNode &ATableNode);
    void CellValueChanged(int ACol, int ARow);
    bool CheckDuplicates(const TGxTreeNode &ATableNode);
    bool CheckTableNames();
    void RemoveEmptyMappings(TOrviImportMapConfigItem &AItem);
    void Warn(const QString &AMsg, int ARow);

    const int FSelfFormCol = 1;
    const int FDirectionCol = 2;
    const int FOutFormCol = 3;
    TOrviFormFileProcedure *FOperateProcedure = nullptr;
    std::map<const TGxTreeNode *, TOrviImportMapConfigItem *> FTableMaps;
    std::map<const TGxTreeNode *, TOrviPropMapItem *> FFieldMaps;

    QLineEdit *edtCaption;
    QLineEdit *edtBtnFileName;
    TVornTreeGrid *treeGridTable;
};
