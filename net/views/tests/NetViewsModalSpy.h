#pragma once
// Answers the modal forms a test shows: records each form's title and
// non-empty label texts ("title|label|..."), lets the test act on the form, and
// answers the form's own result (for message forms the next queued answer,
// OK when none is queued).

#include "ApiView.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

#include <deque>
#include <functional>

namespace netviewstest {

class TModalSpy
{
public:
    TModalSpy()
    {
        SetShowModalForm([this](QDialog &AForm) { return Show(AForm); });
    }
    ~TModalSpy() { SetShowModalForm({}); }
    TModalSpy(const TModalSpy &) = delete;
    TModalSpy &operator=(const TModalSpy &) = delete;

    // Runs on each view (TApiView) shown; the view's modal result answers.
    std::function<void(TApiView &AView)> OnView;
    QStringList Shown;
    std::deque<int> Answers;

private:
    int Show(QDialog &AForm)
    {
        auto *view = dynamic_cast<TApiView *>(&AForm);
        if (view && OnView) {
            OnView(*view);
            return view->GetModalResult();
        }
        QStringList texts{AForm.windowTitle()};
        for (const QLabel *label : AForm.findChildren<QLabel *>())
            if (!label->text().isEmpty())
                texts << label->text();
        Shown << texts.join(u'|');
        if (Answers.empty())
            return mrOk;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
};

} // namespace netviewstest
