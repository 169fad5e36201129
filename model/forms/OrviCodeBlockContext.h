#pragma once
// The context in which the client logic's code blocks run for a business
// view: the view, the event arguments and the context's own script engine.

#include "OrviBizObjectExceuteContext.h"

#include <memory>

class IOrviBizView;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviEventArgs;

class IOrviCodeBlockContext : public virtual IOrviBizObjectExceuteContext, public virtual IInterface
{
public:
    virtual IOrviBizView *GetBizForm() = 0;
    virtual TOrviEventArgs *GetEventArgs() = 0;
    // Those of the event arguments; none without them.
    virtual TOrviBizField *GetTriggerBizField() = 0;
    virtual TOrviBizObject *GetTriggerBizObject() = 0;
    virtual TOrviBizObjectSet *GetTriggerBizObjectSet() = 0;
};

// Whether the event arguments are reachable from expressions as "事件参数".
enum class TOrviEventArgsInEngine { No, Yes };

class TOrviCodeBlockContext : public TOrviFormBizObjectExceuteContext, public IOrviCodeBlockContext
{
public:
    // Keeps a copy of AEventArgs (none without them).
    TOrviCodeBlockContext(IOrviBizView *ABizForm, const TOrviEventArgs *AEventArgs,
                          TOrviEventArgsInEngine AIsAddEventArgsToExpressionEngine);
    // Takes AEventArgs over.
    TOrviCodeBlockContext(IOrviBizView *ABizForm, std::unique_ptr<TOrviEventArgs> AEventArgs,
                          TOrviEventArgsInEngine AIsAddEventArgsToExpressionEngine);
    ~TOrviCodeBlockContext() override;

    // The view's datum as text; "" for a null one.
    QString GetValue(const QString &AName) override;
    IOrviBizView *GetBizForm() override { return FBizForm; }
    TOrviEventArgs *GetEventArgs() override { return FEventArgs.get(); }
    TOrviBizField *GetTriggerBizField() override;
    TOrviBizObject *GetTriggerBizObject() override;
    TOrviBizObjectSet *GetTriggerBizObjectSet() override;

private:
    IOrviBizView *FBizForm;
    std::unique_ptr<TOrviEventArgs> FEventArgs;
};
