#pragma once
// Parts of the browser window that only its own sources use.

#include "OrviMsgReceiver.h"

#include <QtCore/QStringList>
#include <QtGui/QPalette>
#include <QtWidgets/QTabBar>

#include <functional>
#include <vector>

class QMenu;

// Writes a habit; a file that cannot be written is logged, not raised, as
// the writers run from the window's handlers.
void SaveHabit(const std::function<void()> &AWrite);

class TOrviBrowserForm;

namespace OrviBrowserFormImpl {

void SetBackColor(QWidget &AWidget, QPalette::ColorRole ARole, const QColor &AColor);
// A menu of the window with a window of its own of the translucent kind:
// an X server without a compositor shows an opaque popup that lies wholly
// over the browser window (which holds the page processes' windows) as a
// black box, where a translucent one shows what it draws.
QMenu *DrawnMenu(QMenu *AMenu);

} // namespace OrviBrowserFormImpl

// The tab strip: besides each tab's page record (the tab's data) it keeps
// each tab's spinner (0 none, 1 download, 2 upload) and image index.
class TOrviChromeTabs final : public QTabBar
{
public:
    using QTabBar::QTabBar;

    int Spinner(int ATab) const { return ATab < 0 || ATab >= int(FSpinners.size()) ? 0 : FSpinners[std::size_t(ATab)]; }
    void SetSpinner(int ATab, int AKind);
    int Image(int ATab) const { return ATab < 0 || ATab >= int(FImages.size()) ? -1 : FImages[std::size_t(ATab)]; }
    void SetImage(int ATab, int AImage);

protected:
    void tabInserted(int AIndex) override;
    void tabRemoved(int AIndex) override;

private:
    std::vector<int> FSpinners;
    std::vector<int> FImages;
};

// The window's messages: texts without a line break arrive as string
// messages, others as lists (one line completed by an empty second).
class TOrviBrowserReceiver final : public TOrviMsgReceiver
{
public:
    TOrviBrowserReceiver(plat::HWND AWindow, TOrviBrowserForm &AForm) : TOrviMsgReceiver(AWindow), FForm(AForm) {}

    void Dispatch(plat::TMessage &AMessage) override;

protected:
    void DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;
    void DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;

private:
    TOrviBrowserForm &FForm;
};
