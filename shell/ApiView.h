#pragma once
// The base of every window the client shows as a view or a dialog. A view
// lives on its own (a window), inside a page window, or inside the dialog
// frame that a modal view gets in a page process; the frame is reached
// through IOrviProxyDlg, and while a view is framed its outer sizes and
// caption are the frame's. A dialog view keeps a client area of at least
// 50 by 50.

#include "OrviAlignInfo.h"
#include "OrviDlgLayoutConfig.h"
#include "OrviException.h"

#include <QtWidgets/QDialog>

class TApiView;
class TOrviPageService;
struct TOrviPageEvents;

using TOrviStdDlgLayoutConfig = TOrviDlgLayoutConfig<TOrviBorderOption>;

// The borderless frame with a title bar and a close button that holds one view.
class IOrviProxyDlg
{
public:
    virtual ~IOrviProxyDlg() = default;
    virtual void SetCaption(const QString &AValue) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int AValue) = 0;
    virtual void SetHeight(int AValue) = 0;
    virtual void SetClientWidth(int AValue) = 0;
    virtual void SetClientHeight(int AValue) = 0;
    virtual int TitleBarHeight() const = 0;
    // Takes the layout's size as its window size and its title and borders.
    virtual void SetLayout(const TOrviStdDlgLayoutConfig &ALayout) = 0;
    // Hands the view back, hidden and without parent.
    virtual void FinalizeView(TApiView &AView) = 0;
    virtual void Show() = 0;
};

class TApiView : public QDialog
{
    Q_OBJECT
public:
    explicit TApiView(QWidget *AOwner = nullptr);
    ~TApiView() override;

    // True when framed, inside ShowDlg, or set by SetIsDlg.
    virtual bool GetIsDlg() const;
    virtual void SetCaption(const QString &AValue);
    // A result other than 0 closes a view that is shown modally.
    virtual void SetModalResult(int AValue);
    virtual int GetModalResult() const { return FModalResult; }
    // Called by the frame that takes the view.
    virtual void UpdateProxyDlg(IOrviProxyDlg *AProxy);
    virtual void FinalizeDlg();
    // Shows the view modally the process's way; true when it closed with 1 (OK).
    virtual bool ShowDlg();
    virtual void CloseDlg(int AModalResult);

    void Show();
    int GetWidth() const;
    int GetHeight() const;
    void SetWidth(int AValue);
    void SetHeight(int AValue);
    void SetClientWidth(int AValue);
    void SetClientHeight(int AValue);
    int GetClientWidth() const { return width(); }
    int GetClientHeight() const { return height(); }
    // The frame's title bar, 20 without a frame.
    int GetTitleBarHeight() const;
    QString GetCaption() const { return windowTitle(); }
    void SetIsDlg(bool AValue) { FIsDlg = AValue; }

    // Title 29 high, borders 6 wide (the top one 1), both coloured 0xF7AD6D;
    // the size is the view's client area with title and borders around it.
    static TOrviStdDlgLayoutConfig CreateStdDlgLayoutConfig(const TApiView &AView);

    void *FData = nullptr;
    QString FTagStr;
    int FTagInt = 0;

    void done(int AResult) override;
    // The close box answers 2 (Cancel).
    void reject() override;

protected:
    // Before the view is first shown, its tool bars take the client's style.
    bool event(QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void LogLine(const QString &AText) const;
    QString LogName() const;

private:
    bool FIsDlg = false;
    bool FIsCalledShowDlg = false;
    int FModalResult = 0;
    IOrviProxyDlg *FProxyDlg = nullptr;
};

// The dialog size a view asks for: its width and height, and whether these
// are client sizes.
class IOrviDlgSize
{
public:
    virtual ~IOrviDlgSize() = default;
    virtual void GetDlgSize(int &AWidth, int &AHeight, bool &AIsClientRectSize) = 0;
    virtual void DlgSizeHook() = 0;
};

// A view inside a page: its page service, the page events, the server's
// answer and the close question.
class TOrviBaseView : public TApiView, public IOrviDlgSize
{
    Q_OBJECT
public:
    using TApiView::TApiView;

    virtual void CloseView(bool AIsQueryClose);
    void GetDlgSize(int &AWidth, int &AHeight, bool &AIsClientRectSize) override;
    void DlgSizeHook() override {}
    virtual void InitPageService(TOrviPageService *APageService) { FPageService = APageService; }
    // The page's event record, handed over once the view has loaded.
    virtual void InitPageEvents(TOrviPageEvents &APageEvents) { Q_UNUSED(APageEvents); }
    virtual void InitView(const QByteArray &AViewData, const QString &ABookmark);
    virtual bool CanClose() { return true; }
    virtual TOrviPageService *GetPageService() const { return FPageService; }
    virtual void AutoSize() {}
    virtual QString GetFormViewClassID() const { return QString(); }

protected:
    // Outside a dialog only the parts no visible child covers are filled.
    void paintEvent(QPaintEvent *AEvent) override;

private:
    TOrviPageService *FPageService = nullptr;
};

// A view that wants its page to go elsewhere.
class EOrviNavigateUrlException : public TOrviRaisable<EOrviNavigateUrlException, EOrviTopException>
{
public:
    explicit EOrviNavigateUrlException(const QString &ANavigateUrl, bool AIsFocusPageNavigate = false);
    std::unique_ptr<EOrviException> Clone() const override;

    QString NavigateUrl;
    bool IsFocusPageNavigate = false;
};

// A view that wants its page closed, with the page's modal result.
class EOrviClosePageException : public TOrviRaisable<EOrviClosePageException, EOrviTopException>
{
public:
    explicit EOrviClosePageException(int AModelResult);
    std::unique_ptr<EOrviException> Clone() const override;

    int FModelResult = 0;
};

class EOrviParamEmptyException : public TOrviRaisable<EOrviParamEmptyException, EOrviTopException>
{
public:
    EOrviParamEmptyException(const QString &AParamName, const QString &AExpression);
    std::unique_ptr<EOrviException> Clone() const override;

    QString FParamName;
    QString FExpression;
};

#define QUILL_ORVI_PLAIN_EXCEPTION(Name)                                                                            \
    class Name : public TOrviRaisable<Name, EOrviException>                                                         \
    {                                                                                                               \
    public:                                                                                                         \
        using TOrviRaisable::TOrviRaisable;                                                                         \
        std::unique_ptr<EOrviException> Clone() const override { return std::make_unique<Name>(*this); }            \
    };
QUILL_ORVI_PLAIN_EXCEPTION(EOrviBizViewPropFindException)
QUILL_ORVI_PLAIN_EXCEPTION(EOrviStyleFilelLoadException)
QUILL_ORVI_PLAIN_EXCEPTION(EOrviFormLoadException)
#undef QUILL_ORVI_PLAIN_EXCEPTION

[[noreturn]] void RaiseClosePage(int AModalResult);
