/*
 * Checks when an answer counts as an attachment, which file name is proposed for it and what is
 * then written. DispositionFileName reads the headers, ProposedFileName falls back on the address
 * when they give no name, and Handle goes the whole way through the save dialog to the file.
 * TAnswer builds an answer in memory, TSaveDialog plays the user, and one test fetches its answers
 * over HTTP from a TPlatformServer instead.
 */
#include "OrviDisPositionHandler.h"

#include "Exception.h"
#include "OrviBizHttpRequest.h"
#include "OrviHttp.h"
#include "OrviNetResponse.h"
#include "PlatformServer.h"
#include "QuillTest.h"

#include <CommonDialogs.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

namespace {

// An answer as if it had just been received. Response keeps working on Stream, so Stream is
// declared first: it is built before Response and destroyed after it.
struct TAnswer
{
    explicit TAnswer(const QString &AUrl, const QString &AContentType, const QString &ADisposition,
                     const QByteArray &ABody)
        : Body(ABody), Response(&Stream)
    {
        Stream.open(QIODevice::ReadWrite);
        TOrviHeaderList headers;
        headers.SetValue("contentType", AContentType);
        // An empty disposition stands for an answer without that header, not for one with an empty
        // value.
        if (!ADisposition.isEmpty())
            headers.SetValue("Content-Disposition", ADisposition);
        Response.UpdateResponse(AUrl, ABody, headers);
    }

    QByteArray Body;
    QBuffer Stream;
    TOrviStreamResponse Response;
};

// Answers the next save dialog with ATarget (empty: cancel) and notes
// what it was offered.
class TSaveDialog
{
public:
    // Has to be made before the call that opens the dialog, since the answer is scripted in
    // advance.
    explicit TSaveDialog(const QString &ATarget)
    {
        if (ATarget.isEmpty())
            FScript.AnswerCancel(plat::TDialogKind::SaveFile);
        else
            FScript.AnswerFile(plat::TDialogKind::SaveFile, ATarget);
    }
    QString FileName() const { return Offered().FileName; }
    QString DefaultSuffix() const { return Offered().DefaultExt; }

private:
    plat::TDialogRequest Offered() const
    {
        // As long as no dialog was shown there is no request, and front() on an empty list would
        // be undefined. An empty request is answered instead.
        return FScript.Requests().empty() ? plat::TDialogRequest{} : FScript.Requests().front();
    }

    plat::TDialogScript FScript;
};

} // namespace

TEST(OrviDisPositionHandler, the_proposed_name_comes_from_the_disposition_the_query_or_the_path)
{
    struct TCase
    {
        QString Disposition;
        QString ContentType;
        QString Url;
        bool IsAttachment;
        QString Name;
    };
    // Percent codes in a name are decoded. An inline answer counts as an attachment when its type
    // is application/octet-stream, but not as application/pdf. The form filename*= is passed over
    // in favour of name=. Separators are removed after decoding: "..%2F..%2Fevil" becomes
    // "../../evil" and then "....evil", so the name holds no folder.
    const TCase cases[] = {
        {"attachment; filename=report.xlsx", "application/vnd.ms-excel", "http://h/f/x", true, "report.xlsx"},
        {"attachment;filename=\"%E6%8A%A5%E8%A1%A8.txt\"", "text/plain", "http://h/f/x", true, "报表.txt"},
        {"attachment", "text/plain", "http://h/f/data.bin?filename=q.txt", true, "q.txt"},
        {"inline; filename=a.pdf", "application/octet-stream", "http://h/x", true, "a.pdf"},
        {"inline; filename=a.pdf", "application/pdf", "http://h/x", false, ""},
        {"attachment; filename*=x&name=n.doc", "text/plain", "http://h/f/d", true, "n.doc"},
        {"attachment; filename=..%2F..%2Fevil", "text/plain", "http://h/f/d", true, "....evil"},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Disposition.toStdString());
        bool isAttachment = false;

        const QString given = TOrviDisPositionHandler::DispositionFileName(item.Disposition, item.ContentType,
                                                                            isAttachment);

        EXPECT_EQ(isAttachment, item.IsAttachment);
        // An answer that is shown and not saved needs no name, so none is compared.
        if (isAttachment) {
            EXPECT_EQ(TOrviDisPositionHandler::ProposedFileName(given, item.Url), item.Name);
        }
    }
}

TEST(OrviDisPositionHandler, cancel_writes_nothing_and_an_empty_body_fails_without_a_file)
{
    const QString folder = quilltest::MakeTempDir("attachment-empty");
    // No disposition at all: the type application/octet-stream is enough to make it an attachment.
    TAnswer cancelled("http://h/f/a.txt", "application/octet-stream", QString(), "x");
    {
        // The block ends the cancelling script before the next dialog is scripted.
        const TSaveDialog cancel{QString()};
        // True means the answer was dealt with as an attachment, not that a file was saved.
        EXPECT_TRUE(TOrviDisPositionHandler::Handle(cancelled.Response, cancelled.Stream));
    }

    TAnswer empty("http://h/f/a.txt", "application/octet-stream", QString(), QByteArray());
    // A target is scripted, so the missing file cannot be put down to a cancelled dialog.
    const TSaveDialog dialog(folder + "a.txt");
    const auto error = quilltest::Raised<Exception>([&] { TOrviDisPositionHandler::Handle(empty.Response, empty.Stream); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "服务器返回内容为空,保存失败!");
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST(OrviDisPositionHandler, attachments_of_the_server_propose_the_name_its_headers_or_address_give)
{
    const quilltest::TPlatformServer server;
    // The folder is emptied first, so a file found there at the end comes from this run.
    const QString target = quilltest::MakeEmptyTempDir("attachment-server") + "saved.xlsx";
    struct TCase
    {
        QString Path;
        QString Target;
        QString Name;
        QString Suffix;
    };
    // Decoded, the first query asks for the header "attachment; filename=report.xlsx" and the body
    // PK-bytes. Only this case saves; the others have no target and cancel.
    const TCase cases[] = {
        {"/_test/attachment/r?disposition=attachment%3B%20filename%3Dreport.xlsx&body=PK-bytes", target, "report.xlsx",
         "xlsx"},
        {"/_test/attachment/f/data.bin", QString(), "data.bin", "bin"},
        {"/_test/attachment/f/data.bin?filename=q.txt", QString(), "q.txt", "txt"},
    };

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Path.toStdString());
        TOrviBizHttpRequest request(0, TOrviHasVersion::Without);
        QBuffer content;
        // Open both ways, because the response writes the body into it and Handle reads it from
        // there.
        content.open(QIODevice::ReadWrite);
        TOrviStreamResponse response(&content);
        TOrviHttp::GetHttp().GetFile(server.Url(item.Path), request, &response);
        const TSaveDialog dialog(item.Target);

        EXPECT_TRUE(TOrviDisPositionHandler::Handle(response, content));

        // The request is noted before the user's reply matters, so the cancelled cases can be
        // checked too. The suffix comes without its dot.
        EXPECT_EQ(dialog.FileName(), item.Name);
        EXPECT_EQ(dialog.DefaultSuffix(), item.Suffix);
    }
    // The file lies under the name the user chose, saved.xlsx, and not under the proposed
    // report.xlsx.
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "PK-bytes");
}

TEST(OrviDisPositionHandler, a_plain_answer_is_no_attachment)
{
    TAnswer answer("http://h/p", "text/html", QString(), "<p>");

    // No dialog is scripted here, since a page without a disposition must be turned down before
    // one would open.
    EXPECT_FALSE(TOrviDisPositionHandler::Handle(answer.Response, answer.Stream));
}
