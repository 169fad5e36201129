#pragma once
// The table picker of the join-on views: it drops down under a control or a
// grid cell and answers the table the user took.

#include <QtCore/QString>

#include <functional>
#include <variant>

class IOrviBizClass;
class IOrviBizTemplate;
class QObject;
class QWidget;
class TGxCell;

// What a picker drops down under; empty (nullptr) makes Select answer false.
using TOrviPopupObject = std::variant<std::nullptr_t, QWidget *, const TGxCell *>;

// Asked before a picked table is taken; clearing aAllowSelect refuses it (the
// handler shows its own message) and keeps the picker open.
using TOnAcceptSelectEvent = std::function<void(QObject *Sender, IOrviBizTemplate *ASelectedBizTemplate,
                                                IOrviBizClass *ASelectBizClass, bool &aAllowSelect)>;

class IOrviBizClassSelector
{
public:
    virtual ~IOrviBizClassSelector() = default;
    // True when a table was picked; otherwise all three results are empty.
    // ASelectProc stands in for the picker's own accept handler during the call.
    virtual bool Select(const TOrviPopupObject &APopupObject, IOrviBizTemplate *&ABizTemplate,
                        IOrviBizClass *&ABizClass, QString &APath, const TOnAcceptSelectEvent &ASelectProc) = 0;
};
