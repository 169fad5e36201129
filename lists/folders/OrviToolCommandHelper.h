#pragma once
// The buttons a folder page adds for the tool commands of its class
// template ({"commandList": [...]}), one per command in command order, and
// what clicking them does: a "newForm" command opens the new-form address
// of the template its file name names, with the values of its parameter
// bindings that the page answers as query parameters, as a page of its own
// (a folder, file name "folder", as a modal dialog); other commands do
// nothing here. The toolbar owns the buttons; the helper remembers which
// are its own. Main thread only.

#include "OrviResourceRule.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

namespace plat {
class JsonPtr;
}
class IOrviBizViewManager;
class QWidget;
class TOrviToolBar;
class TOrviToolBarBtn;
class TOrviToolCommand;
class TOrviToolCommandConfig;

class TOrviToolCommandHelper : public TOrviBizPageServiceWrapper
{
public:
    // The value of a binding's value name; false when the page does not know it.
    using TGetCommandParamValue = std::function<bool(const QString &AName, QString &AValue)>;
    using TCommandDone = std::function<void(const TOrviToolCommand &ACommand)>;

    // AOwner owns the dialogs the commands open.
    explicit TOrviToolCommandHelper(QWidget *AOwner);
    ~TOrviToolCommandHelper() override;

    // Both borrowed: the toolbar outlives the helper's buttons.
    void Init(TOrviToolBar &AToolBar, IOrviBizViewManager *ABizViewManager);
    // Replaces the helper's buttons by one per command of the configuration,
    // inserted from AInsertStartIndex on while that stands before the
    // toolbar's last button, else appended (also for -1).
    void UpdateToolBtn(const plat::JsonPtr &AToolCommandConfigJo, int AInsertStartIndex);
    // Frees the helper's buttons.
    void Clear();

    TGetCommandParamValue OnGetCommandParamValue;
    // After a command ran, also when its dialog failed.
    TCommandDone OnCommandDone;

private:
    void CommandClick(TOrviToolBarBtn &ASender);
    void NewForm(const TOrviToolCommand &ACommand);
    QString NewFormUrl(const TOrviToolCommand &ACommand) const;

    QPointer<QWidget> FOwner;
    TOrviToolBar *FToolBar = nullptr;
    std::unique_ptr<TOrviToolCommandConfig> FToolCommandConfig;
    // The buttons made for the commands, in command order.
    std::vector<TOrviToolBarBtn *> FDycRootBtnList;
    IOrviBizViewManager *FBizViewManager = nullptr;
};
