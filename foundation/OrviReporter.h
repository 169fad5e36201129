#pragma once
// Messages and yes/no questions that library code puts to the user. The
// program's reporter shows a modal box; tests install a recording reporter
// that keeps the messages and answers the questions as the test says, so
// that nothing waits for a click.

#include <QtCore/QString>

#include <deque>
#include <memory>
#include <vector>

enum class TOrviMsgKind { Information, Warning, Error };
enum class TOrviAnswer { No, Yes };

class IOrviReporter
{
public:
    virtual ~IOrviReporter() = default;
    virtual void ShowMessage(TOrviMsgKind AKind, const QString &AText) = 0;
    virtual TOrviAnswer AskYesNo(const QString &AText) = 0;
};

// The reporter in use: the installed one, else the modal boxes. Any thread
// may report; boxes are shown on the main thread while the caller waits.
// Without a widget application messages go to the log and questions are
// answered No.
IOrviReporter &OrviReporter();

// Installs a reporter for its own lifetime and restores the previous one.
class TOrviReporterScope
{
public:
    explicit TOrviReporterScope(IOrviReporter &AReporter);
    ~TOrviReporterScope();
    TOrviReporterScope(const TOrviReporterScope &) = delete;
    TOrviReporterScope &operator=(const TOrviReporterScope &) = delete;

private:
    IOrviReporter *FPrevious;
};

// Keeps every message and question; questions take the queued answers in
// order, then the default answer.
class TOrviRecordingReporter : public IOrviReporter
{
public:
    struct TMessage
    {
        TOrviMsgKind Kind;
        QString Text;
    };

    explicit TOrviRecordingReporter(TOrviAnswer ADefaultAnswer = TOrviAnswer::No) : FDefaultAnswer(ADefaultAnswer) {}

    void ShowMessage(TOrviMsgKind AKind, const QString &AText) override;
    TOrviAnswer AskYesNo(const QString &AText) override;

    void QueueAnswer(TOrviAnswer AAnswer) { FAnswers.push_back(AAnswer); }
    const std::vector<TMessage> &Messages() const { return FMessages; }
    const std::vector<QString> &Questions() const { return FQuestions; }

private:
    TOrviAnswer FDefaultAnswer;
    std::deque<TOrviAnswer> FAnswers;
    std::vector<TMessage> FMessages;
    std::vector<QString> FQuestions;
};
