#pragma once
// The small colour dialog: a swatch with the colour's text, buttons for no
// colour and for the system colour dialog, and three tabs (a palette, a list
// of named colours, an eyedropper). Every way of choosing a colour goes
// through SelectColor, which raises OnSelect. No colour is plat::clNone
// (0x1FFFFFFF). The screen is read for the eyedropper only where the
// platform allows it (X11); elsewhere a drop outside chooses nothing.
// Main thread only.

#include "ApiView.h"

#include <QtCore/QEvent>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;
class TOrviUpdateController;

class TColorSelectView : public TApiView
{
    Q_OBJECT
public:
    using TColor = std::uint32_t;
    using TNotifyEvent = std::function<void(TColorSelectView *ASender)>;

    explicit TColorSelectView(QWidget *AOwner = nullptr);
    ~TColorSelectView() override;

    TColor SelectedColor() const { return FSelectedColor; }
    void SetSelectedColor(TColor AValue) { FSelectedColor = AValue; }
    TColor SwatchColor() const;
    // Shows the colour in the swatch and its text ("Transparent Color" for
    // no colour, else "#rrggbb" of its RGB value); nothing while updating.
    void UpdateColorLabel(TColor AColor);
    void SelectColor(TColor AColor);

    TNotifyEvent OnSelect;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    class TSwatch;

    void CreateTopPanel();
    void CreateTabs();
    QWidget *CreatePalettePage();
    QWidget *CreateListPage();
    QWidget *CreatePickerPage();
    void LayoutActiveTab();
    void ColorTextChanged();
    void ColorTextEntered();
    bool ButtonEvent(QObject *AWatched, QEvent::Type AType);
    bool PaletteEvent(QEvent *AEvent);
    bool PickerEvent(QEvent *AEvent);
    TColor PaletteColorAt(const QPoint &APos) const;
    void StartPickerDrag();
    void PickerTick();
    void EndPickerDrag(bool ADropped, const QPoint &AGlobalPos);
    bool IsInsideClient(const QPoint &AGlobalPos) const;

    std::unique_ptr<TOrviUpdateController> FUpdateControllor;
    TColor FSelectedColor = 0;
    TColor FPrevLabelColor = 0;
    bool FPickerDragging = false;
    TSwatch *btnColor = nullptr;
    QLineEdit *edtColor = nullptr;
    QToolButton *btnColorNone = nullptr;
    QToolButton *btnColorDialog = nullptr;
    QTabWidget *SpTBXTabControl1 = nullptr;
    QLabel *imgPalette = nullptr;
    QListWidget *SpTBXColorListBox1 = nullptr;
    QPushButton *btnColorPicker = nullptr;
    QLabel *imgColorPicker = nullptr;
    QTimer *Timer1 = nullptr;
};

// The colour dialog run modally.
class TOrviColorDlg : public TColorSelectView
{
    Q_OBJECT
public:
    using TColorSelectView::TColorSelectView;

    // Starts at AColor; choosing a colour closes the dialog with OK. True
    // and AColor the choice when OK, else AColor stays.
    static bool Execute(TColor &AColor);
};
