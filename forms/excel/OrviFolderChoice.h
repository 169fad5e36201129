#pragma once
// The folder choice of the form runtime: Qt's non-native folder dialog,
// shown modally the process's way, or what a test installs. Main thread.

#include <QtCore/QString>

#include <functional>

using TOrviFolderChooser = std::function<bool(QString &AFolder)>;

// True when the user confirmed; AFolder is the preset and then the choice.
bool OrviChooseFolder(QString &AFolder);

// Installs a chooser for its lifetime and restores the previous one.
class TOrviFolderChoiceScope
{
public:
    explicit TOrviFolderChoiceScope(TOrviFolderChooser AChooser);
    ~TOrviFolderChoiceScope();
    TOrviFolderChoiceScope(const TOrviFolderChoiceScope &) = delete;
    TOrviFolderChoiceScope &operator=(const TOrviFolderChoiceScope &) = delete;

private:
    TOrviFolderChooser FPrevious;
};
