#pragma once
// The application page: a grid of the member's applications under a header
// whose free part right of the title drags the window.

#include <QtWidgets/QWidget>

class QLabel;
class TfrmMain;

class TfrmAppPage final : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAppPage(QWidget *AParent = nullptr);

    void SetMainForm(TfrmMain *AForm) { FMainForm = AForm; }
    QWidget *RightHead() const { return pnlRightHead; }
    QLabel *Theme() const { return lblTheme; }

private:
    TfrmMain *FMainForm = nullptr;
    QWidget *pnlRightHead = nullptr;
    QLabel *lblTheme = nullptr;
};
