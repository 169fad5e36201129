#pragma once
// The file and colour choices the shell's views put to the user. The
// program's choices are Qt's own dialogs shown the process's way
// (ShowModalForm); tests install answers of their own for the lifetime of a
// TOrviChoiceDialogsScope. Main thread only.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QColor;

// How many files an open dialog takes.
enum class TOrviFileSelect { One, Many };

// One file choice, as the class library's file dialogs keep it.
struct TOrviFileChoice
{
    // "description|pattern|description|pattern...", patterns joined by ";".
    QString Filter;
    // The chosen type, counted from 1.
    int FilterIndex = 1;
    QString FileName;
    // With Many, an open dialog takes several files: FileNames then holds
    // every chosen file in the dialog's order, FileName the first.
    TOrviFileSelect Select = TOrviFileSelect::One;
    QStringList FileNames;
    // FileNames, or FileName alone when the answer gave no list.
    QStringList ChosenFiles() const { return FileNames.isEmpty() ? QStringList{FileName} : FileNames; }
    // Runs when another type is chosen while the dialog is open; it may
    // change FileName, which the dialog then shows.
    std::function<void(TOrviFileChoice &AChoice)> OnTypeChange;
    // The dialog's title; empty for the dialog's own.
    QString Title;
    // Added, without its dot, to a typed name that has none.
    QString DefaultExt;
    // Asked with the chosen type and file (and files) when the user
    // confirms; false keeps the dialog open.
    std::function<bool(const TOrviFileChoice &AChoice)> OnCanClose;
};

struct TOrviChoiceDialogs
{
    // True when the user confirmed; the choice then holds the chosen type and file.
    std::function<bool(TOrviFileChoice &AChoice)> ChooseSaveFile;
    std::function<bool(TOrviFileChoice &AChoice)> ChooseOpenFile;
    // True when the user confirmed; AColor is the preset and then the choice.
    std::function<bool(QColor &AColor)> ChooseColor;
};

// The choices in use.
const TOrviChoiceDialogs &OrviChoiceDialogs();

// Installs the choices it is given for its lifetime; those it leaves empty
// stay as they were.
class TOrviChoiceDialogsScope
{
public:
    explicit TOrviChoiceDialogsScope(TOrviChoiceDialogs AChoices);
    ~TOrviChoiceDialogsScope();
    TOrviChoiceDialogsScope(const TOrviChoiceDialogsScope &) = delete;
    TOrviChoiceDialogsScope &operator=(const TOrviChoiceDialogsScope &) = delete;

private:
    TOrviChoiceDialogs FPrevious;
};

// The patterns of a filter (its second, fourth... parts), in order.
QStringList FilterPatterns(const QString &AFilter);
