#pragma once
// The views of the procedures that show or hide parts of the form, each
// with a visibility expression (true shows): a field's row (master table)
// or column (detail table), the sheet row or column of a master field, and
// the rows or columns around a field's position.

#include "OrviClientProcedureView.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TOrviDetailFieldVisibleProcedure;
class TOrviImageCbbProcedureFieldBindController;
class TOrviImageComboBox;
class TOrviPositionVisibleProcedure;
class TOrviSetMasterTablePosVisibleProcedure;

class TDetailFieldVisibleProcedureView : public TParamProcedureView
{
public:
    explicit TDetailFieldVisibleProcedureView(QWidget *AOwner = nullptr);
    ~TDetailFieldVisibleProcedureView() override;

    // Also lists the template's tables.
    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    void UpdateHint();

    QLineEdit *edtName;
    TOrviImageComboBox *cbbTable;
    QComboBox *cbbField;
    QPlainTextEdit *mmoVisible;
    QLabel *lblHint;
    TOrviDetailFieldVisibleProcedure *FOperateProcedure = nullptr;
    std::unique_ptr<TOrviImageCbbProcedureFieldBindController> FFieldBindController;
};

// For "setMasterTableRowVisible" and "setMasterTableColVisible".
class TSetMasterTablePosVisibleProcedureView : public TParamProcedureView
{
public:
    explicit TSetMasterTablePosVisibleProcedureView(QWidget *AOwner = nullptr);

    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    QLineEdit *edtName;
    QComboBox *cbbField;
    QPlainTextEdit *mmoVisible;
    QLabel *lblHint;
    TOrviSetMasterTablePosVisibleProcedure *FOperateProcedure = nullptr;
};

class TPositionVisibleProcedureView : public TProcedureViewOf<TOrviPositionVisibleProcedure>
{
public:
    explicit TPositionVisibleProcedureView(QWidget *AOwner = nullptr);

    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    void PickField();
    void ShowField();

    QLineEdit *edtName;
    QLineEdit *btnEdtField;
    QLineEdit *edtUpRowCount;
    QLineEdit *edtDownRowCount;
    QCheckBox *chkColPosition;
    QLineEdit *btnEdtVisible;
};
