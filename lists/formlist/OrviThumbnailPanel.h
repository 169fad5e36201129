#pragma once
// One panel of a list's thumbnail area: a title bar (at most 19 pixels
// high, no close button) with the field's caption over a grey borderless
// picture area that draws its picture scaled to fit, aspect kept. The
// panel holds its picture; while it shows the failure picture it says so.
// Main thread only.

#include <QtWidgets/QFrame>

#include <functional>
#include <memory>

class QLabel;
struct TOrviGraphic;

class TOrviThumbnailPanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int TitleHeight = 19;

    explicit TOrviThumbnailPanel(const QString &ACaption, QWidget *AParent = nullptr);
    ~TOrviThumbnailPanel() override;

    QString Caption() const;
    // None: no picture.
    const TOrviGraphic *Picture() const { return FPicture.get(); }
    bool IsFailure() const { return FIsFailure; }
    QWidget *ImageArea() const;
    // Each repaints.
    void ShowPicture(std::unique_ptr<TOrviGraphic> APicture);
    void ShowFailure(std::unique_ptr<TOrviGraphic> AFailurePicture);
    void ClearPicture();

    // A build marks the panels it keeps.
    bool Wanted = false;
    std::function<void(TOrviThumbnailPanel &APanel)> OnDoubleClick;

private:
    class TImageArea;

    QLabel *FTitle;
    TImageArea *FImageArea;
    std::unique_ptr<TOrviGraphic> FPicture;
    bool FIsFailure = false;
};
