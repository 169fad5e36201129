#pragma once
// "EDI设置": one EDI channel of the type "Email" with its IMAP mail box (the
// embedded TOrviIMAPConfigView). Whether the channel changed is worked out,
// not flagged: the record as the controls show it against the record as
// loaded or last saved, letter case aside, except that a password changed
// only in letter case counts. Saving posts the record to the view's own
// address. Main thread.

#include "OrviBaseFormDlg.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TOrviEdiConfig;
class TOrviIMAPConfigView;

class TEdiConfigView : public TOrviBaseFormDlg
{
    Q_OBJECT
public:
    explicit TEdiConfigView(QWidget *AOwner = nullptr);
    ~TEdiConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-ediconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("ediConfigView"); }
    TOrviForm *GetForm() override;
    TOrviEdiConfig &EdiConfig() const { return *FEdiConfig; }
    // Takes the controls into the record first; false before a record was
    // loaded.
    bool GetIsChanged() override;
    // The name, then the mail box's checks.
    bool CheckForm() override;

    QLineEdit *edtName;
    QComboBox *cbbType;
    TOrviIMAPConfigView *MailBox;
    QCheckBox *chkEnabled;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    // The page is captioned as the view.
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    // Whatever type the record had, it is an "Email" channel here.
    void LoadForm(const plat::JsonPtr &AFormJson) override;
    void UpdateFormView() override;
    void BeforeSave() override;
    // In place of taking over an address: the saved record becomes the
    // state the changes are measured against.
    void UpdateUrlAfterSave() override;

private:
    void KeepSavedState();

    std::unique_ptr<TOrviEdiConfig> FEdiConfig;
    QString FSavedJson;
    QString FSavedPassword;
};
