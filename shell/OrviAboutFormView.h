#pragma once
// The about page "quillgrid://about": the built-in about document (the
// resource "AboutUI") in the page, without its close button.

#include "OrviShapeBaseView.h"

class TOrviAboutFormView : public TOrviShapeBaseView
{
    Q_OBJECT
public:
    using TOrviShapeBaseView::TOrviShapeBaseView;

    // Builds the page in the page window AOwner.
    static void Execute(QWidget &AOwner);

protected:
    QString DefaultDocument() const override;
    void AfterInitialize(OrviShapeControl::TOrviShapeControl &AShapeControl) override;
};

// Registers "quillgrid://about".
void RegisterAboutPage();
