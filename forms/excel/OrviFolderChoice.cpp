/*
 * Asks for a folder through a replaceable function: calls go to one installed chooser, at first
 * the Qt dialog, which a scope object can swap out for a while.
 */
#include "OrviFolderChoice.h"

#include "OrviModalForm.h"

#include <CommonDialogs.h>

#include <QtWidgets/QFileDialog>

namespace OrviFolderChoiceImpl {

bool ChooseFolderByDialog(QString &AFolder)
{
    QFileDialog dialog(nullptr, QString(), plat::FileDialogFolder(AFolder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    // On a cancel AFolder keeps the caller's preset.
    if (ShowModalForm(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    AFolder = dialog.selectedFiles().constFirst();
    return true;
}

TOrviFolderChooser &InstalledFolderChooser()
{
    // Created on first use and returned by reference, so that a scope can replace it in place.
    static TOrviFolderChooser chooser = ChooseFolderByDialog;
    return chooser;
}

} // namespace OrviFolderChoiceImpl

bool OrviChooseFolder(QString &AFolder)
{
    return OrviFolderChoiceImpl::InstalledFolderChooser()(AFolder);
}

TOrviFolderChoiceScope::TOrviFolderChoiceScope(TOrviFolderChooser AChooser)
    : FPrevious(std::exchange(OrviFolderChoiceImpl::InstalledFolderChooser(), std::move(AChooser)))
{
}

// Puts back what the constructor found, so nested scopes must end in reverse order of their
// creation.
TOrviFolderChoiceScope::~TOrviFolderChoiceScope()
{
    OrviFolderChoiceImpl::InstalledFolderChooser() = std::move(FPrevious);
}
