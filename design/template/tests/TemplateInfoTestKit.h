#pragma once
// Test support of the template property editors: a modal driver that
// records every message box ("title|text") and answers it from a queue (No
// for a question, OK for a message when the queue is empty) and hands every
// other modal dialog to the test; and small helpers that act on controls as
// a user does.

#include "OrviDataSpecHelper.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviQueryFuncDataSrc.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <deque>
#include <functional>

namespace templateinfotest {

class TModalDriver
{
public:
    TModalDriver()
    {
        SetShowModalForm([this](QDialog &AForm) { return Show(AForm); });
    }
    ~TModalDriver() { SetShowModalForm({}); }
    TModalDriver(const TModalDriver &) = delete;
    TModalDriver &operator=(const TModalDriver &) = delete;

    bool WasShown(const QString &AText) const
    {
        for (const QString &message : Messages)
            if (message.contains(AText))
                return true;
        return false;
    }

    // Message boxes as "title|text", in order.
    QStringList Messages;
    // Answers of the next message boxes (mrYes, mrNo, mrCancel...).
    std::deque<int> Answers;
    // Every other dialog: its modal result (Cancel without a handler).
    std::function<int(QDialog &)> OnDialog;

private:
    int Show(QDialog &AForm)
    {
        auto *message = qobject_cast<TMessageForm *>(&AForm);
        if (!message)
            return OnDialog ? OnDialog(AForm) : mrCancel;
        Messages << AForm.windowTitle() + u'|' + message->Message()->text();
        if (!Answers.empty()) {
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        return message->DialogType() == mtConfirmation ? mrNo : mrOk;
    }
};

// The data-interface selection view: it picks what the test names and
// logs how it was asked ("filter:..." and "execute:<interface>").
class TPickingSpecView : public IOrviDataSpecSelectView
{
public:
    void InitSpecManagers(const TOrviBizPageService &, TOrviDataSpecDefineManager &,
                          TOrviDataSpecCatalogManager &) override
    {
    }
    void SetSelectEvent(TOrviFuncDataSrcEvent AEvent) override { Select = std::move(AEvent); }
    void SetModifyEvent(TOrviFuncDataSrcEvent AEvent) override { Modify = std::move(AEvent); }
    void UpdateOwnerTemplate(TOrviUserTemplate *) override {}
    void FilterSpecTypes(const QList<TOrviDataSpecType> &AKinds) override
    {
        QStringList kinds;
        for (TOrviDataSpecType kind : AKinds)
            kinds << GetDataSpecTypeCaption(kind);
        Log << QStringLiteral("filter:") + kinds.join(u',');
    }
    bool Execute(const TOrviQueryFuncDataSrc *ADataSrc) override
    {
        Log << QStringLiteral("execute:") + (ADataSrc ? ADataSrc->DataSpecName : QStringLiteral("none"));
        if (OnExecute)
            OnExecute(*this);
        return true;
    }

    TOrviFuncDataSrcEvent Select;
    TOrviFuncDataSrcEvent Modify;
    std::function<void(TPickingSpecView &)> OnExecute;
    QStringList Log;
};

// Installs a picking view for the helpers made while it lives.
class TPickingSpecViewScope
{
public:
    TPickingSpecViewScope()
    {
        TOrviDataSpecHelper::SetSelectViewMaker([this] {
            auto view = std::make_unique<TPickingSpecView>();
            View = view.get();
            return view;
        });
    }
    ~TPickingSpecViewScope() { TOrviDataSpecHelper::SetSelectViewMaker({}); }

    TPickingSpecView *View = nullptr;
};

inline auto FuncInfo(const QString &ATemplateId, const QString &AName, const QString &ACaption,
                     TOrviDataSpecType AKind)
{
    return spNew<TOrviTemplateFuncInfo>(ATemplateId, QString(), AName, QString(), ACaption, AKind);
}

// A data-interface source of that kind naming the interface.
inline std::unique_ptr<TOrviQueryFuncDataSrc> SpecSource(TOrviDataSpecType AKind, const QString &ATemplateId,
                                                         const QString &AName)
{
    std::unique_ptr<TOrviQueryFuncDataSrc> source = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(AKind, true);
    source->SetTemplateID(ATemplateId);
    source->DataSpecName = AName;
    return source;
}

// What a user types into an edit.
inline void TypeInto(QLineEdit &AEdit, const QString &AText)
{
    AEdit.setText(AText);
    Q_EMIT AEdit.textEdited(AText);
}

inline void Choose(QComboBox &ACombo, int AIndex)
{
    ACombo.setCurrentIndex(AIndex);
    Q_EMIT ACombo.activated(AIndex);
}

inline bool Shown(const QWidget &AWidget, const QWidget &ATop)
{
    return AWidget.isVisibleTo(&ATop);
}

} // namespace templateinfotest
