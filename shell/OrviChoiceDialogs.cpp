/*
 * Puts file and colour choices to the user through one process-wide set of three functions, which
 * a scope object can swap for a time. A file choice turns its filter text into Qt name filters,
 * runs a checked dialog and writes the result back into the caller's struct. Types are counted
 * from 1 in the struct and from 0 in the filter list, so a crossing adds or subtracts 1.
 */
#include "OrviChoiceDialogs.h"

#include "OrviModalForm.h"

#include <CommonDialogs.h>

#include <QtCore/QFileInfo>
#include <QtGui/QColor>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>

namespace OrviChoiceDialogsImpl {

// Qt reads a name filter's patterns from its closing parentheses, separated
// by blanks; the description keeps its text without them.
QStringList NameFilters(const QString &AFilter)
{
    const QStringList parts = AFilter.split(u'|');
    QStringList result;
    // Parts are taken in pairs, so a last description without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const qsizetype open = description.lastIndexOf(u'(');
        if (open > 0 && description.endsWith(u')'))
            description = description.left(open).trimmed();
        // "Text (*.txt)|*.txt;*.log" becomes "Text (*.txt *.log)". The two-argument arg() fills
        // both places in one pass, so a "%2" inside the description stays as text.
        result << QStringLiteral("%1 (%2)").arg(description, QString(parts[i + 1]).replace(u';', u' '));
    }
    return result;
}

// The name typed so far; the dialog answers its folder while nothing is typed.
QString TypedName(const QFileDialog &ADialog)
{
    const QFileInfo typed(ADialog.selectedFiles().value(0));
    return typed.isDir() ? QString() : typed.fileName();
}

// A confirmation asks the choice's can-close check first.
class TCheckedFileDialog : public QFileDialog
{
public:
    TCheckedFileDialog(TOrviFileChoice &AChoice, const QStringList &AFilters) : FChoice(AChoice), FFilters(AFilters) {}

    void accept() override
    {
        const QString chosen = selectedFiles().value(0);
        // An empty or folder selection skips the check and goes straight to Qt's accept. The check
        // gets a copy, so a refusal leaves the caller's choice as it was.
        if (FChoice.OnCanClose && !chosen.isEmpty() && !QFileInfo(chosen).isDir()) {
            TOrviFileChoice asked = FChoice;
            asked.FileName = chosen;
            asked.FileNames = selectedFiles();
            asked.FilterIndex = int(FFilters.indexOf(selectedNameFilter())) + 1;
            if (!FChoice.OnCanClose(asked))
                return;
        }
        QFileDialog::accept();
    }

private:
    TOrviFileChoice &FChoice;
    const QStringList &FFilters;
};

bool ChooseFile(TOrviFileChoice &AChoice, QFileDialog::AcceptMode AMode)
{
    const QStringList filters = NameFilters(AChoice.Filter);
    TCheckedFileDialog dialog(AChoice, filters);
    if (!AChoice.Title.isEmpty())
        dialog.setWindowTitle(AChoice.Title);
    dialog.setDefaultSuffix(AChoice.DefaultExt);
    dialog.setAcceptMode(AMode);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (AMode == QFileDialog::AcceptOpen)
        dialog.setFileMode(AChoice.Select == TOrviFileSelect::Many ? QFileDialog::ExistingFiles
                                                                   : QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    dialog.setDirectory(plat::FileDialogFolder(AChoice.FileName));
    if (AChoice.FilterIndex >= 1 && AChoice.FilterIndex <= filters.size())
        dialog.selectNameFilter(filters[AChoice.FilterIndex - 1]);
    if (!AChoice.FileName.isEmpty())
        dialog.selectFile(AChoice.FileName);
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString &AFilter) {
        // Written straight into the caller's struct, so a type change stays there even when the
        // dialog is cancelled.
        AChoice.FilterIndex = int(filters.indexOf(AFilter)) + 1;
        if (!AChoice.OnTypeChange)
            return;
        // The callback sees the bare typed name without its folder, and whatever it leaves in
        // FileName is then selected.
        AChoice.FileName = TypedName(dialog);
        AChoice.OnTypeChange(AChoice);
        dialog.selectFile(AChoice.FileName);
    });
    if (ShowModalForm(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    AChoice.FileName = dialog.selectedFiles().constFirst();
    AChoice.FileNames = dialog.selectedFiles();
    AChoice.FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return true;
}

bool ChooseColor(QColor &AColor)
{
    // AColor presets the dialog and is overwritten only after a confirmation.
    QColorDialog dialog(AColor);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (ShowModalForm(dialog) != QDialog::Accepted)
        return false;
    AColor = dialog.selectedColor();
    return true;
}

TOrviChoiceDialogs &Installed()
{
    // Starts with the Qt dialogs. A scope assigns over this same object, so a reference handed out
    // earlier sees the new functions.
    static TOrviChoiceDialogs choices{
        [](TOrviFileChoice &AChoice) { return ChooseFile(AChoice, QFileDialog::AcceptSave); },
        [](TOrviFileChoice &AChoice) { return ChooseFile(AChoice, QFileDialog::AcceptOpen); },
        ChooseColor,
    };
    return choices;
}

template <class T>
void KeepUnset(T &AChoice, const T &APrevious)
{
    // An empty std::function tests false; a scope that replaces one function thus keeps the other
    // two working.
    if (!AChoice)
        AChoice = APrevious;
}

} // namespace OrviChoiceDialogsImpl

const TOrviChoiceDialogs &OrviChoiceDialogs()
{
    return OrviChoiceDialogsImpl::Installed();
}

TOrviChoiceDialogsScope::TOrviChoiceDialogsScope(TOrviChoiceDialogs AChoices)
    : FPrevious(OrviChoiceDialogsImpl::Installed())
{
    using OrviChoiceDialogsImpl::KeepUnset;
    KeepUnset(AChoices.ChooseSaveFile, FPrevious.ChooseSaveFile);
    KeepUnset(AChoices.ChooseOpenFile, FPrevious.ChooseOpenFile);
    KeepUnset(AChoices.ChooseColor, FPrevious.ChooseColor);
    OrviChoiceDialogsImpl::Installed() = std::move(AChoices);
}

TOrviChoiceDialogsScope::~TOrviChoiceDialogsScope()
{
    // Puts back the set saved at construction, so nested scopes must end in the reverse order of
    // their creation.
    OrviChoiceDialogsImpl::Installed() = std::move(FPrevious);
}

QStringList FilterPatterns(const QString &AFilter)
{
    const QStringList parts = AFilter.split(u'|');
    QStringList result;
    // Odd positions hold the patterns: "Text|*.txt;*.log|All|*" gives "*.txt;*.log" and "*", with
    // joined patterns left together.
    for (qsizetype i = 1; i < parts.size(); i += 2)
        result << parts[i];
    return result;
}
