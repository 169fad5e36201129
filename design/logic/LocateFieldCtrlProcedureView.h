#pragma once
// The view of "location", which puts the cursor on a field of the form:
// the table and field, and for a field of a table of several records
// (rows of a vertical table, columns of a horizontal one, either in a
// cross table) the record by its number or by a condition; the scroll
// offset from the top and whether the focus moves.

#include "OrviClientProcedureView.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TOrviImageCbbProcedureFieldBindController;
class TOrviImageComboBox;
class TOrviLocateFieldCtrlProcedure;

class TLocateFieldCtrlProcedureView : public TParamProcedureView
{
public:
    explicit TLocateFieldCtrlProcedureView(QWidget *AOwner = nullptr);
    ~TLocateFieldCtrlProcedureView() override;

    // Also lists the template's tables.
    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    void CreateDetailOptionPanel();
    // The label of the table and field's records; empty when they have no choice of records.
    QString RecordLabel() const;
    void UpdateDetailOption();
    void LocationTypeChanged();
    void ShowLocationType();
    void EditExpression();

    QLineEdit *edtName;
    TOrviImageComboBox *cbbTable;
    QComboBox *cbbField;
    QWidget *pnlDetailOption;
    QLabel *lblLocationRow;
    QRadioButton *rbRecordNO;
    QRadioButton *rbMatch;
    QLabel *lblMultiRecordExpxression;
    QPlainTextEdit *mmoExpression;
    QLineEdit *edtLimitCount;
    QCheckBox *chkNotSetFocus;
    TOrviLocateFieldCtrlProcedure *FOperateProcedure = nullptr;
    std::unique_ptr<TOrviImageCbbProcedureFieldBindController> FFieldBindController;
};
