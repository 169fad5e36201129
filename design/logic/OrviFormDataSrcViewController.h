#pragma once
// The controls of the rows a data source hands to later steps: a filter
// (edited through an expression editor, cleared after a question), whether
// the user picks the rows in a dialog and may pick several, whether several
// records are combined into one and, for a table of a form, which table and
// whether hidden rows count. Every control is optional and borrowed from
// the view; edits while the view fills its controls (the update bracket)
// change nothing, and every edit ends with the change observer's
// notification.
//
// TOrviConstantDataSrcViewController runs the filter and the dialog boxes;
// TOrviFormDataSrcViewController adds the table of a template to open and
// the hidden-rows box; TOrviFormDataSrcResultViewController is the latter
// without the dialog and hidden-rows boxes, for the data a form opened as a
// dialog hands back. Main thread only.

#include <QtCore/QString>

class IOrviBizClass;
class IOrviBizTemplate;
class IOrviChangedObserver;
class QCheckBox;
class QPlainTextEdit;
class QToolButton;
class TExpressView;
class TOrviConstantDataSrcDefine;
class TOrviImageComboBox;
class TOrviSelfData;
class TOrviUpdateController;

// Hands out the editor of the filter.
class IOrviExpressionViewProvider
{
public:
    virtual ~IOrviExpressionViewProvider() = default;
    // None when no editor can be made.
    virtual TExpressView *GetExpressView() = 0;
};

// Tells whether the hidden-rows and combine options apply to a source.
class IOrviFormDataSrcExtraPropQueryer
{
public:
    virtual ~IOrviFormDataSrcExtraPropQueryer() = default;
    virtual bool IsDataSrcExtraPropApply(const TOrviSelfData &ADataSrc) = 0;
};

class TOrviConstantDataSrcViewController
{
public:
    TOrviConstantDataSrcViewController() = default;
    virtual ~TOrviConstantDataSrcViewController() = default;
    TOrviConstantDataSrcViewController(const TOrviConstantDataSrcViewController &) = delete;
    TOrviConstantDataSrcViewController &operator=(const TOrviConstantDataSrcViewController &) = delete;

    // Keeps the controls (each may be null) and wires the given ones.
    void InitCtrls(TOrviUpdateController &AUpdateControler, QToolButton *AFilterEditBtn,
                   QToolButton *AFilterClearBtn, QPlainTextEdit *AFilterMemo, QCheckBox *AIsShowDigCheckBox,
                   QCheckBox *AComposeMultiRecAsOneCheckBox, QCheckBox *AAllowMultiSelectCheckBox);
    void InitChangedObserver(IOrviChangedObserver *AObserver) { FChangedObserver = AObserver; }
    void InitExpressionViewProvoider(IOrviExpressionViewProvider *AProvider) { FExpressionViewProvoider = AProvider; }
    // Keeps the source (borrowed) and fills the controls from it inside the update bracket.
    virtual void UpdateView(TOrviConstantDataSrcDefine *ADataSrc);

protected:
    // The multi-select box shows only while the dialog box shows and is ticked.
    virtual void UpdateMultiSelectVisible();
    virtual void FillControls();
    // The editor of the filter; none without a provider.
    virtual TExpressView *GetExpressView();
    void NotifyChanged();
    bool IsUpdating() const;

    TOrviConstantDataSrcDefine *FDataSrcDefine = nullptr;
    QCheckBox *FComposeMultiRecAsOneCheckBox = nullptr;
    QCheckBox *FIsShowDigCheckBox = nullptr;

private:
    void ShowDlgClick();
    void AllowMultiSelectClick();
    void ComposeClick();
    void EditFilter();
    void ClearFilter();

    IOrviChangedObserver *FChangedObserver = nullptr;
    IOrviExpressionViewProvider *FExpressionViewProvoider = nullptr;
    TOrviUpdateController *FUpdateControler = nullptr;
    QPlainTextEdit *FFilterMemo = nullptr;
    QCheckBox *FAllowMultiSelectCheckBox = nullptr;
};

class TOrviFormDataSrcViewController : public TOrviConstantDataSrcViewController
{
public:
    // The base's controls, the table box and the hidden-rows box.
    void InitCtrls(TOrviUpdateController &AUpdateControler, TOrviImageComboBox *AResultDataCbb,
                   QToolButton *AFilterEditBtn, QToolButton *AFilterClearBtn, QPlainTextEdit *AFilterMemo,
                   QCheckBox *AIsShowDigCheckBox, QCheckBox *AComposeMultiRecAsOneCheckBox,
                   QCheckBox *AAllowMultiSelectCheckBox, QCheckBox *AIncludeHideRowCheckBox);
    void InitDataSrcExtraPropQueryer(IOrviFormDataSrcExtraPropQueryer *AQueryer)
    {
        FDataSrcExtraPropQueryer = AQueryer;
    }
    // The template whose tables the box offers, the root entry under
    // ARootAlias. Unless IsInit, the box is refilled, its first entry
    // chosen and applied, and a change notified.
    void UpdateTemplate(IOrviBizTemplate *ATemplate, const QString &ARootAlias, bool IsInit);
    // Keeps the source, then UpdateView.
    virtual void UpdateFormDataSrcView(TOrviSelfData *ADataSrc);
    // The chosen table of the template; none without one.
    IOrviBizClass *GetDataSrcClass() const;

protected:
    // The base's, the extra options by the queryer's answer, then the table
    // box: the source's table chosen (a table the template lacks is
    // reported and kept), or the first entry applied when it names none.
    void FillControls() override;
    // Also offers the chosen table.
    TExpressView *GetExpressView() override;
    // The chosen entry becomes the source's table; the combine box shows
    // when the extra options apply.
    virtual void ResultTableChanged();

private:
    bool IsExtraPropApply() const;
    void FillResultTables();
    void ChooseFirstResultTable();
    void IncludeHideRowClick();

    IOrviBizTemplate *FFormTemplate = nullptr;
    QString FCbbRootAlaisName;
    TOrviSelfData *FFormDataSrc = nullptr;
    IOrviFormDataSrcExtraPropQueryer *FDataSrcExtraPropQueryer = nullptr;
    QCheckBox *FIncludeHideRowCheckBox = nullptr;
    TOrviImageComboBox *FResultDataCbb = nullptr;
};

class TOrviFormDataSrcResultViewController : public TOrviFormDataSrcViewController
{
public:
    void InitCtrls(TOrviUpdateController &AUpdateControler, TOrviImageComboBox *AResultDataCbb,
                   QToolButton *AFilterEditBtn, QToolButton *AFilterClearBtn, QPlainTextEdit *AFilterMemo,
                   QCheckBox *AComposeMultiRecAsOneCheckBox);
};
