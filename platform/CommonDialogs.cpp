/*
 * Shows the common dialogs as Qt widgets, or lets a script answer in their place. The shared state
 * is one pointer, GInstalled: a TDialogScript sets it when built and restores the former one when
 * destroyed, and Dialogs() follows it on each call. The two real file dialogs share RunFileDialog,
 * which takes its folder and filters from the public helpers. In a script, each dialog goes
 * through TQueue::Take, which logs the request and hands out the next answer if it fits.
 */
#include "CommonDialogs.h"

#include "Folders.h"

#include <QtCore/QFileInfo>
#include <QtCore/QLibraryInfo>
#include <QtCore/QTranslator>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>

#include <algorithm>
#include <deque>
#include <variant>

namespace plat {

namespace {

std::optional<QString> RunFileDialog(const TFileRequest &ARequest, QFileDialog::AcceptMode AMode)
{
    QFileDialog dialog(QApplication::activeWindow(), ARequest.Title, FileDialogFolder(ARequest.FileName));
    // A proposed file is preselected by its bare name, since the folder is already set:
    // "/tmp/a.csv" opens /tmp with "a.csv" filled in. A folder or an empty name selects nothing.
    if (const QFileInfo file(ARequest.FileName); !ARequest.FileName.isEmpty() && !file.isDir())
        dialog.selectFile(file.fileName());
    // Hiding the details drops the bracketed patterns that QtNameFilters appends, leaving the
    // caller's description.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(AMode);
    // Saving must accept a name that does not exist yet; opening must not.
    dialog.setFileMode(AMode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (const QStringList filters = QtNameFilters(ARequest.Filter); !filters.isEmpty())
        dialog.setNameFilters(filters);
    // Both "csv" and ".csv" are accepted.
    QString suffix = ARequest.DefaultExt;
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// Holds no state, so one instance serves every call. Each dialog is built for a single call, with
// the active window as its parent.
class TQtDialogs final : public IDialogs
{
public:
    std::optional<QString> OpenFile(const TFileRequest &ARequest) override
    {
        return RunFileDialog(ARequest, QFileDialog::AcceptOpen);
    }

    std::optional<QString> SaveFile(const TFileRequest &ARequest) override
    {
        return RunFileDialog(ARequest, QFileDialog::AcceptSave);
    }

    std::optional<QColor> ChooseColor(const QColor &AInitial) override
    {
        QColorDialog dialog(AInitial, QApplication::activeWindow());
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.selectedColor();
    }

    std::optional<TFontChoice> ChooseFont(const TFontChoice &AInitial) override
    {
        QFontDialog dialog(AInitial.Font, QApplication::activeWindow());
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return TFontChoice{dialog.selectedFont(), AInitial.Color};
    }

    bool PageSetup(QPrinter &APrinter) override
    {
        QPageSetupDialog dialog(&APrinter, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    }
};

// Not owned; null means Qt's dialogs.
IDialogs *GInstalled = nullptr;

QString JoinPatterns(const QString &APatterns)
{
    // Qt separates patterns by spaces. Blank pieces are removed after trimming because
    // SkipEmptyParts keeps a piece holding only spaces: "*.png; ;*.jpg" becomes "*.png *.jpg".
    QStringList patterns = APatterns.split(u';', Qt::SkipEmptyParts);
    for (QString &pattern : patterns)
        pattern = pattern.trimmed();
    patterns.removeAll(QString());
    return patterns.isEmpty() ? QStringLiteral("*") : patterns.join(u' ');
}

} // namespace

// Ask again for each dialog rather than keep the reference: it may name a script, which dies with
// its scope.
IDialogs &Dialogs()
{
    static TQtDialogs qtDialogs;
    return GInstalled ? *GInstalled : qtDialogs;
}

QString FileDialogFolder(const QString &AFileName)
{
    const QFileInfo file(ToFilePath(AFileName));
    if (file.isAbsolute()) {
        // An existing folder is used itself, a file gives its parent. If that parent is gone, the
        // documents folder below takes over.
        const QString folder = file.isDir() ? file.filePath() : file.path();
        if (QFileInfo(folder).isDir())
            return folder;
    }
    return FolderPath(TFolder::Documents);
}

bool InstallQtTexts()
{
    // On a failed load the unique_ptr deletes the translator. After release() the application
    // object, its parent, owns it, so it lives as long as the texts are needed.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(translator.release());
}

QStringList QtNameFilters(const QString &AFilter)
{
    QStringList result;
    if (AFilter.isEmpty())
        return result;
    const QStringList parts = AFilter.split(u'|');
    // With an odd number of parts value() gives an empty pattern list, which JoinPatterns turns
    // into "*". Both texts go into one arg() call, so a "%2" inside a description is not replaced.
    for (qsizetype i = 0; i < parts.size(); i += 2)
        result << QStringLiteral("%1 (%2)").arg(parts[i], JoinPatterns(parts.value(i + 1)));
    return result;
}

struct TDialogScript::TQueue
{
    // std::monostate is a cancel.
    using TValue = std::variant<std::monostate, QString, QColor, TFontChoice, QPageLayout>;
    // An answer and the one kind of dialog that may take it.
    struct TAnswer
    {
        TDialogKind Kind;
        TValue Value;
    };

    // The first answer when it is for AKind, recorded in ARequests either way.
    template <class T>
    std::optional<T> Take(std::vector<TDialogRequest> &ARequests, TDialogKind AKind, const TFileRequest &AFile = {})
    {
        // Only the front counts, so an answer for another kind holds back those behind it. With
        // SaveFile and OpenFile queued, asking for OpenFile cancels, leaves PendingCount() at 2
        // and raises UnexpectedCount() by 1.
        const bool expected = !Answers.empty() && Answers.front().Kind == AKind;
        ARequests.push_back({AKind, AFile.Title, AFile.Filter, expected, {}, AFile.FileName, AFile.DefaultExt});
        if (!expected)
            return std::nullopt;
        // Moved out first, because pop_front() destroys the element.
        const TValue value = std::move(Answers.front().Value);
        Answers.pop_front();
        // A scripted cancel holds no T and ends as nullopt, yet its request is recorded as
        // expected.
        if (const T *answer = std::get_if<T>(&value))
            return *answer;
        return std::nullopt;
    }

    std::deque<TAnswer> Answers;
};

// FPrevious takes the old provider before the body replaces it.
TDialogScript::TDialogScript() : FQueue(std::make_unique<TQueue>()), FPrevious(GInstalled)
{
    GInstalled = this;
}

TDialogScript::~TDialogScript()
{
    // Nested scripts must end in reverse order of creation, as local variables do; otherwise a
    // script could put back one that is already gone.
    GInstalled = FPrevious;
}

void TDialogScript::AnswerFile(TDialogKind AKind, const QString &AFileName)
{
    // The name is returned exactly as queued: it need not exist, and no default extension is
    // added.
    FQueue->Answers.push_back({AKind, AFileName});
}

void TDialogScript::AnswerColor(const QColor &AColor)
{
    FQueue->Answers.push_back({TDialogKind::ChooseColor, AColor});
}

void TDialogScript::AnswerFont(const TFontChoice &AFont)
{
    FQueue->Answers.push_back({TDialogKind::ChooseFont, AFont});
}

void TDialogScript::AnswerPageLayout(const QPageLayout &ALayout)
{
    FQueue->Answers.push_back({TDialogKind::PageSetup, ALayout});
}

void TDialogScript::AnswerCancel(TDialogKind AKind)
{
    FQueue->Answers.push_back({AKind, std::monostate()});
}

// Covers the script's whole life, since requests are never removed.
int TDialogScript::UnexpectedCount() const
{
    return int(std::count_if(FRequests.begin(), FRequests.end(),
                             [](const TDialogRequest &ARequest) { return !ARequest.Expected; }));
}

// Above 0 at the end of a run, it shows that a prepared dialog was never asked for, or was held up
// by one ahead of it.
int TDialogScript::PendingCount() const
{
    return int(FQueue->Answers.size());
}

std::optional<QString> TDialogScript::OpenFile(const TFileRequest &ARequest)
{
    return FQueue->Take<QString>(FRequests, TDialogKind::OpenFile, ARequest);
}

std::optional<QString> TDialogScript::SaveFile(const TFileRequest &ARequest)
{
    return FQueue->Take<QString>(FRequests, TDialogKind::SaveFile, ARequest);
}

std::optional<QColor> TDialogScript::ChooseColor(const QColor &)
{
    return FQueue->Take<QColor>(FRequests, TDialogKind::ChooseColor);
}

// The colour comes from the queued answer too, unlike with Qt's dialog; the initial choice is
// neither used nor recorded.
std::optional<TFontChoice> TDialogScript::ChooseFont(const TFontChoice &)
{
    return FQueue->Take<TFontChoice>(FRequests, TDialogKind::ChooseFont);
}

bool TDialogScript::PageSetup(QPrinter &APrinter)
{
    // Read before the answer is applied, so the record shows the layout the caller offered.
    const QPageLayout asked = APrinter.pageLayout();
    const std::optional<QPageLayout> layout = FQueue->Take<QPageLayout>(FRequests, TDialogKind::PageSetup);
    // Take() adds a request whatever the outcome, so back() is the one for this call.
    FRequests.back().PageLayout = asked;
    if (!layout)
        return false;
    // Reached only with an answer; a cancel leaves the printer as it was.
    APrinter.setPageLayout(*layout);
    return true;
}

} // namespace plat
