#pragma once
// The strip at the bottom of a workbook control: four navigation buttons,
// the sheet tabs (trapezoids overlapping their neighbours by 9 pixels), a
// splitter and the active sheet's horizontal scroll bar. It keeps only its
// tab list (text = sheet name, object = the sheet, plus "*" for the
// new-sheet tab); texts, current tab and colours come from the control.
//
// Geometry, in strip client pixels (H the client height): the buttons are
// [0, NavgWidth) with NavgWidth = 4 H; tab i is its text width + 24 wide and
// starts at NavgWidth - TabOffset + sum of (W(j) - 9) for j < i; the tab
// area ends at R = ClientWidth - bar width - 5, the splitter is [R, R + 5].

#include "GxBaseCustomControl.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QMenu>

#include <cstdint>
#include <vector>

class QLineEdit;
class QPainter;
class QScrollBar;
class TVornGridSheet;
class TVornSheetControl;

enum TGxTabScrollHitTest : std::uint8_t { thtNone, thtLeft, thtStepLeft, thtStepRight, thtRight, thtTab, thtSpliter };

class TGxTabScrollControl : public TGxBaseCustomControl
{
public:
    struct TGxTab
    {
        QString Text;
        TVornGridSheet *Sheet = nullptr; // none for the new-sheet tab
    };

    // Neighbouring tabs overlap by this many pixels.
    static constexpr std::int32_t TabOverlap = 9;

    explicit TGxTabScrollControl(TVornSheetControl &ASheetControl);
    ~TGxTabScrollControl() override;

    // The tab list; every change repaints. Deleting at or before the
    // current tab moves the current tab down by one.
    std::int32_t TabCount() const { return std::int32_t(FTabs.size()); }
    const TGxTab &Tab(std::int32_t AIndex) const { return FTabs[std::size_t(AIndex)]; }
    void InsertTab(std::int32_t AIndex, const QString &AText, TVornGridSheet *ASheet);
    void DeleteTab(std::int32_t AIndex);
    void MoveTab(std::int32_t AFrom, std::int32_t ATo);
    void SetTabText(std::int32_t AIndex, const QString &AText);
    void AddNewSheetTab();

    std::int32_t TabIndex() const { return FTabIndex; }
    // Outside the list becomes 0 (-1 for an empty list); scrolls into view.
    void SetTabIndex(std::int32_t AValue);
    std::int32_t TabOffset() const { return FTabOffset; }
    std::int32_t NavgWidth() const { return FNavgWidth; }
    std::int32_t ClientWidthLaidOut() const { return FClientWidth; }
    std::int32_t SpliterWidth() const { return FSpliterWidth; }
    std::int32_t TabWidth(std::int32_t AIndex) const;
    std::int32_t TabLeft(std::int32_t AIndex) const;
    std::int32_t TotalTabWidth() const;
    // Right edge of the tab area (the splitter's left).
    std::int32_t TabAreaRight() const;
    void ScrollInVisible(std::int32_t ATabIndex);
    TGxTabScrollHitTest HitTest(std::int32_t AX, std::int32_t AY, std::int32_t &ATab) const;
    bool IsNewSheetTab(std::int32_t ATab) const;
    // The sheet of a tab: the n-th sheet whose tab is visible. With fewer,
    // tab 0 is sheet 0 and any other raises "Tab dont match sheet".
    std::int32_t SheetIndexOfTab(std::int32_t ATab) const;

    QScrollBar &ScrollBar() const { return *FScrollBar; }
    std::int32_t ScrollBarWidth() const;
    void SetScrollBarWidth(std::int32_t AValue);
    void Layout();

    void ShowTabNameEditor();
    void HideTabNameEditor(bool AAccept);
    QLineEdit &NameEdit() const { return *FNameEdit; }
    // Gone when the menu is freed.
    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *AValue) { FPopupMenu = AValue; }

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;

private:
    void MouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, bool ADouble, QPoint APos);
    void LeftDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, bool ADouble, QPoint APos);
    void TabDown(std::int32_t ATab, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, bool ADouble);
    bool IsSheetTab(std::int32_t ATab) const { return ATab >= 0 && ATab < TabCount() && !IsNewSheetTab(ATab); }
    void SetTabOffset(std::int32_t AValue);
    void PlaceNameEdit();
    QString TextOfTab(std::int32_t AIndex) const;
    void CloseNameEditAccepting();
    void ScrollActiveSheet(int AAction);
    void PaintTabs(QPainter &APainter);

    TVornSheetControl &FSheetControl;
    std::int32_t FNavgWidth = 0;
    std::vector<TGxTab> FTabs;
    std::int32_t FTabIndex = -1;
    QScrollBar *FScrollBar = nullptr; // a child widget
    std::int32_t FTabOffset = 0;
    TGxTabScrollHitTest FHitTest = thtNone;
    std::int32_t FSpliterWidth = 5;
    QPoint FSpliterDragPos;
    std::int32_t FSpliterDragOffset = 0;
    bool FSpliterDragging = false;
    std::int32_t FClientWidth = 0;
    QLineEdit *FNameEdit = nullptr; // a child widget
    bool FClosingEditor = false;
    QPointer<QMenu> FPopupMenu;
};
