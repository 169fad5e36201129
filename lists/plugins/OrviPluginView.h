#pragma once
// View plug-ins on a form: the panel that gives a plug-in window its place,
// and the view proxy that opens a plug-in window for a content type and
// extension, shows it in the panel and hands it content to display.
//
// The panel has a window handle of its own, which the plug-in receives as
// its parent (WM_USER+2) and through which it reaches the panel's widget
// (OrviHostApi_v1.Widget). While it holds a plug-in window the panel paints
// no background, so that the plug-in's widgets do not flicker. Main thread.

#include "OrviHostClasses.h"

#include <QtWidgets/QWidget>

struct OrviStream;
class QIODevice;

class TOrviCustomPluginView : public QWidget, public TOrviComponent
{
public:
    explicit TOrviCustomPluginView(QWidget *AParent = nullptr);
    // The held window is hidden and leaves its parent (WM_USER+6 with 0,
    // then WM_USER+2 with 0).
    ~TOrviCustomPluginView() override;

    // The panel's own window, the parent of the plug-in window.
    plat::HWND Handle() const { return FHandle; }
    plat::HWND Plugin() const { return FPluginForm; }
    // The old window is hidden (WM_USER+6 with 0); a new one gets, in
    // order, the panel as parent (WM_USER+2), the client size (WM_USER+4)
    // and the show command 5 (WM_USER+6).
    void SetPlugin(plat::HWND AValue);

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void SendClientSize();

    plat::HWND FHandle = 0;
    plat::HWND FPluginForm = 0;
};

// The panel placed on forms.
class TOrviPluginView : public TOrviCustomPluginView
{
public:
    using TOrviCustomPluginView::TOrviCustomPluginView;
};

class TOrviViewPlugin : public TOrviPluginProxy
{
public:
    using TViewEvent = std::function<void(TOrviViewPlugin &ASender)>;

    TOrviViewPlugin() = default;
    ~TOrviViewPlugin() override;

    TOrviCustomPluginView *PluginView() const { return FView; }
    // The old panel lets go of the window; the new one shows the held window.
    void SetPluginView(TOrviCustomPluginView *AValue);

    TViewEvent OnOpenView;
    TViewEvent OnBeforeDisplay;
    TViewEvent OnAfterDisplay;
    TViewEvent OnPluginFree;

    // Releases the held window and asks the manager's libraries for a new
    // one; true when one was created and attached.
    bool OpenView(const QString &AMIMEType, const QString &AFileExt);
    // OpenView once the held window agreed to be closed (QueryClose);
    // otherwise false, and the held window stays.
    bool TryOpenView(const QString &AMIMEType, const QString &AFileExt);

    // Each raises OnBeforeDisplay and sends WM_USER+8 with the content
    // (wParam 0 a stream, 1 a text, 2 a file name); an answer of 0 means the
    // display is complete and raises OnAfterDisplay at once, any other
    // answer that the plug-in reports its end later (WM_USER+5). The result
    // is whether the answer was non-zero. Without a window nothing is sent
    // and the result is false.
    bool DisplayContent(QIODevice *AContent);
    bool DisplayContent(const OrviStream &AContent);
    bool DisplayContent(const QString &AContent);
    bool DisplayContentFromFile(const QString &AFileName);
    // WM_USER+9 with the command number and its data.
    void ViewCommand(int ACommand, const QString &AData);

    void AttachPlugin(plat::HWND APlugin) override;
    void DoPluginFree() override;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    template <class TSend>
    bool Display(TSend ASend);

    TOrviCustomPluginView *FView = nullptr;
};
