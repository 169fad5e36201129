#pragma once
// What the row style views share: the target table (a detail table of the
// template, TOrviDetailTableBindController), which rows ("当前行", "所有行",
// "根据匹配条件") and the condition, shown only for the last. Derived views
// lay out their inner panel (the condition panel among their own controls)
// and write the row choice back with SaveRowChoice.

#include "OrviClientProcedureView.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QVBoxLayout;
class QWidget;
class TOrviDetailTableBindController;
class TOrviSetDataRowStyleBaseProcedure;

class TSetDataRowStyleBaseView : public TParamProcedureView
{
public:
    TSetDataRowStyleBaseView(QWidget *AOwner, const QString &ACaption);
    ~TSetDataRowStyleBaseView() override;

    // Also lists the template's detail tables.
    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    // 365, and the condition panel's height while it shows.
    int GetMinHeight() override;

protected:
    void InitRowStyleProcedure(TOrviSetDataRowStyleBaseProcedure &AProcedure);
    // The caption, the table, the row choice and the condition.
    void InnerInitView() override;
    // The caption, the row choice and the condition.
    void SaveRowChoice();

    TOrviDetailTableBindController &TableBindController() const { return *FTableBindController; }
    QWidget *ConditionPanel() const { return pnlCondition; }
    // The inner panel's layout, for the derived view's controls.
    QVBoxLayout &InnerLayout() const;

private:
    void CreateTableRow();
    void CreateRowChoice();
    void CreateConditionPanel(QWidget &AInner);
    void RowChoiceChanged();

    QLineEdit *edtName;
    QComboBox *cbbTable;
    QRadioButton *rbCurrentRow;
    QRadioButton *rbAllRows;
    QRadioButton *rbByCondition;
    QWidget *pnlInner;
    QWidget *pnlCondition;
    QPlainTextEdit *mmoCondition;

    TOrviSetDataRowStyleBaseProcedure *FRowStyleProcedure = nullptr;
    std::unique_ptr<TOrviDetailTableBindController> FTableBindController;
};
