// The form view's side of the extra information: attachments.

#include "UserFormView.h"

#include "OrviUserFormController.h"

// Both methods pass attachment work to the form controller; without one AddAttachment still
// returns true, and the command "addForm" goes to AddFormToAttachment, other commands to the
// controller's AddAttachment.
bool TUserFormView::AddAttachment(const QString &ACommand, const QString &AFiler)
{
    if (!FFormController)
        return true;
    if (ACommand == u"addForm")
        FFormController->AddFormToAttachment(AFiler);
    else
        FFormController->AddAttachment(ACommand, AFiler);
    return true;
}

void TUserFormView::UpdateAttachmentToolBar()
{
    if (FFormController)
        FFormController->UpdateAttachmentToolBar();
}
