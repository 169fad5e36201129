/*
 * Builds two procedure editors: one binds a tree-node action to a detail table, the other binds a
 * batch picture upload to a match field and a picture field. Tables are filtered by a callback
 * given to the base view's controller. Fields go into the procedure as soon as they are chosen,
 * while the caption waits for Save.
 */
#include "TreeNodeProcedureViews.h"

#include "OrviBizClass.h"
#include "OrviFieldMap.h"
#include "OrviImportProcedures.h"
#include "OrviProcedureTableBindController.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviTreeNodeProcedures.h"
#include "WidgetKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

TTreeNodeProcedureView::TTreeNodeProcedureView(QWidget *AOwner)
    : TDetailTableProcedureView(AOwner, QStringLiteral("树节点操作"), tpNone, tcNone)
{
    // A table marked handled is left out of the list, so one without a class, or whose class is
    // not a tree, is not offered. The null test must come first, as the second test goes through
    // that pointer.
    TableBindController().OnLoadDeitalTableHandleEvent = [](TOrviObjectField *ATable, bool &AHandled) {
        AHandled = !ATable->BizClass() || !ATable->BizClass()->GetIsTreeStruct();
    };
    Body().addStretch();
}

void TTreeNodeProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    BindTableProcedure(dynamic_cast<TOrviTreeNodeProcedure &>(AProcedure));
}

TBatchUpdateImageProcedureView::TBatchUpdateImageProcedureView(QWidget *AOwner) : TProcedureViewOf(AOwner)
{
    setWindowTitle(QStringLiteral("定位到"));
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
    cbbMatchField = WidgetKit::Named<QComboBox>(*this, "cbbMatchField");
    cbbImageField = WidgetKit::Named<QComboBox>(*this, "cbbImageField");
    layout()->addWidget(
        WidgetKit::Row(*this, "pnlMatchField", {WidgetKit::Label(*this, QStringLiteral("匹配数据项")), cbbMatchField}));
    layout()->addWidget(WidgetKit::Label(*this, QStringLiteral("匹配数据项的值用来定位对应的表单（一般关联主键数据项）")));
    layout()->addWidget(
        WidgetKit::Row(*this, "pnlImageField", {WidgetKit::Label(*this, QStringLiteral("图片数据项")), cbbImageField}));
    static_cast<QVBoxLayout *>(layout())->addStretch();
    for (QComboBox *box : {cbbMatchField, cbbImageField})
        connect(box, &QComboBox::currentIndexChanged, this, [this, box](int AIndex) { FieldChosen(*box, AIndex); });
}

void TBatchUpdateImageProcedureView::FieldChosen(const QComboBox &ABox, int AIndex)
{
    // Filling a box moves its index as well; without this test, showing a procedure could write to
    // it and mark the view changed.
    if (UpdateCtrl().IsUpdating())
        return;
    // A field that is not a TOrviFieldMap casts to null, and the null goes on to the setter.
    auto *field =
        dynamic_cast<TOrviFieldMap *>(TOrviProcedureFieldBindBaseController::GetComboboxBindField(ABox, AIndex));
    if (&ABox == cbbMatchField)
        FOperateProcedure->SetMatchField(field);
    else
        FOperateProcedure->SetImageField(field);
    DoChanged();
}

void TBatchUpdateImageProcedureView::InnerInitView()
{
    edtName->setText(FOperateProcedure->Caption);
    TOrviProcedureFieldBindBaseController::UpdateFieldCombobox(*cbbMatchField, SrcTemplate(),
                                                               FOperateProcedure->MatchField());
    TOrviProcedureFieldBindBaseController::UpdateFieldCombobox(*cbbImageField, SrcTemplate(),
                                                               FOperateProcedure->ImageField());
}

QObject *TBatchUpdateImageProcedureView::Save()
{
    // The two fields are already in the procedure, so only the caption is copied.
    FOperateProcedure->Caption = edtName->text();
    DoChanged();
    return nullptr;
}
