#pragma once
// The common dialogs: open a file, save a file, choose a colour, choose a
// font, set up a page. Every caller asks them through Dialogs(), the
// process's one provider, so that tests answer them without a window.
//
// - Main thread only; each dialog is modal. A cancelled dialog answers
//   nothing (std::nullopt, false) and changes nothing it was given.
// - File filters are written the system's way: descriptions and patterns
//   in pairs, all separated by "|", patterns by ";":
//   "Pictures(*.png;*.jpg)|*.png;*.jpg|All(*.*)|*.*". QtNameFilters turns
//   them into Qt name filters; the dialog shows each description and the
//   title exactly as given. A default extension is given without its dot
//   and is added to a typed name that has none.
// - Page setup edits a QPrinter in place (its page size, orientation and
//   margins, in millimetres) and answers whether the user confirmed.
// - The default provider shows Qt's own (non-native) dialogs. A
//   TDialogScript installs a scripted provider for its lifetime: a dialog
//   takes the first queued answer when that answer is for its kind;
//   otherwise it answers Cancel, takes nothing from the queue and is
//   recorded as unexpected. Every dialog asked is recorded.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QPageLayout>

#include <memory>
#include <optional>
#include <vector>

class QPrinter;

namespace plat {

enum class TDialogKind { OpenFile, SaveFile, ChooseColor, ChooseFont, PageSetup };

struct TFileRequest
{
    QString Filter;
    QString Title;
    QString DefaultExt;
    // The file or folder the dialog starts at; a bare name or nothing starts
    // in the user's documents folder.
    QString FileName;
};

// A font with its colour, as the system's font dialog chooses both.
struct TFontChoice
{
    QFont Font;
    QColor Color;
};

class IDialogs
{
public:
    virtual ~IDialogs() = default;

    virtual std::optional<QString> OpenFile(const TFileRequest &ARequest) = 0;
    virtual std::optional<QString> SaveFile(const TFileRequest &ARequest) = 0;
    virtual std::optional<QColor> ChooseColor(const QColor &AInitial) = 0;
    // Qt's font dialog has no colour: the default provider keeps the given one.
    virtual std::optional<TFontChoice> ChooseFont(const TFontChoice &AInitial) = 0;
    virtual bool PageSetup(QPrinter &APrinter) = 0;
};

// The installed provider: the innermost live TDialogScript, else Qt's dialogs.
IDialogs &Dialogs();

// One Qt name filter per description: "A(*.x;*.y)|*.x;*.y" gives
// "A(*.x;*.y) (*.x *.y)", which Qt shows as "A(*.x;*.y)" when told to hide
// filter details. A description without patterns matches every file; an
// empty filter gives no filters.
QStringList QtNameFilters(const QString &AFilter);

// The folder a file dialog opens in for a proposed file: the name's own
// folder when it names an absolute one that exists, else the user's
// documents folder, never the working folder.
QString FileDialogFolder(const QString &AFileName);

// Qt's own dialogs and buttons (file dialogs, "OK", "Cancel") speak Chinese as
// the rest of the program does; without Qt's translations installed they stay
// in English, and this answers false. Needs the application object.
bool InstallQtTexts();

// A dialog as a script saw it asked.
struct TDialogRequest
{
    TDialogKind Kind;
    QString Title;
    QString Filter;
    bool Expected;
    // The printer's layout when a page setup was asked.
    QPageLayout PageLayout = {};
    // The file and default extension a file dialog was offered.
    QString FileName = {};
    QString DefaultExt = {};
};

class TDialogScript final : public IDialogs
{
public:
    TDialogScript();
    // Puts back the provider that was installed before.
    ~TDialogScript() override;
    TDialogScript(const TDialogScript &) = delete;
    TDialogScript &operator=(const TDialogScript &) = delete;

    // AKind is OpenFile or SaveFile.
    void AnswerFile(TDialogKind AKind, const QString &AFileName);
    void AnswerColor(const QColor &AColor);
    void AnswerFont(const TFontChoice &AFont);
    // The printer takes the layout as if the user had set it up so.
    void AnswerPageLayout(const QPageLayout &ALayout);
    void AnswerCancel(TDialogKind AKind);

    const std::vector<TDialogRequest> &Requests() const { return FRequests; }
    int UnexpectedCount() const;
    int PendingCount() const;

    std::optional<QString> OpenFile(const TFileRequest &ARequest) override;
    std::optional<QString> SaveFile(const TFileRequest &ARequest) override;
    std::optional<QColor> ChooseColor(const QColor &AInitial) override;
    std::optional<TFontChoice> ChooseFont(const TFontChoice &AInitial) override;
    bool PageSetup(QPrinter &APrinter) override;

private:
    struct TQueue;

    std::unique_ptr<TQueue> FQueue;
    std::vector<TDialogRequest> FRequests;
    IDialogs *FPrevious;
};

} // namespace plat
