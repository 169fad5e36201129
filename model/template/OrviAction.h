#pragma once
// An action is an operation the client asks the server to perform on a
// form: a workflow step, or upkeep such as restarting a sequence. Actions
// travel inside the form's JSON under "actionList", one object each, and
// the server applies them; the client never changes the state itself.

#include "JsonNode.h"
#include "OrviForm.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TOrviAction
{
public:
    virtual ~TOrviAction() = default;
    // The word written under "name".
    virtual QString GetActionName() const = 0;
    // {"name": the action word}; kinds append their own keys after it. A
    // kind with nothing to ask may answer no object (null in a list).
    virtual plat::JsonPtr SaveToJson() const;
    // An array holding the one element SaveToJson writes.
    plat::JsonPtr SaveToJsonAsAry() const;
};

// Owns its actions; written as an array in list order.
class TOrviActionList
{
public:
    void Add(std::unique_ptr<TOrviAction> AAction) { FItems.push_back(std::move(AAction)); }
    int Count() const { return int(FItems.size()); }
    TOrviAction &Items(int AIndex) const { return *FItems[size_t(AIndex)]; }
    plat::JsonPtr SaveToJson() const;

private:
    std::vector<std::unique_ptr<TOrviAction>> FItems;
};

// One form with one action, posted as a save posts the form: the form's
// JSON with "actionList" holding exactly that action. Borrows both.
class TOrviActionForm : public TOrviForm
{
public:
    TOrviActionForm(TOrviForm &AForm, const TOrviAction &AAction) : FForm(AForm), FAction(AAction) {}

    plat::JsonPtr SaveToJson() const override;
    // Hands the answer to the form; the action is not read back.
    void ReadFromJson(const plat::JsonPtr &AFormJo) override;

private:
    TOrviForm &FForm;
    const TOrviAction &FAction;
};
