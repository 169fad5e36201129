#pragma once
// The views of the procedures that take a few expressions or one fixed
// choice: log in to an application, make a call, open or download a stored
// file, play a sound and leave the form. Each carries the procedure's
// caption through its hidden name panel.

#include "ToolProcedureViews.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QRadioButton;
class TExpressView;
class TOrviExitProcedure;
class TOrviLoginFormProcedure;
class TOrviMediaPlayDefine;
class TOrviVoipMackCallProcedure;

class TLoginAppProcedureView : public TCaptionedProcedureViewOf<TOrviLoginFormProcedure>
{
public:
    explicit TLoginAppProcedureView(QWidget *AOwner = nullptr);

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    QLineEdit *btnEdtAppUrl;
    QLineEdit *btnEdtOpenID;
    QLineEdit *btnEdtAccount;
    // The password expression is shown masked; the editor shows it in clear.
    QLineEdit *btnEdtPassword;
    QLineEdit *btnEdtRedirectUrl;
    QRadioButton *rbStandard;
    QRadioButton *rbAuthCode;
    QComboBox *cbbRedirectTarget;
};

// The number's editor is the view's own, made on first use over the own
// form, and keeps the expression last confirmed in it.
class TMakeCallProcedureView : public TCaptionedProcedureViewOf<TOrviVoipMackCallProcedure>
{
public:
    explicit TMakeCallProcedureView(QWidget *AOwner = nullptr);
    ~TMakeCallProcedureView() override;

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    void EditNumber();

    QLineEdit *btnEdtNumber;
    std::unique_ptr<TExpressView> FNumberExpressView;
};

// The file system and the file of a stored file.
class TFileSystemFileProcedureView : public TCaptionedProcedureView
{
public:
    TFileSystemFileProcedureView(QWidget *AOwner, const QString &ACaption);

protected:
    void InitOwnView() override;
    void SaveOwn() override;

    QLineEdit *btnEdtFileSystemName;
    QLineEdit *btnEdtFileID;
};

class TOpenFileProcedureView : public TFileSystemFileProcedureView
{
public:
    explicit TOpenFileProcedureView(QWidget *AOwner = nullptr);
    void InitProcedure(TOrviClientProcedure &AProcedure) override;
};

// Its four boxes take no typing: only the expression editor fills them.
class TDownloadFileProcedureView : public TFileSystemFileProcedureView
{
public:
    explicit TDownloadFileProcedureView(QWidget *AOwner = nullptr);
    void InitProcedure(TOrviClientProcedure &AProcedure) override;

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    QLineEdit *btnEdtFileName;
    QLineEdit *btnEdtDefaultExt;
};

class TMediaPlayDefineView : public TCaptionedProcedureViewOf<TOrviMediaPlayDefine>
{
public:
    explicit TMediaPlayDefineView(QWidget *AOwner = nullptr);

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    QLineEdit *btnEdtFileName;
};

class TExitProcedureView : public TCaptionedProcedureViewOf<TOrviExitProcedure>
{
public:
    explicit TExitProcedureView(QWidget *AOwner = nullptr);

protected:
    void InitOwnView() override;
    void SaveOwn() override;

private:
    QComboBox *cbbModalResult;
};
