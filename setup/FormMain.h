#pragma once
// The installer's only window: either the offer to uninstall the installed
// product, or an install that starts by itself and shows its progress. It
// is the engine's notify window and closes itself once the run has ended
// (or after the first error box), with OK for success and Cancel otherwise.

#include "Window.h"

#include <QtWidgets/QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TCustomInstall;

class TFormMain : public QDialog
{
    Q_OBJECT

public:
    // AInstall is the product whose one run the window starts.
    explicit TFormMain(TCustomInstall &AInstall, QWidget *AParent = nullptr);
    ~TFormMain() override;

    plat::HWND Handle() const { return FHandle; }
    const QString &Path() const { return FPath; }
    // Waits for the engine's thread, still answering its notices (with 0
    // once the window has closed), so that no roll-back is cut short.
    void WaitForEngine();

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void FormCreate();
    void FormShow();
    void CreateControls();
    void tmr1Timer();
    void btnUninstallClick();
    void btnCancelClick();
    void WndProc(plat::TMessage &AMessage);
    void TextNotice(plat::TMessage &AMessage);

    TCustomInstall &FInstall;
    QString FPath;
    bool FCancel = false;
    bool FClosed = false;
    bool FShown = false;
    plat::HWND FHandle = 0;
    QLabel *img1 = nullptr;
    QWidget *pnl1 = nullptr;
    QProgressBar *pb1 = nullptr;
    QLabel *lbl1 = nullptr;
    QPushButton *btnCancel = nullptr;
    QWidget *pnl2 = nullptr;
    QPushButton *btnUninstall = nullptr;
    QTimer *tmr1 = nullptr;
};
