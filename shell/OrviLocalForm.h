#pragma once
// The base of the local pages shown inside a page window (the error page,
// the favourites, the about page...): a child form that fills the page and
// hides the page's side bars when it is made. Each subclass shows itself
// with a class-level Execute taking the page window.

#include <QtWidgets/QDialog>

class TOrviLocalForm : public QDialog
{
    Q_OBJECT
public:
    // AOwner: the page window, which the form fills.
    explicit TOrviLocalForm(QWidget *AOwner);

    // Keeps the form filling APage as the page is resized, and shows it.
    void FillPage(QWidget &APage);
};
