#pragma once
// Rows that several procedure views lay out alike, each appended to the
// view's own vertical layout: the name row the views hide when embedded,
// and expression edits (read-only, changed through the view's expression
// editor by the button beside them). An edit of either marks the view
// changed unless the view is filling its controls. Also the fold areas of
// the pages with a data-source panel.

#include <QtCore/QString>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;
class TParamProcedureView;

namespace OrviProcedureViewControls {

// An edit of the user marks the view changed; its own filling does not.
void ChangedUnlessFilling(TParamProcedureView &AView);

// "名称" with the edit edtName, hidden from the start.
QWidget *AddNamePanel(TParamProcedureView &AView, QLineEdit *&AName);
// ALabel, the edit AEditName and its button AButtonName ("...").
QLineEdit *AddExpressionEdit(TParamProcedureView &AView, const QString &ALabel, const char *AEditName,
                             const char *AButtonName);

// A double click on AEdit, an edit of AddExpressionEdit, runs its button.
void EditOnDoubleClick(QLineEdit &AEdit);

// The panel pnlCondition in AParent (not laid out): "编辑", ALabel and
// "清空" (which asks nothing) over the read-only memo mmoCondition, whose
// text "编辑" edits in the view's expression editor.
QWidget *AddConditionPanel(TParamProcedureView &AView, QWidget &AParent, const QString &ALabel,
                           QPlainTextEdit *&AMemo);

// Shows or hides AArea; its fold button then reads "收拢" (open) or "展开"
// (folded). False, nothing touched, when AArea is so already.
bool SetFoldAreaVisible(QWidget &AArea, QToolButton &AButton, bool AVisible);

} // namespace OrviProcedureViewControls
