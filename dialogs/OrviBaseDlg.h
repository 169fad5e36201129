#pragma once
// The base of the designers' modal dialogs: a changed flag with its event,
// the save question asked before a changed dialog closes, an update
// bracket, and bounds remembered per dialog under its habit key and
// clamped to the screen when restored.
//
// Bounds are those of the first show (the origin) and the dialog's bounds
// once the user moved or resized it; they are stored once, when the dialog
// is finalized or hidden after such a change. A dialog never shown, or with
// an empty habit key, stores nothing. Main thread only.

#include "ApiView.h"

#include <Rect.h>

#include <functional>
#include <memory>

class TOrviUpdateController;

class TOrviBaseDlg : public TApiView
{
    Q_OBJECT
public:
    using TChangedEvent = std::function<void(TOrviBaseDlg *ASender)>;

    explicit TOrviBaseDlg(QWidget *AOwner = nullptr);
    ~TOrviBaseDlg() override;

    // Fired when the dialog becomes changed.
    TChangedEvent OnChanged;

    virtual bool GetIsChanged() const { return FIsChanged; }
    // True fires OnChanged; false fires nothing.
    virtual void SetIsChanged(bool AValue);
    // The save question: Yes saves (closing with OK when Save succeeds), No
    // closes unsaved, Cancel stays.
    virtual void DoCloseQuery(TOrviBaseDlg *ASender, bool &ACanClose);
    // Fits a width and height to the screen, and with one monitor brings a
    // position that is off the screen back to 0.
    virtual void CheckDlgBounds(int &ALeft, int &ATop, int &AWidth, int &AHeight);
    virtual void LoadPosAndSize();
    virtual void SavePosAndSize();
    // Validates and writes the dialog's result; false keeps it open.
    virtual bool Save() { return true; }
    virtual QString GetCheckSaveHint() const;
    // The name bounds are remembered under; empty remembers nothing.
    virtual QString GetHabitKey() const { return QString(); }

    void FinalizeDlg() override;
    void SetModalResult(int AValue) override;
    // Every close of the dialog passes the close question first.
    void done(int AResult) override;

    void BeginUpdate();
    void EndUpdate();
    bool IsUpdating() const;
    void SetChanged() { SetIsChanged(true); }
    bool IsActiveForm() const;
    bool IsChanged() const { return GetIsChanged(); }

protected:
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void moveEvent(QMoveEvent *AEvent) override;
    TOrviUpdateController &UpdateCtrl();

private:
    plat::TRect CurrentBounds() const;
    void NoteBoundsChange();
    void StoreChangedBounds();

    std::unique_ptr<TOrviUpdateController> FUpdateCtrl;
    bool FShowed = false;
    plat::TRect FOriginSize;
    // The bounds the first show ended with; a move or resize away from them
    // is the user's.
    plat::TRect FShownBounds;
    bool FSizeChanged = false;
    bool FIsChanged = false;
    int FClosingResult = 0;
};
