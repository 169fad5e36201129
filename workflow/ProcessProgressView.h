#pragma once
// "流程进程": how far one run of a process has come. The answer is a form
// whose template describes the progress: its detail table "明细" (one row
// per step) shows read-only in the step grid, and the master record's
// "m_process_graph" names the picture the server drew for this run, shown
// below the grid. A picture that cannot be fetched or read shows the
// failure mark instead; a right click on the mark loads the page again.
// Main thread only.

#include "OrviBizView.h"

#include <memory>

class QActionGroup;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QToolButton;
class TOrviRangeForm;
class TVornDataGrid;

class TProcessProgressView : public TOrviBizView
{
    Q_OBJECT
public:
    explicit TProcessProgressView(QWidget *AOwner = nullptr);
    ~TProcessProgressView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-processProgress+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("processProgressView"); }

    // How the picture sits in its box: the menu "显示设置".
    enum class TPictureMode : std::uint8_t { Stretch, Center, StretchCenter, Original };
    void SetPictureMode(TPictureMode AMode);

    QSplitter *splitter = nullptr;
    TVornDataGrid *gridProgress = nullptr;
    QToolButton *btnShowSetting = nullptr;
    QMenu *pm1 = nullptr;
    QScrollArea *sbxProgress = nullptr;
    QLabel *imgProgress = nullptr;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateControls();
    void CreatePictureMenu();
    void ShowProgressSteps();
    void ShowProgressPicture();
    void LoadPicture(const QString &AFileId);
    void ShowPictureFailed();
    void ApplyPictureMode();

    std::unique_ptr<TOrviRangeForm> FProgressForm;
    TPictureMode FPictureMode = TPictureMode::Center;
    QImage FPicture;
};
