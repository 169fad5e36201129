#pragma once
// The frame that turns a frameless top-level form (the page window of a
// float page) into a small floating dialog: a coloured title bar with a
// close button "X" at the top of the form, and painted borders around it.
// Qt gives a window no non-client area, so the borders are the form's
// contents margins (the border width left, right and bottom, 1 at the top),
// painted by the style; a left press on a border zone or a corner resizes
// the window through the window system, a press on the title bar moves it.
// Removing the style gives the form its margins back.

#include "OrviAlignInfo.h"
#include "OrviDlgLayoutConfig.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>

class QLabel;
class QPushButton;
class QWidget;

class TOrviDlgStyle : public QObject
{
    Q_OBJECT
public:
    TOrviDlgStyle();
    ~TOrviDlgStyle() override;

    void InitDlgForm(QWidget &AForm);
    void UpdateTitleCaption(const QString &ACaption);
    int GetTitleBarHeight() const;
    // The title bar and the close button.
    bool IsControlInStyle(const QObject *AControl) const;
    // The close button's height becomes the title height, at most 20.
    void UpdateTitleConfig(const TOrviDlgTitle &ATitleConfig);
    // Title, borders and the form's size.
    void UpdateDlgLayout(const TOrviDlgLayoutConfig<TOrviBorderOption> &AConfig);
    void UpdateBorderConfig(const TOrviBorderOption &ABorderConfig);
    const TOrviBorderOption &BorderConfig() const { return FBorderConfig; }
    QWidget *TitlePanel() const;
    QPushButton *CloseButton() const;
    int BorderWidth() const { return FDefBorderWidth; }

    std::function<void()> FOnCloseBtnClick;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void PlaceTitle();
    void PaintBorders();
    bool StartSystemDrag(const QPoint &APos);

    int FDefTitleHeight = 29;
    int FDefBorderWidth = 6;
    QPointer<QLabel> FTitlePnl;
    QPointer<QPushButton> FCloseBtn;
    QPointer<QWidget> FForm;
    QMargins FSavedMargins;
    TOrviBorderOption FBorderConfig;
};
