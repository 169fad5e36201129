#pragma once
// The views of the procedures that act on rows of a table in the form:
// delete rows, adjust row heights, merge cells across, merge equal values,
// show the filter row (all bound to a detail table of the template,
// TDetailTableProcedureView) and set page breaks (on the active sheet).
// Most pick their rows by radio buttons, some by a condition shown only
// for the last choice.

#include "OrviClientProcedureView.h"

#include <QtCore/QList>

#include <functional>
#include <initializer_list>
#include <memory>

class QComboBox;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QVBoxLayout;
class TOrviAutoRowHeightProcedure;
class TOrviBindTableProcedure;
class TOrviDeleteRowProcedure;
class TOrviDetailTableBindController;
class TOrviHorzMergeCellsProcedure;
class TOrviSetRowPagebreakProcedure;
class TOrviShowFilterRowProcedure;
struct TOrviTargetRow;

// One row of radio buttons, the first checked; AOnChoice after each new
// choice the user makes.
class TOrviRowChoice
{
public:
    TOrviRowChoice(TParamProcedureView &AView, const char *AName, std::initializer_list<const char16_t *> ACaptions,
                   std::function<void()> AOnChoice);

    // The checked button's index; -1 for none.
    int Index() const;
    void Select(int AIndex) const;

private:
    QList<QRadioButton *> FButtons;
};

// The target table "目标表" (cbbDetailTable), and the rows chosen by
// radio buttons with the condition panel for the last choice, for the
// views that have them (AddRowChoice).
class TDetailTableProcedureView : public TParamProcedureView
{
public:
    // Whether a procedure without a table gets the template's first detail table when shown.
    enum TTablePick : bool { tpNone, tpFirstDetailTable };
    // Whether CheckSave refuses a box of tables with none chosen.
    enum TTableCheck : bool { tcNone, tcChosen };

    TDetailTableProcedureView(QWidget *AOwner, const QString &ACaption, TTablePick APick, TTableCheck ACheck);
    ~TDetailTableProcedureView() override;

    // Also lists the template's detail tables.
    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    // "明细表为空，请检查!" when tables are offered but none is chosen; then CheckOwn.
    bool CheckSave() override;
    // The caption and SaveOwn; marks the view changed.
    QObject *Save() override;

protected:
    void BindTableProcedure(TOrviBindTableProcedure &AProcedure);
    // The table pick, the table, then InitOwnView.
    void InnerInitView() override;
    virtual void InitOwnView() {}
    virtual bool CheckOwn() { return true; }
    virtual void SaveOwn() {}

    // The radio buttons of ACaptions; the one of AConditionIndex shows the
    // condition panel under AConditionLabel.
    void AddRowChoice(std::initializer_list<const char16_t *> ACaptions, int AConditionIndex,
                      const QString &AConditionLabel);
    // AIndex chosen, the condition panel shown only for the condition's choice.
    void ShowRowChoice(int AIndex);
    int RowChoice() const { return FRowChoice->Index(); }
    bool IsByCondition() const;
    QPlainTextEdit &ConditionMemo() const { return *mmoCondition; }
    QVBoxLayout &Body() const;
    TOrviDetailTableBindController &TableBindController() const { return *FTableBindController; }
    // The row of "目标表".
    QWidget *TableBindRow() const { return pnlTable; }

private:
    void RowChoiceChanged();

    QLineEdit *edtName;
    QWidget *pnlTable;
    QComboBox *cbbDetailTable;
    std::unique_ptr<TOrviRowChoice> FRowChoice;
    QWidget *pnlCondition = nullptr;
    QPlainTextEdit *mmoCondition = nullptr;
    int FConditionChoice = -1;
    TTablePick FTablePick;
    TTableCheck FTableCheck;
    TOrviBindTableProcedure *FBindTableProcedure = nullptr;
    std::unique_ptr<TOrviDetailTableBindController> FTableBindController;
};

class TDeleteRowProcedureView : public TDetailTableProcedureView
{
public:
    explicit TDeleteRowProcedureView(QWidget *AOwner = nullptr);
    void InitProcedure(TOrviClientProcedure &AProcedure) override;

protected:
    void InitOwnView() override;
    void SaveOwn() override;
    bool CheckOwn() override;

private:
    TOrviDeleteRowProcedure *FOperateProcedure = nullptr;
};

// The rows of a target row setting ("tagertRow"): the selected row, all,
// or those matching the condition.
class TTargetRowProcedureView : public TDetailTableProcedureView
{
public:
    TTargetRowProcedureView(QWidget *AOwner, const QString &ACaption, std::initializer_list<const char16_t *> ACaptions,
                            const QString &AConditionLabel);

protected:
    void ShowTargetRow(const TOrviTargetRow &ATargetRow);
    void SaveTargetRow(TOrviTargetRow &ATargetRow) const;
};

class TAutoRowHeightProcedureView : public TTargetRowProcedureView
{
public:
    explicit TAutoRowHeightProcedureView(QWidget *AOwner = nullptr);
    void InitProcedure(TOrviClientProcedure &AProcedure) override;

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    TOrviAutoRowHeightProcedure *FOperateProcedure = nullptr;
};

class THorzMergeCellsProcedureView : public TTargetRowProcedureView
{
public:
    explicit THorzMergeCellsProcedureView(QWidget *AOwner = nullptr);
    void InitProcedure(TOrviClientProcedure &AProcedure) override;

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    QLineEdit *btnEdtStartCol;
    QLineEdit *btnEdtMergeSpan;
    QCheckBox *chkIsTriggerValueChanged;
    TOrviHorzMergeCellsProcedure *FOperateProcedure = nullptr;
};

class TMergeSameValueProcedureView : public TDetailTableProcedureView
{
public:
    explicit TMergeSameValueProcedureView(QWidget *AOwner = nullptr);
    void InitProcedure(TOrviClientProcedure &AProcedure) override;
};

class TShowFilterRowProcedureView : public TDetailTableProcedureView
{
public:
    explicit TShowFilterRowProcedureView(QWidget *AOwner = nullptr);
    void InitProcedure(TOrviClientProcedure &AProcedure) override;

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    QLineEdit *mmoExpression;
    TOrviShowFilterRowProcedure *FOperateProcedure = nullptr;
};

class TSetRowPagebreakProcedureView : public TProcedureViewOf<TOrviSetRowPagebreakProcedure>
{
public:
    explicit TSetRowPagebreakProcedureView(QWidget *AOwner = nullptr);
    ~TSetRowPagebreakProcedureView() override;
    // "行号表达式不能为空，请检查!" for "指定行号" without a row number.
    bool CheckSave() override;
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    void ChoiceChanged();

    QLineEdit *edtName;
    std::unique_ptr<TOrviRowChoice> FMatchChoice;
    QLineEdit *btnEdtRowNo;
    QComboBox *cbbPagebreak;
};
