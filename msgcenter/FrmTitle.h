#pragma once
// The main window's title buttons: minimise, maximise or restore (one slot,
// one of the two shown), close.

#include <QtWidgets/QWidget>

class QToolButton;
class TfrmMain;

class TFrmTitle final : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmTitle(QWidget *AParent = nullptr);

    void SetMainForm(TfrmMain *AForm) { FMainForm = AForm; }
    // Maximised: restore shown, maximise hidden; normal: the reverse.
    void SetMaxLook(bool AMaximized);

private:
    QToolButton *AddButton(const char *AName, const QString &AText, int ALeft);

    TfrmMain *FMainForm = nullptr;
    QToolButton *btnMax = nullptr;
    QToolButton *btnRestore = nullptr;
};
