#pragma once
// What a unit view with a title bar offers its property proxy: its name and
// caption, the sheet info that keeps its title settings, and the setters
// that apply and store them.

#include "Screen.h"

#include <QtCore/QString>

#include <cstdint>

class TOrviSheetInfo;
enum TOrviTitleHorzAlign : std::uint8_t;

class IOrviTitledUnitView
{
public:
    virtual ~IOrviTitledUnitView() = default;

    // The name client logic knows the view by.
    virtual QString GetInnerName() const = 0;
    virtual QString Caption() const = 0;
    virtual TOrviSheetInfo *UnitSheetInfo() const = 0;
    // The title bar's font as font object text.
    virtual QString TitleBarFontText() const = 0;
    virtual void ApplyTitleBarFont(const QString &AFontText) = 0;

    virtual void UpdateCaption(const QString &AValue) = 0;
    virtual void SetTitleBarVisible(bool AVisible) = 0;
    virtual void SetTitleHorzAlign(TOrviTitleHorzAlign AHorzAlign) = 0;
    virtual void SetTitleBarColor(plat::TColor AColor) = 0;
    virtual void SetTitleBarHeight(int AHeight) = 0;
};
