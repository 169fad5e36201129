#pragma once
// The base of the data interface ("数据接口") designers: one definition,
// edited either as a page of its own (a stand-alone interface, posted to
// the page's address on save) or for a template that owns it (the
// designer edits a copy, and a save writes the copy back into the caller's
// definition without posting anything). Kinds create their definition and
// hand it over in their constructor. Main thread.

#include "OrviBaseFormDlg.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TOrviDataSpecDefine;
class TOrviTableMap;
class TOrviUserTemplate;

class TOrviDataSpecDesignBaseView : public TOrviBaseFormDlg
{
    Q_OBJECT
public:
    // The name under which a designer shows the template that owns its interface.
    static inline const QString OwnTemplateAlias = QStringLiteral("本模板");

    TOrviForm *GetForm() override;
    TOrviDataSpecDefine &DataSpecForm() const { return *FDataSpecForm; }

    // "t/<owner id>/<kind caption>"; without an owner id "self" for an owned
    // interface, "0" for a stand-alone one.
    QString TemplateName() override;

    // Borrowed; an interface is owned exactly when it has an owner template.
    virtual void SetOwnerTemplate(TOrviUserTemplate *ATemplate) { FOwnerTemplate = ATemplate; }
    bool IsOwnedByTemplate() const { return FOwnerTemplate; }
    TOrviUserTemplate *OwnerTemplate() const { return FOwnerTemplate; }
    bool IsNewSpec() const;
    bool SavedDataSpec() const { return FSavedDataSpec; }

    // Not empty, and for an owned interface no other interface of the
    // template with the same caption ignoring case; else the edit takes the
    // focus and the hint is shown.
    bool CheckCaption(QLineEdit *AEdit);
    // "公开" (0) and "私有" (1), enabled only for an owned interface.
    void InitAccessPrivilege(QComboBox *ACombo);
    // Marks the view changed unless its controls are being filled.
    void MarkChanged();
    void ReadAccessPrivilege(QComboBox *ACombo);
    // Only a stand-alone interface is test-run; the button runs the test.
    void InitTestButton(QPushButton *AButton);
    // "调试": a new or changed interface is saved first (the dialog stays
    // open); a failed save tests nothing.
    void TestDataSpec();

    // Edits AOwner's ADataSpecDefine in a TView shown modally; a save writes
    // the designer's copy back into ADataSpecDefine, posting nothing. True
    // when it was saved.
    template <class TView>
    static bool OwnerExecute(const TOrviBizPageService &ABizPageService, TOrviUserTemplate *AOwner,
                             TOrviDataSpecDefine &ADataSpecDefine)
    {
        TView view;
        return static_cast<TOrviDataSpecDesignBaseView &>(view).ExecuteOwned(ABizPageService, AOwner, ADataSpecDefine);
    }

    // "本模板" when ATemplate is the owner template.
    virtual bool GetTemplateAlias(const TOrviUserTemplate *ATemplate, QString &AAlias);
    // The owner template's table of a table path; none when stand-alone.
    TOrviTableMap *GetOwnerTableMap(const QString &ATablePath) const;
    // "本模板" for the owner's master table, else "本模板.<table caption>".
    QString GetOwnerTablePath(const TOrviTableMap *ATable) const;
    bool IsOwnerFormTemplate() const;

protected:
    explicit TOrviDataSpecDesignBaseView(TOrviDataSpecDefine &ADataSpecForm, QWidget *AOwner = nullptr);

    // The page is captioned as the view.
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    // The caption without spaces and the kind caption as class template
    // name; posted only when stand-alone.
    void SaveForm() override;
    // A stand-alone interface tells its managing view (name, caption).
    void NotifyManagerView() override;
    // The kind's test dialog for the saved interface; none for a kind
    // without one.
    virtual void ShowTestView();

private:
    bool ExecuteOwned(const TOrviBizPageService &ABizPageService, TOrviUserTemplate *AOwner,
                      TOrviDataSpecDefine &ADataSpecDefine);

    TOrviUserTemplate *FOwnerTemplate = nullptr;
    bool FSavedDataSpec = false;
    TOrviDataSpecDefine *FDataSpecForm;
};
