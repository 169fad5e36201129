#include "OrviProcedureViewControls_p.h"

#include "ErrorView.h"
#include "OrviClientProcedureView.h"
#include "TableMapPageControls_p.h"

#include <QtWidgets/QBoxLayout>

namespace OrviProcedureViewControls {

void ChangedUnlessFilling(TParamProcedureView &AView)
{
    if (!AView.UpdateCtrl().IsUpdating())
        AView.DoChanged();
}

namespace {

void MarkChangedOnEdit(TParamProcedureView &AView, QLineEdit &AEdit)
{
    QObject::connect(&AEdit, &QLineEdit::textChanged, &AView, [&AView] { ChangedUnlessFilling(AView); });
}

} // namespace

QWidget *AddNamePanel(TParamProcedureView &AView, QLineEdit *&AName)
{
    AName = TableMapPageControls::Named<QLineEdit>(AView, "edtName");
    QWidget *panel = TableMapPageControls::Row(AView, "pnlName",
                                               {TableMapPageControls::Label(AView, QStringLiteral("名称")), AName});
    panel->hide();
    AView.layout()->addWidget(panel);
    MarkChangedOnEdit(AView, *AName);
    return panel;
}

QLineEdit *AddExpressionEdit(TParamProcedureView &AView, const QString &ALabel, const char *AEditName,
                             const char *AButtonName)
{
    const TableMapPageControls::TButtonEdit edit = TableMapPageControls::ButtonEdit(AView, AEditName, AButtonName);
    QWidget *row =
        TableMapPageControls::Row(AView, "", {TableMapPageControls::Label(AView, ALabel), edit.Edit, edit.Button});
    static_cast<QBoxLayout *>(row->layout())->setStretchFactor(edit.Edit, 1);
    AView.layout()->addWidget(row);
    MarkChangedOnEdit(AView, *edit.Edit);
    QObject::connect(edit.Button, &QToolButton::clicked, &AView, [&AView, line = edit.Edit] {
        ShowingException([&AView, line] {
            QString text = line->text();
            if (AView.EditByParamExpressView(text))
                line->setText(text);
        });
    });
    return edit.Edit;
}

bool SetFoldAreaVisible(QWidget &AArea, QToolButton &AButton, bool AVisible)
{
    if (AArea.isHidden() != AVisible)
        return false;
    AArea.setVisible(AVisible);
    AButton.setArrowType(AVisible ? Qt::UpArrow : Qt::DownArrow);
    AButton.setToolTip(AVisible ? QStringLiteral("收拢") : QStringLiteral("展开"));
    return true;
}

} // namespace OrviProcedureViewControls
