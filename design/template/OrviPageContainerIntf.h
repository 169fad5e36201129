#pragma once
// The two sides of a form page: the container that scrolls the page and
// keeps its padding, colour and dialog size, and the content layout that it
// shows as its client. A client either fills the container's padded area or
// aligns itself within the area the container hands it.

#include "JsonNode.h"
#include "OrviAlignInfo.h"
#include "OrviDlgLayoutConfig.h"
#include "Screen.h"

#include <QtCore/QMargins>
#include <QtCore/QPoint>
#include <QtCore/QRect>

class IOrviPageClient;
class QWidget;

using TOrviFormDlgLayoutConfig = TOrviDlgLayoutConfig<TOrviBorderOption>;

// AMargins with one side, named by its setter, changed to AValue.
inline QMargins WithMarginSide(QMargins AMargins, void (QMargins::*ASetSide)(int), int AValue)
{
    (AMargins.*ASetSide)(AValue);
    return AMargins;
}

// The page's background and padding as the space layout JSON keeps them.
class IOrviLayoutAlign
{
public:
    virtual ~IOrviLayoutAlign() = default;
    virtual void SetBgColor(plat::TColor AValue) = 0;
    virtual plat::TColor GetBgColor() const = 0;
    virtual void SetPaddingLeft(int AValue) = 0;
    virtual void SetPaddingTop(int AValue) = 0;
    virtual void SetPaddingRight(int AValue) = 0;
    virtual void SetPaddingBottom(int AValue) = 0;
    virtual int GetPaddingLeft() const = 0;
    virtual int GetPaddingTop() const = 0;
    virtual int GetPaddingRight() const = 0;
    virtual int GetPaddingBottom() const = 0;
    // "bgColor" and "padding"; nothing without an object.
    virtual void SaveAlignInfoToJson(const plat::JsonPtr &AJson) const = 0;
    // Also "dlgWidth" and "dlgHeight" when present; nothing without an object.
    virtual void LoadAlignInfoFromJson(const plat::JsonPtr &AJson) = 0;
};

class IOrviPageContainer : public IOrviLayoutAlign
{
public:
    // The extra space kept right of and below a self-aligning client.
    virtual void SetRightMargin(int AValue) = 0;
    virtual void SetBottomMargin(int AValue) = 0;
    virtual void UpdateAlign() = 0;
    virtual void SetScrollBarPostion(bool AIsVert, int APosition) = 0;
    virtual int GetScrollBarPostion(bool AIsVert) const = 0;
    virtual void IncClientHeight(int AValue) = 0;
    virtual void InitClient(IOrviPageClient *AClient) = 0;
    virtual QWidget *GetContainer() = 0;
    virtual void SetDlgWidth(int AValue) = 0;
    virtual TOrviFormDlgLayoutConfig *GetDlgConfig() const = 0;
};

class IOrviPageClient
{
public:
    virtual ~IOrviPageClient() = default;
    virtual bool IsCustomAlign() const = 0;
    // APosOffset: the container's scroll position; AClientRect: where the
    // client may lie, in the container's unscrolled page coordinates.
    virtual void CustomAlign(const QPoint &APosOffset, const QRect &AClientRect) = 0;
    virtual void InitPageContianer(IOrviPageContainer *AContainer) = 0;
    virtual QWidget *ClientWidget() = 0;
    virtual int GetBorderWidth() const = 0;
};
