#pragma once
// The business view of a page as the code outside it holds it:
// address builders, form actions, persisters, procedures and code blocks
// see this interface, never the view class. This declares the operations
// that the resource-rule addresses and the form actions call; the business
// view (model/forms/) completes it and implements it.
//
// The view is a window of its page and owns itself: holders borrow it.
// The view's data are formula values, the client's variants; they become
// texts through TOrviPropValueConvert::ToStr. Main thread.

#include <QtCore/QString>

#include <memory>

class QIODevice;
class TOrviPageService;
struct TGxFormulaValue;

class IOrviBizView
{
public:
    virtual ~IOrviBizView() = default;

    // The named view datum; a name the view does not know raises.
    virtual TGxFormulaValue GetData(const QString &AName) = 0;
    // False, leaving AData alone, when the view does not know the name.
    virtual bool FindData(const QString &AName, TGxFormulaValue &AData) = 0;
    // The stream of a kind of style data ("x-orvi-form-style"...), with the
    // content type and file name it is sent under; the caller owns it. A
    // kind the view cannot give raises.
    virtual std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType,
                                                      QString &AFileName) = 0;
    // The address template of a resource rule; an unknown rule raises
    // (TOrviResourceRule::GetRuleUrl).
    virtual QString GetResourceRule(const QString &ARuleName) = 0;
    virtual TOrviPageService *GetPageService() = 0;
    // The view's address, resolved.
    virtual QString GetFullUrl() = 0;
};
