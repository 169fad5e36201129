#pragma once
// The dialogs that scripts open with alert, confirm and prompt. The script
// library has no windows: the program installs dialogs at start-up (the
// message layers, captioned "JavaScript"), tests install answers. Until then
// a message goes to the log and every question is cancelled.

#include <QtCore/QString>

#include <optional>

class IOrviScriptDialogs
{
public:
    virtual ~IOrviScriptDialogs() = default;
    virtual void Alert(const QString &AMessage) = 0;
    // True for OK.
    virtual bool Confirm(const QString &AMessage) = 0;
    // The text entered, none when cancelled.
    virtual std::optional<QString> Prompt(const QString &AMessage, const QString &ADefault) = 0;
};

// ADialogs is borrowed and must outlive its use; none puts the default back.
void SetScriptDialogs(IOrviScriptDialogs *ADialogs);
IOrviScriptDialogs &ScriptDialogs();
