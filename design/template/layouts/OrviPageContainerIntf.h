#pragma once
// The two sides of a form page: the container that scrolls the page and
// keeps its padding, colour and dialog size, and the content layout that it
// shows as its client. A client either fills the container's padded area or
// aligns itself within the area the container hands it.

#include "OrviAlignInfo.h"
#include "OrviDlgLayoutConfig.h"
#include "OrviLayoutAlignIntf.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

class IOrviPageClient;
class QWidget;

using TOrviFormDlgLayoutConfig = TOrviDlgLayoutConfig<TOrviBorderOption>;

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
