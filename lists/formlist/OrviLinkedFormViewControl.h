#pragma once
// The lists of other templates linked to a form list's selected record: one
// tab per linked template that has join pairs, holding an embedded form
// list of that template filtered by the record's values ("?<linked field>=
// <value of the own field>&..."), loaded when its tab is first shown. The
// linked forms come from the list's "linkedFormList", read against a copy
// of the master table map. The tabs belong to the page's tab control; each
// holds its list. Main thread only.

#include <QtCore/QString>

#include <memory>

class IOrviBizView;
class QTabWidget;
class TFormListView;
class TOrviBizObject;
class TOrviFormJoinOnManager;
class TOrviLinkedFormConfig;
class TOrviTableMap;

namespace plat {
class JsonPtr;
}

class TOrviLinkedFormViewControl
{
public:
    TOrviLinkedFormViewControl();
    ~TOrviLinkedFormViewControl();
    TOrviLinkedFormViewControl(const TOrviLinkedFormViewControl &) = delete;
    TOrviLinkedFormViewControl &operator=(const TOrviLinkedFormViewControl &) = delete;

    // Borrowed.
    void InitParam(QTabWidget *APageView) { FPgcView = APageView; }
    // Keeps the view (borrowed) and its "formList" rule.
    void InitMasterBizView(IOrviBizView *ABizView);
    void InitForeginFormSet(const plat::JsonPtr &AForeginFormSetJo, const TOrviTableMap &AMasterTableMap);
    void RenderLinkedForms(TOrviBizObject &AFormRow);

    TOrviLinkedFormConfig &LinkedFormConfig();
    // The embedded list of a linked template; none without its tab.
    TFormListView *FindLinkedView(const QString &ATemplateName) const;
    // "?name=value&..." of the join pairs for the record, names and values
    // percent-encoded in UTF-8.
    static QString JoinQuery(const TOrviFormJoinOnManager &ALinkedForm, TOrviBizObject &AFormRow);

private:
    // The "formList" rule filled with the linked template's name.
    QString FormListUrl(const TOrviFormJoinOnManager &ALinkedForm) const;
    TFormListView &LinkedView(const TOrviFormJoinOnManager &ALinkedForm);

    QString FOpenFormListUrleUrl;
    IOrviBizView *FBizView = nullptr;
    std::unique_ptr<TOrviTableMap> FTableMap;
    QTabWidget *FPgcView = nullptr;
    std::unique_ptr<TOrviLinkedFormConfig> FLinkedFormConfig;
};
