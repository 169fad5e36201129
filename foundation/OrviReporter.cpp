#include "OrviReporter.h"

#include "FileLog.h"

#include <QtCore/QMetaObject>
#include <QtCore/QThread>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <atomic>
#include <mutex>

namespace {

QMessageBox::Icon IconOf(TOrviMsgKind AKind)
{
    switch (AKind) {
    case TOrviMsgKind::Warning: return QMessageBox::Warning;
    case TOrviMsgKind::Error: return QMessageBox::Critical;
    default: return QMessageBox::Information;
    }
}

TLogLevel LevelOf(TOrviMsgKind AKind)
{
    switch (AKind) {
    case TOrviMsgKind::Warning: return TLogLevel::Warn;
    case TOrviMsgKind::Error: return TLogLevel::Error;
    default: return TLogLevel::Info;
    }
}

bool HasWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// Runs AShow on the main thread, waiting for it when called from another.
template <class TShow>
void OnMainThread(TShow AShow)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (QThread::currentThread() == app->thread())
        AShow();
    else
        QMetaObject::invokeMethod(app, AShow, Qt::BlockingQueuedConnection);
}

class TBoxReporter : public IOrviReporter
{
public:
    void ShowMessage(TOrviMsgKind AKind, const QString &AText) override
    {
        if (!HasWidgets()) {
            WriteLog(AText, LevelOf(AKind));
            return;
        }
        OnMainThread([&] {
            QMessageBox box(IconOf(AKind), QApplication::applicationDisplayName(), AText, QMessageBox::Ok);
            box.exec();
        });
    }

    TOrviAnswer AskYesNo(const QString &AText) override
    {
        if (!HasWidgets()) {
            WriteLog(AText, TLogLevel::Info);
            return TOrviAnswer::No;
        }
        TOrviAnswer answer = TOrviAnswer::No;
        OnMainThread([&] {
            QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), AText,
                            QMessageBox::Yes | QMessageBox::No);
            answer = box.exec() == QMessageBox::Yes ? TOrviAnswer::Yes : TOrviAnswer::No;
        });
        return answer;
    }
};

std::atomic<IOrviReporter *> GInstalled{nullptr};

} // namespace

IOrviReporter &OrviReporter()
{
    static TBoxReporter boxes;
    IOrviReporter *installed = GInstalled.load();
    return installed ? *installed : boxes;
}

TOrviReporterScope::TOrviReporterScope(IOrviReporter &AReporter) : FPrevious(GInstalled.exchange(&AReporter)) {}

TOrviReporterScope::~TOrviReporterScope()
{
    GInstalled.store(FPrevious);
}

void TOrviRecordingReporter::ShowMessage(TOrviMsgKind AKind, const QString &AText)
{
    FMessages.push_back({AKind, AText});
}

TOrviAnswer TOrviRecordingReporter::AskYesNo(const QString &AText)
{
    FQuestions.push_back(AText);
    if (FAnswers.empty())
        return FDefaultAnswer;
    const TOrviAnswer answer = FAnswers.front();
    FAnswers.pop_front();
    return answer;
}
