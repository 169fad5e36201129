#pragma once
// The background and padding of a page or a docked panel, as the space
// layout JSON keeps them.

#include "JsonNode.h"
#include "Screen.h"

#include <QtCore/QMargins>

// AMargins with one side, named by its setter, changed to AValue.
inline QMargins WithMarginSide(QMargins AMargins, void (QMargins::*ASetSide)(int), int AValue)
{
    (AMargins.*ASetSide)(AValue);
    return AMargins;
}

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
