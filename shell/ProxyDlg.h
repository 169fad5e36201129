#pragma once
// The dialog frame of a page process: a modal view is not a window of its
// own there but a child of the page window, held in this borderless frame
// with a coloured title bar, a close button and painted borders by which it
// is resized; its inside is painted in the window colour beneath the hosted
// form, which as a child paints no background of its own. The frame hosts
// any widget; a TApiView takes part in it: it sizes and styles the frame,
// and its modal result goes through it. The page window's layer loop ends
// when GetModalResult is not 0.
//
// Geometry: the border widths are the frame's margins; inside them the title
// bar (29 high unless a layout says otherwise) and below it the hosted view.
// The client area is what lies inside the borders, the title included; its
// part below the title never gets smaller than 50 by 50.

#include "ApiView.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

class TProxyDlg : public QWidget, public IOrviProxyDlg
{
    Q_OBJECT
public:
    // Where a point of the frame falls, per axis: 0 the first border, 1 inside, 2 the last border.
    struct THitZone
    {
        int Horizontal = 1;
        int Vertical = 1;
        bool operator==(const THitZone &) const = default;
        // The window edges a press in the zone resizes; none inside.
        Qt::Edges Edges() const;
    };

    explicit TProxyDlg(QWidget *AOwner = nullptr);
    ~TProxyDlg() override;

    // Takes AForm as its only child below the title, with its caption.
    void InitView(QWidget &AForm);
    // Hands the hosted form back, hidden and without parent, keeping its modal result.
    void FinalizeView(QWidget &AForm);
    void FinalizeView(TApiView &AView) override { FinalizeView(static_cast<QWidget &>(AView)); }
    QWidget *View() const { return FView; }

    void SetModalResult(int AValue);
    // The kept result when not 0, else the hosted form's; raises without a form.
    int GetModalResult() const;
    // Closes the hosted form when its close query allows; otherwise, or when
    // anything fails, the modal result becomes 0.
    void CloseModal();

    void SetCaption(const QString &AValue) override;
    QString GetCaption() const { return windowTitle(); }
    int TitleBarHeight() const override;
    // The client height below the title.
    int GetClientHeight() const;
    void SetClientHeight(int AValue) override;
    void SetClientWidth(int AValue) override;
    int Width() const override { return width(); }
    int Height() const override { return height(); }
    void SetWidth(int AValue) override { resize(AValue, height()); }
    void SetHeight(int AValue) override { resize(width(), AValue); }
    void UpdateDlgSize(int AWidth, int AHeight, bool AIsClientSize);
    void SetLayout(const TOrviStdDlgLayoutConfig &ALayout) override;
    void UpdateDlgLayout(const TOrviStdDlgLayoutConfig &ALayout);
    void UpdateTitleConfig(const TOrviDlgTitle &ATitle);
    void UpdateBorderConfig(const TOrviBorderOption &ABorder);
    const TOrviBorderOption &BorderConfig() const { return FBorderConfig; }
    void Show() override;
    // Disables what the user acts on in the frame, the hosted form and the
    // close button, leaving the frame (and what it holds beside them)
    // enabled; Show enables them again.
    void DisableView();

    THitZone HitZone(const QPoint &APos) const;
    // The zone of a point of a rectangle of ASize framed by ABorder; a border
    // thinner than 2 pixels still grips 2.
    static THitZone HitZone(const QPoint &APos, const QSize &ASize, const TOrviBorderOption &ABorder);
    QPushButton *CloseButton() const { return FBtnClose; }

protected:
    // The hosted form's close query decides.
    void closeEvent(QCloseEvent *AEvent) override;
    void showEvent(QShowEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void ApplyBorders();
    // Sends the hosted form a close event: its close query and close handling.
    bool ViewAllowsClose();
    void DragTo(const QPoint &AGlobalPos);

    QWidget *FPnlTitle = nullptr;
    QLabel *FTitleText = nullptr;
    QPushButton *FBtnClose = nullptr;
    int FTitleHeight = 0;
    QVBoxLayout *FLayout = nullptr;
    TOrviBorderOption FBorderConfig;
    QPointer<QWidget> FView;
    // The control of the form that had the focus when it came into the frame.
    QPointer<QWidget> FViewFocus;
    int FResult = 0;
    // A press on a border resizes, on the title bar moves the frame.
    THitZone FDragZone;
    bool FDragging = false;
    QPoint FDragStart;
    QRect FDragGeometry;
};
