#include "OrviModalForm.h"

#include <QtWidgets/QDialog>

namespace OrviModalForm {

TOrviShowModalForm &Installed()
{
    static TOrviShowModalForm show;
    return show;
}

} // namespace OrviModalForm

int ShowModalForm(QDialog &AForm)
{
    if (const TOrviShowModalForm &show = OrviModalForm::Installed())
        return show(AForm);
    return AForm.exec();
}

void SetShowModalForm(TOrviShowModalForm AShow)
{
    OrviModalForm::Installed() = std::move(AShow);
}
