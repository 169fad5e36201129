#pragma once
// "固定值数据源操作": the view of the data sources whose rows need no query:
// a table of the own form ("dataSrc_SelfForm"), the rows of the clipboard
// event ("dataSrc_Clipboard") or of the device event ("dataSrc_EventData")
// that runs the block. The designer writes a filter and decides whether the
// user picks the rows in a dialog, which the own form offers only for a
// table that repeats.
//
// The rows' table (GetDataSrcClass) is made in InitParam, as the source
// template and the event stand then: a copy of the own form's table named
// "数据源", or the business class of the event's data; it also carries the
// run-time field "_rowNo" once asked for.

#include "NamedDataSrcConfigView.h"

#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class TOrviConstantDataSrcProcedure;
class TOrviSelfData;
class TOrviTableMap;
class TOrviTemplate;

class TConstantDataSrcProcedureView : public TProcedureViewOf<TOrviConstantDataSrcProcedure, TNamedDataSrcConfigView>
{
public:
    explicit TConstantDataSrcProcedureView(QWidget *AOwner = nullptr);
    ~TConstantDataSrcProcedureView() override;

    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    QObject *Save() override;
    // Hides the name and the template function panels.
    void UpdateToSimpleStyle() override;
    IOrviBizClass *GetDataSrcClass() override;

protected:
    void InnerInitView() override;

private:
    void CreateFilterPanel();
    void CreateBottomPanel();
    // The own form's source; none for the event kinds.
    TOrviSelfData *SelfData() const;
    // The own form's table in the source template; none when it does not know the name.
    TOrviTableMap *SelfTable() const;
    // A table other than the master, or one the template does not know.
    bool IsDetailTable() const;
    void UpdateMultiSelectVisible();
    void ShowDlgClick();
    void MultiSelectClick();
    void EditFilter();
    void ClearFilter();

    QWidget *pnlTemplateFunc;
    QToolButton *btnEditFilter;
    QToolButton *btnClearFilter;
    QPlainTextEdit *mmoFilter;
    QWidget *pnlBottom;
    QCheckBox *chkShowDlg;
    QCheckBox *chkMultiSelect;
    QCheckBox *chkComposeMultiRecAsOne;
    QCheckBox *chkIncludeHideRow;

    // A child of the view, made on first use.
    TExpressView *FExpressView = nullptr;
    std::unique_ptr<TOrviTemplate> FDataSrcClass;
    TOrviTemplate *FSrcTemplateObj = nullptr;
};
