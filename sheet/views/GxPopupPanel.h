#pragma once
// A hidden panel whose child controls drop down in a borderless popup
// window just below a caller control (a colour box under a combo box), and
// go back into the panel when the popup closes. A close (focus lost to
// another window, the popup hidden by the system, or Close) is queued, so
// the popup is freed outside the handler that asked for it, and fires
// OnClose once. Main thread only.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };

class TGxPopupPanel;

// The popup window of one drop-down; it frees itself when closed.
class TPopup : public QWidget
{
public:
    // Shows itself at once, holding APanel's children, aligned as AAlign
    // says under ACaller.
    TPopup(TGxPopupPanel &APanel, QWidget &ACaller, TAlignment AAlign);

    QWidget *Caller() const { return FCaller; }
    void Close();
    std::function<void(TGxPopupPanel *ASender)> OnClose;

protected:
    void focusOutEvent(QFocusEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;

private:
    void ClosePopup();

    QPointer<TGxPopupPanel> FPanel;
    QPointer<QWidget> FCaller;
};

class TGxPopupPanel : public QWidget
{
public:
    explicit TGxPopupPanel(QWidget *AParent = nullptr);

    void Popup(QWidget &ACaller, TAlignment AAlign);
    // Asks the open popup, if any, to close.
    void Close();
    QWidget *Caller() const { return FCaller; }
    bool Active() const { return FPopup != nullptr; }
    // The popup window while one is open.
    TPopup *PopupWindow() const { return FPopup; }
    std::function<void(TGxPopupPanel *ASender)> OnClose;

private:
    friend class TPopup;

    QPointer<TPopup> FPopup;
    QPointer<QWidget> FCaller;
};
