#pragma once
// Shared test support: every test process runs with its own temporary
// XDG folders, a QApplication on the offscreen platform, and printers that
// show Qt strings in failure messages.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray &b, std::ostream *os) { *os << '"' << b.toHex(' ').toStdString() << '"'; }
QT_END_NAMESPACE

namespace quilltest {

// The temporary folder this test process owns; the XDG variables point inside it.
QString TempRoot();

// The folder of that name below TempRoot(), ending with "/", made when missing:
// the same name gives the same folder, with what earlier tests left in it.
QString MakeTempDir(const QString &name);
// MakeTempDir's folder emptied first, for a test or suite that must not find
// what an earlier run of it in this process left there.
QString MakeEmptyTempDir(const QString &name);

// Runs the event loop until pred() is true or the time-out passes; returns pred().
bool WaitFor(const std::function<bool()> &pred,
             std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs AAction and gives the exception of class E that it raised, or nothing
// (also when it raised another).
template <class E>
std::optional<E> Raised(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const E &error) {
        return error;
    } catch (...) {
    }
    return std::nullopt;
}

// The message of the exception of class E that AAction raised, or
// "(nothing raised)".
template <class E>
QString RaisedMessage(const std::function<void()> &AAction)
{
    const auto error = Raised<E>(AAction);
    return error ? error->Message() : QStringLiteral("(nothing raised)");
}

// The source tree, for fixtures under testing/fixtures/.
QString SourceDir();

// The parsing cases of the JSON conformance suite under
// testing/fixtures/json-test-suite/, in name order. A name starts with y_
// (must be read), n_ (must be refused) or i_ (either).
struct TJsonSuiteCase
{
    QString Name;
    QByteArray Text;
};
std::vector<TJsonSuiteCase> JsonSuiteCases();

// Runs ARestore before every test of the program, so that a process-wide
// setting that one test changed is back at its start value in the next, in
// any order. The test main already restores the platform's settings (format
// settings, pinned DPI); a library with its own declares one at namespace
// scope in one of its test files:
//   const quilltest::TRestoreBeforeEachTest restoreClock([] { ... });
class TRestoreBeforeEachTest
{
public:
    explicit TRestoreBeforeEachTest(std::function<void()> ARestore);
};

// The process's time zone for a scope. The C library reads TZ only when told
// (tzset), so it is told on the way in and out; an unset TZ is unset again.
class TTimeZone
{
public:
    explicit TTimeZone(const char *AZone);
    ~TTimeZone();
    TTimeZone(const TTimeZone &) = delete;
    TTimeZone &operator=(const TTimeZone &) = delete;

private:
    QByteArray FOld;
    bool FWasSet;
};

} // namespace quilltest
