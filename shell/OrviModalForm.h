#pragma once
// How a process shows a form modally: the main process as an ordinary modal
// window, a page process as a layer of its page window, which the page
// application installs here at start.

#include <functional>

class QDialog;

using TOrviShowModalForm = std::function<int(QDialog &AForm)>;

// Shows AForm modally the process's way and gives its modal result.
// Main thread only.
int ShowModalForm(QDialog &AForm);
// Replaces the way (an empty function restores the modal window).
void SetShowModalForm(TOrviShowModalForm AShow);
// Runs ACall on the main thread, the calling thread waiting; an exception
// raised there is raised again in the caller.
void OrviRunOnMainThread(const std::function<void()> &ACall);
