#pragma once
// "注册外部数据源": the registration of a database server as a data source of
// external database templates. The server connects with the password as
// typed, so the record carries it: the view holds it only in a secret
// edit, and the client never connects to the database itself (there is no
// connection test). Main thread.

#include "ForeignSourceDefineView.h"

class QComboBox;
class QRadioButton;
class TOrviForeignDBSourceDefine;

class TForeignDBSourceDefineView : public TForeignSourceDefineView
{
    Q_OBJECT
public:
    explicit TForeignDBSourceDefineView(QWidget *AOwner = nullptr);
    ~TForeignDBSourceDefineView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-dbsourceregister+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("dBSourceDefineView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("是否保存外部数据源"); }
    TOrviForeignDBSourceDefine &Record() const;
    bool CheckForm() override;

    QLineEdit *edtHost;
    QLineEdit *edtPort;
    QLineEdit *edtDBName;
    QComboBox *cbbDBType;
    QRadioButton *rbAnonymous;
    QRadioButton *rbAccount;
    QLineEdit *edtUser;
    QLineEdit *edtPassword;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    // The privilege editor is there at once, for new records too.
    void UpdateFormView() override;
    void BeforeSave() override;
    void ShowRecord() override;

private:
    QWidget *BuildConfigPage();
    void ShowLoginChoice();
};
