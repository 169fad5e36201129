#pragma once
// "无参Procedure视图": the view of the procedure kinds without settings. It
// says what the chosen operation does, a title line above a read-only
// description; there is nothing to edit, so it never marks itself changed
// and Save leaves the procedure as it was.
//
// The texts: the procedure's own GetDescription, else the entry of its
// kind id (and, for "nextForm", "insertRow" and "insertCol", of its
// direction); a kind without either shows its id in the label and keeps
// the view's caption and an empty description.

#include "OrviClientProcedureView.h"

class QLabel;
class QPlainTextEdit;

class TNoParamProcedureView : public TOrviClientProcedureView
{
public:
    explicit TNoParamProcedureView(QWidget *AOwner = nullptr);

    void InitProcedure(TOrviClientProcedure &AProcedure) override;

    TOrviClientProcedure *Procedure() const { return FProcedure; }

private:
    void ShowDescription(const QString &ATitle, const QString &ADescription);

    QLabel *lblProcedureName = nullptr;
    QPlainTextEdit *mmoDesc = nullptr;
    TOrviClientProcedure *FProcedure = nullptr;
};
