#pragma once
// The scrolling page ("布局容器") that a form layout puts its content layout
// into. The content lies on an inner page widget; the page is as large as the
// view, or, for a client that aligns itself, as large as the client plus the
// right and bottom padding and margins, so the scroll range follows the
// client. The padding is kept as the container's own; the spacer labels
// lblPaddingRight/Bottom and lblMarginRight/Bottom hold the right and bottom
// padding and margins at the page's far edges. The dialog configuration is
// the form layout's, not owned. Main thread only.

#include "OrviPageContainerIntf.h"

#include <QtCore/QEvent>
#include <QtCore/QMargins>
#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>

class QLabel;

// A wheel event that is not a plain vertical notch, handed to the client.
inline constexpr int OrviPageWheelMessage = 45123;

class TOrviPageWheelMessageEvent : public QEvent
{
public:
    static QEvent::Type EventType();
    TOrviPageWheelMessageEvent(QPoint AAngleDelta, Qt::KeyboardModifiers AModifiers);

    int Msg() const { return OrviPageWheelMessage; }
    QPoint AngleDelta;
    Qt::KeyboardModifiers Modifiers;
};

class TPageContainer : public QScrollArea, public IOrviPageContainer
{
public:
    static constexpr plat::TColor DefaultBgColor = 15518897;

    explicit TPageContainer(QWidget *AOwner = nullptr);
    ~TPageContainer() override;

    // Fills the parent, also when the parent is resized; shown, scrolling.
    void Init(QWidget *AParent);
    // The client is placed on the page; none drops it.
    void InitClient(IOrviPageClient *AClient) override;
    IOrviPageClient *Client() const { return FClientView; }
    QWidget *Page() const;
    void InitDlgConfig(TOrviFormDlgLayoutConfig *ADlgConfig) { FDlgConfig = ADlgConfig; }
    TOrviFormDlgLayoutConfig *GetDlgConfig() const override { return FDlgConfig; }
    void SetDlgWidth(int AValue) override;
    int DlgHeight() const;
    void SetDlgHeight(int AValue);

    void SetPaddingLeft(int AValue) override;
    void SetPaddingTop(int AValue) override;
    void SetPaddingRight(int AValue) override;
    void SetPaddingBottom(int AValue) override;
    int GetPaddingLeft() const override { return FPadding.left(); }
    int GetPaddingTop() const override { return FPadding.top(); }
    int GetPaddingRight() const override { return FPadding.right(); }
    int GetPaddingBottom() const override { return FPadding.bottom(); }
    QMargins Padding() const { return FPadding; }
    void SetPadding(const QMargins &AValue);
    void SetRightMargin(int AValue) override;
    void SetBottomMargin(int AValue) override;

    void SetBgColor(plat::TColor AValue) override;
    plat::TColor GetBgColor() const override { return FBgColor; }
    void SetScrollBarPostion(bool AIsVert, int APosition) override;
    int GetScrollBarPostion(bool AIsVert) const override;
    void IncClientHeight(int) override {}
    QWidget *GetContainer() override { return this; }

    void SaveAlignInfoToJson(const plat::JsonPtr &AJson) const override;
    void LoadAlignInfoFromJson(const plat::JsonPtr &AJson) override;

    // Drops the client and frees every content layout on the page.
    void Clear();
    // Drops the client.
    void Finalize();
    void UpdateAlign() override;
    // The area a self-aligning client may take: the view reduced by the
    // padding and the client's border width b (the top by 2·b).
    QRect CustomClientRect() const;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;

private:
    class TPage;

    void Realign();
    void PlaceSpacers(const QSize &APageSize);
    QSize CustomPageSize() const;
    void PaintClientFrame(QPainter &APainter) const;

    TPage *FPage = nullptr;
    IOrviPageClient *FClientView = nullptr;
    QPointer<QWidget> FClientWidget;
    TOrviFormDlgLayoutConfig *FDlgConfig = nullptr;
    QMargins FPadding;
    plat::TColor FBgColor = DefaultBgColor;
    QLabel *lblMarginRight = nullptr;
    QLabel *lblMarginBottom = nullptr;
    QLabel *lblPaddingRight = nullptr;
    QLabel *lblPaddingBottom = nullptr;
    bool FRealigning = false;
};
