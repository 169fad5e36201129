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
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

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
    // Also the non-empty texts of memo boxes and "default <caption>" of the
    // default button, after the labels.
    bool WithDetails = false;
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
        if (WithDetails)
            AddDetails(AForm, texts);
        Shown << texts.join(u'|');
        if (Answers.empty())
            return mrOk;
        const int answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    static void AddDetails(const QDialog &AForm, QStringList &ATexts)
    {
        for (const QPlainTextEdit *memo : AForm.findChildren<QPlainTextEdit *>())
            if (!memo->toPlainText().isEmpty())
                ATexts << memo->toPlainText();
        for (const QPushButton *button : AForm.findChildren<QPushButton *>())
            if (button->isDefault())
                ATexts << QStringLiteral("default ") + button->text();
    }
};

} // namespace netviewstest
