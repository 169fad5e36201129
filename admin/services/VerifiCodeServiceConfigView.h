#pragma once
// "验证码服务": through which message channel a verification code goes, with
// which subject, text and parameters, how long it stays valid and how often
// it may be sent (TOrviVerifiCodeServiceDefine).
//
// The channels are the drop list of the field "m_passServiceName" of the
// record's configuration template (its "m_type"): the template is loaded
// when the drop-down first opens, and again at the next opening after a
// failed load; a failure leaves the entries as they were, and a channel can
// always be typed. Choosing or typing a channel marks the view changed, as
// its other edits do. The parameter grid shows one binding per row, name,
// "=" and value expression; the expression is edited in the expression
// editor. Checks are information boxes captioned "提示". Main thread.

#include "OrviAccountServiceDefine.h"
#include "OrviGridController.h"
#include "OrviSystemServiceView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TExpressView;
class TOrviDataSrcExecutor;
class TOrviUserTemplate;
class TVornDataGrid;

class TVerifiCodeServiceConfigView : public TOrviSystemServiceView
{
    Q_OBJECT
public:
    // The grid's columns after the row numbers.
    enum TParamCol { pcName = 1, pcOperator, pcExpress, pcMustFill };

    explicit TVerifiCodeServiceConfigView(QWidget *AOwner = nullptr);
    ~TVerifiCodeServiceConfigView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-verificodeserviceconfig+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("verifiCodeServiceConfigView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("验证码服务做了修改，是否保存?"); }
    // Name, channel, time-out, resend count, then the parameter rows.
    bool CheckForm() override;

    TOrviVerifiCodeServiceDefine &VerifiCodeDefine() { return Define<TOrviVerifiCodeServiceDefine>(); }

    // What opening the channel drop-down does before it shows the entries.
    void LoadPassServiceList();
    // "添加": a new binding in a new last row.
    void AddParamRow();
    // The value expression of the row, in the expression editor.
    void EditParamExpression(int ARow);
    // The grid's cell change: the row's binding takes the name or the
    // expression.
    void ParamCellChanged(int ACol, int ARow);

    QLineEdit *edtName;
    QComboBox *cbbPassService;
    QLineEdit *edtSubject;
    QPlainTextEdit *mmoTemplate;
    QLineEdit *edtTimeout;
    QLineEdit *edtSendMaxCount;
    TVornDataGrid *gridParams;
    QPushButton *btnAddParam;
    QPushButton *btnDeleteParam;
    QPushButton *btnMoveUp;
    QPushButton *btnMoveDown;
    QCheckBox *chkEnabled;

protected:
    std::unique_ptr<TOrviServiceDefine> CreateServiceDefine() override;
    void UpdateFormView() override;
    void BeforeSave() override;

private:
    QWidget *CreateParamArea();
    bool LoadConfigTemplate();
    QString ConfigTemplateJson(const QString &ATemplateName);
    bool CheckParamRows();
    bool IsEmptyParamRow(int ARow) const;
    void DeleteEmptyParamRows();
    void FillParamRow(int ARow, TOrviParamBind *ABind);

    std::unique_ptr<TOrviDataSrcExecutor> FDataSrcExecutor;
    std::unique_ptr<TOrviUserTemplate> FConfigTemplate;
    std::unique_ptr<TOrviGridRowController<TOrviParamBind>> FParamController;
    // Made on first use; a child of the view.
    TExpressView *FExpressView = nullptr;
};
