#pragma once
// The views of the procedures of one or a few settings each: change the
// form's state, open a catalogue, open a web address, run a program,
// export to Excel and add the form to the attachments. Each carries the procedure's caption
// through its hidden name panel.

#include "OrviClientProcedureView.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class TOrviAddFormToAttachmentProcedure;
class TOrviCatalogSelectView;
class TOrviExportExcelProcedure;
class TOrviField;
class TOrviOpenCatalogProcedure;
class TOrviOpenUrlProcedure;
class TOrviRunFileProcedure;
class TOrviSetFormOptionProcedure;

// The hidden name panel and the caption it carries.
class TCaptionedProcedureView : public TParamProcedureView
{
public:
    TCaptionedProcedureView(QWidget *AOwner, const QString &ACaption);

    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    // The caption and SaveOwn; marks the view changed.
    QObject *Save() override;

protected:
    // The caption, then InitOwnView.
    void InnerInitView() override;
    virtual void InitOwnView() = 0;
    virtual void SaveOwn() = 0;
    // The view's expression edit under ALabel, with its button.
    QLineEdit *AddExpressionEdit(const QString &ALabel, const char *AEditName, const char *AButtonName);
    QVBoxLayout &Body() const;
    template <class TProcedure>
    TProcedure &Operated() const
    {
        return static_cast<TProcedure &>(*FProcedure);
    }

private:
    QLineEdit *edtName;
    TOrviClientProcedure *FProcedure = nullptr;
};

// A captioned view of one procedure kind: given a procedure of another
// kind, it raises std::bad_cast.
template <class TProcedure>
class TCaptionedProcedureViewOf : public TCaptionedProcedureView
{
public:
    using TCaptionedProcedureView::TCaptionedProcedureView;

    void InitProcedure(TOrviClientProcedure &AProcedure) override
    {
        TCaptionedProcedureView::InitProcedure(dynamic_cast<TProcedure &>(AProcedure));
    }
};

// The list: an empty item (neither), "锁定" (the lock), then the
// template's state fields; a choice is written at once.
class TSetFormOptionProcedureView : public TCaptionedProcedureViewOf<TOrviSetFormOptionProcedure>
{
public:
    explicit TSetFormOptionProcedureView(QWidget *AOwner = nullptr);

protected:
    void InitOwnView() override;
    void SaveOwn() override {}

private:
    void OptionChanged(int AIndex);

    QComboBox *cbbFormOption;
    // The fields of the list's items after "锁定".
    std::vector<TOrviField *> FStateFields;
};

class TOpenCatalogProcedureView : public TCaptionedProcedureViewOf<TOrviOpenCatalogProcedure>
{
public:
    explicit TOpenCatalogProcedureView(QWidget *AOwner = nullptr);
    ~TOpenCatalogProcedureView() override;

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    void PickCatalog();

    QLineEdit *btnEdtCatalog;
    QString FCatalogID;
    std::unique_ptr<TOrviCatalogSelectView> FCatalogSelectView;
};

class TOpenUrlProcedureView : public TCaptionedProcedureViewOf<TOrviOpenUrlProcedure>
{
public:
    explicit TOpenUrlProcedureView(QWidget *AOwner = nullptr);

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    void EditUrl();
    void ClearUrl();

    QPlainTextEdit *mmoUrl;
};

class TRunFileProcedureView : public TCaptionedProcedureViewOf<TOrviRunFileProcedure>
{
public:
    explicit TRunFileProcedureView(QWidget *AOwner = nullptr);

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    QLineEdit *btnEdtFileName;
    QLineEdit *edtBtnParam;
    QCheckBox *chkWait;
};

class TExportExcelProcedureView : public TCaptionedProcedureViewOf<TOrviExportExcelProcedure>
{
public:
    explicit TExportExcelProcedureView(QWidget *AOwner = nullptr);

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    void ShowImagePath();

    QCheckBox *chkExportImageFile;
    QLineEdit *btnEdtImagePath;
    QLabel *lblNote;
};

class TAddFormToAttachmentProcedureView : public TCaptionedProcedureViewOf<TOrviAddFormToAttachmentProcedure>
{
public:
    explicit TAddFormToAttachmentProcedureView(QWidget *AOwner = nullptr);

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    QLineEdit *edtBtnFileName;
};
