#pragma once
// The views that only bind a procedure to a table or to fields of the
// template: the tree-node kinds (a tree-structured detail table) and the
// batch picture upload (the match field and the picture field).

#include "DetailRowProcedureViews.h"

class TOrviBatchUpdateImageProcedure;

// For "addNode", "addSlibingNode", "upNodeLevel", "downNodeLevel",
// "upMoveNode" and "downMoveNode": only tree-structured tables are offered.
class TTreeNodeProcedureView : public TDetailTableProcedureView
{
public:
    explicit TTreeNodeProcedureView(QWidget *AOwner = nullptr);
    void InitProcedure(TOrviClientProcedure &AProcedure) override;
};

class TBatchUpdateImageProcedureView : public TProcedureViewOf<TOrviBatchUpdateImageProcedure>
{
public:
    explicit TBatchUpdateImageProcedureView(QWidget *AOwner = nullptr);
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    // The box's field becomes the procedure's match or picture field.
    void FieldChosen(const QComboBox &ABox, int AIndex);

    QLineEdit *edtName;
    QComboBox *cbbMatchField;
    QComboBox *cbbImageField;
};
