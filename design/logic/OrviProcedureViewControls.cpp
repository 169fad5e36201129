/*
 * Builds rows and panels for procedure views and connects their edits to the view's change mark.
 * Buttons pass the current text to the view's expression editor and write it back when the editor
 * accepts; the write raises textChanged, and that signal leads to ChangedUnlessFilling. The view
 * needs a layout before rows are added, and its update bracket must be open while it fills these
 * edits.
 */
#include "OrviProcedureViewControls_p.h"

#include "ErrorView.h"
#include "OrviClientProcedureView.h"
#include "WidgetKit.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPlainTextEdit>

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
    AName = WidgetKit::Named<QLineEdit>(AView, "edtName");
    QWidget *panel = WidgetKit::Row(AView, "pnlName",
                                               {WidgetKit::Label(AView, QStringLiteral("名称")), AName});
    panel->hide();
    AView.layout()->addWidget(panel);
    MarkChangedOnEdit(AView, *AName);
    return panel;
}

QLineEdit *AddExpressionEdit(TParamProcedureView &AView, const QString &ALabel, const char *AEditName,
                             const char *AButtonName)
{
    const WidgetKit::TButtonEdit edit = WidgetKit::ButtonEdit(AView, AEditName, AButtonName);
    QWidget *row =
        WidgetKit::Row(AView, "", {WidgetKit::Label(AView, ALabel), edit.Edit, edit.Button});
    // The edit takes the spare width. The cast expects Row to give a box layout and is not
    // checked.
    static_cast<QBoxLayout *>(row->layout())->setStretchFactor(edit.Edit, 1);
    AView.layout()->addWidget(row);
    MarkChangedOnEdit(AView, *edit.Edit);
    QObject::connect(edit.Button, &QToolButton::clicked, &AView, [&AView, line = edit.Edit] {
        ShowingException([&AView, line] {
            QString text = line->text();
            // A refused edit leaves the line as it was; an accepted one with the same text raises
            // no signal and so no change mark.
            if (AView.EditByParamExpressView(text))
                line->setText(text);
        });
    });
    return edit.Edit;
}

void EditOnDoubleClick(QLineEdit &AEdit)
{
    // Takes the first tool button found under the edit's parent, so the edit must already sit in a
    // row that has one.
    QToolButton *button = AEdit.parentWidget()->findChild<QToolButton *>();
    WidgetKit::OnDoubleClick(AEdit, [button] { button->click(); });
}

QWidget *AddConditionPanel(TParamProcedureView &AView, QWidget &AParent, const QString &ALabel,
                           QPlainTextEdit *&AMemo)
{
    using WidgetKit::Captioned;
    auto *result = WidgetKit::Named<QWidget>(AParent, "pnlCondition");
    auto *panel = new QVBoxLayout(result);
    panel->setContentsMargins(0, 0, 0, 0);
    auto *edit = Captioned<QToolButton>(*result, "btnEditCondition", QStringLiteral("编辑"));
    auto *clear = Captioned<QToolButton>(*result, "btnClearCondition", QStringLiteral("清空"));
    panel->addWidget(
        WidgetKit::Row(*result, "", {WidgetKit::Label(*result, ALabel), edit, clear}));
    QPlainTextEdit *memo = WidgetKit::Named<QPlainTextEdit>(*result, "mmoCondition");
    memo->setReadOnly(true);
    memo->setFixedHeight(60);
    panel->addWidget(memo);
    // Fixed after the memo is in place, so the hint includes its 60 pixels.
    result->setFixedHeight(result->sizeHint().height());
    QObject::connect(edit, &QToolButton::clicked, &AView, [&AView, memo] {
        ShowingException([&AView, memo] {
            QString text = memo->toPlainText();
            if (AView.EditByParamExpressView(text))
                memo->setPlainText(text);
        });
    });
    // Read-only stops typing, not clear(); the textChanged it raises marks the view.
    QObject::connect(clear, &QToolButton::clicked, memo, &QPlainTextEdit::clear);
    QObject::connect(memo, &QPlainTextEdit::textChanged, &AView, [&AView] { ChangedUnlessFilling(AView); });
    AMemo = memo;
    return result;
}

bool SetFoldAreaVisible(QWidget &AArea, QToolButton &AButton, bool AVisible)
{
    // isHidden tells the area's own flag even while its parent is not yet shown, where isVisible
    // would be false. Opening a folded area compares true with true and goes on; opening an open
    // one compares false with true and returns.
    if (AArea.isHidden() != AVisible)
        return false;
    AArea.setVisible(AVisible);
    AButton.setArrowType(AVisible ? Qt::UpArrow : Qt::DownArrow);
    AButton.setToolTip(AVisible ? QStringLiteral("收拢") : QStringLiteral("展开"));
    return true;
}

} // namespace OrviProcedureViewControls
