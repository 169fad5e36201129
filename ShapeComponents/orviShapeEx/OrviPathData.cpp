/*
 * Builds a list of path entries from calls or from text, and writes it back as text. SetData takes
 * command letters off the front of a working copy and ParseCommand takes each command's numbers
 * off the same string, so the two share one shrinking text. The methods that change the points
 * raise FNeedUpdate; OnChanged fires only from Assign and SetData, once the whole list is in
 * place.
 */
#include "OrviPathData.h"

#include "Exception.h"
#include "OrviText.h"

#include <algorithm>

namespace OrviPathDataImpl {

const QString CommandDelimiters = QStringLiteral(" \n\r");
// A digit or minus ends a command and stays in the text: "M10,20" gives the token "M" and leaves
// "10,20" for ReadNumber.
const QString CommandStops = QStringLiteral("0123456789-");
const QString NumberDelimiters = QStringLiteral(" ,\n\r");
// The letter e is not among them, so an exponent as in "1e3" stays inside its number.
const QString NumberStops = QStringLiteral("zmlchvsqtaZMLCHVSQTA");

// Raises EConvertError when the next token is no number.
float ReadNumber(QString &AText)
{
    // The token is cut from AText before it is converted, so a malformed number is used up even
    // when this raises.
    QString token;
    OrviNextToken(AText, NumberDelimiters, NumberStops, token);
    return OrviTextToFloat(token);
}

void ReadPoint(QString &AText, TOrviPoint &APoint)
{
    // X is stored before Y is read, so a failure on Y keeps it: "L 5 Z" gives a line to (5, 0),
    // then the close.
    APoint.X = ReadNumber(AText);
    APoint.Y = ReadNumber(AText);
}

bool StartsWithNumber(const QString &AText)
{
    return !AText.isEmpty() && (AText.front().isDigit() || AText.front() == u'-');
}

// How many numbers the commands the path keeps no entry for take.
int SkippedNumbers(QChar ACommand)
{
    switch (ACommand.unicode()) {
    case u'h':
    case u'v':
    case u't':
        return 1;
    case u'q':
        return 2;
    case u's':
        return 3;
    case u'a':
        return 7;
    default:
        return 0;
    }
}

void AppendPointText(QString &AText, TOrviPoint P)
{
    // The trailing blank separates the point from whatever follows; (2.25, 3) becomes "2.250,3 ".
    AText += OrviFloatToText(P.X) + u',' + OrviFloatToText(P.Y) + u' ';
}

} // namespace OrviPathDataImpl

TOrviPathData::~TOrviPathData()
{
    // The handle is not freed here. The callback runs first, while Handle() still returns it.
    if (FHandle && OnDestroyHandle)
        OnDestroyHandle();
    FHandle = nullptr;
}

void TOrviPathData::Assign(const TOrviPathData &ASource)
{
    // Only the points are copied; this object keeps its own handle and callbacks.
    PathData = ASource.PathData;
    FNeedUpdate = true;
    if (OnChanged)
        OnChanged();
}

void TOrviPathData::Append(TOrviPathPointKind AKind, TOrviPoint P)
{
    PathData.push_back({AKind, P, {}, {}});
    FNeedUpdate = true;
}

void TOrviPathData::MoveTo(TOrviPoint P)
{
    Append(ovPathPointMoveTo, P);
}

void TOrviPathData::LineTo(TOrviPoint P)
{
    Append(ovPathPointLineTo, P);
}

void TOrviPathData::CurveTo(TOrviPoint AControlPoint1, TOrviPoint AControlPoint2, TOrviPoint AEndPoint)
{
    // Append fills StartPoint alone, so a curve is pushed whole and must raise the flag itself.
    PathData.push_back({ovPathPointCurveTo, AControlPoint1, AControlPoint2, AEndPoint});
    FNeedUpdate = true;
}

void TOrviPathData::ClosePath()
{
    Append(ovPathPointClose, {});
}

TOrviRect TOrviPathData::GetBounds() const
{
    TOrviRect r{65535, 65535, -65535, -65535};
    const auto widen = [&r](TOrviPoint P) {
        r.Left = std::min(r.Left, P.X);
        r.Top = std::min(r.Top, P.Y);
        r.Right = std::max(r.Right, P.X);
        r.Bottom = std::max(r.Bottom, P.Y);
    };
    for (const TOrviPathPoint &entry : PathData) {
        if (entry.Kind == ovPathPointClose)
            continue;
        widen(entry.StartPoint);
        // Control points count as well, so the box can be larger than the drawn curve.
        if (entry.Kind == ovPathPointCurveTo) {
            widen(entry.ControlPoint);
            widen(entry.EndPoint);
        }
    }
    return r;
}

QString TOrviPathData::Data() const
{
    // Fractions are written with three decimals, so reading the text back with SetData can lose
    // precision.
    QString text;
    for (const TOrviPathPoint &entry : PathData) {
        switch (entry.Kind) {
        case ovPathPointMoveTo:
            text += QStringLiteral("M ");
            OrviPathDataImpl::AppendPointText(text, entry.StartPoint);
            break;
        case ovPathPointLineTo:
            text += QStringLiteral("L ");
            OrviPathDataImpl::AppendPointText(text, entry.StartPoint);
            break;
        case ovPathPointCurveTo:
            text += QStringLiteral("C ");
            OrviPathDataImpl::AppendPointText(text, entry.StartPoint);
            OrviPathDataImpl::AppendPointText(text, entry.ControlPoint);
            OrviPathDataImpl::AppendPointText(text, entry.EndPoint);
            break;
        case ovPathPointClose:
            text += QStringLiteral("Z ");
            break;
        }
    }
    return text;
}

void TOrviPathData::SetData(const QString &AValue)
{
    PathData.clear();
    QString text = AValue;
    text.remove(u'\r');
    text.remove(u'\n');
    while (!text.isEmpty()) {
        const qsizetype before = text.size();
        QString token;
        OrviNextToken(text, OrviPathDataImpl::CommandDelimiters, OrviPathDataImpl::CommandStops, token);
        // Letters without a blank between them arrive as one token: "ZM5,6" closes the path, then
        // moves to (5, 6).
        for (const QChar command : token.toLower())
            ParseCommand(command, text);
        // A number where a command is expected is a stop character, so nothing is taken from the
        // text. Without this exit the loop would never end; the rest of the text is dropped.
        if (text.size() == before)
            break;
    }
    FNeedUpdate = true;
    if (OnChanged)
        OnChanged();
}

// Appends the entries of one command character, reading its numbers from the
// front of AText. A malformed number ends the command; the entry already
// appended keeps 0 for what was not read.
void TOrviPathData::ParseCommand(QChar ACommand, QString &AText)
{
    using namespace OrviPathDataImpl;
    try {
        switch (ACommand.unicode()) {
        case u'z':
            Append(ovPathPointClose, {});
            return;
        case u'm':
        case u'l':
            // The entry goes in before its numbers are read. In "L M 3,4" the M stops the first
            // read, so a line to (0, 0) stays and the move to (3, 4) is still parsed.
            Append(ACommand == u'm' ? ovPathPointMoveTo : ovPathPointLineTo, {});
            ReadPoint(AText, PathData.back().StartPoint);
            // Further points after a move or a line are lines: "M 1,2 3,4 5,6" gives one move and
            // two lines.
            while (StartsWithNumber(AText)) {
                Append(ovPathPointLineTo, {});
                ReadPoint(AText, PathData.back().StartPoint);
            }
            return;
        case u'c':
            // One letter can carry several curves, each taking six numbers.
            do {
                PathData.push_back({ovPathPointCurveTo, {}, {}, {}});
                ReadPoint(AText, PathData.back().StartPoint);
                ReadPoint(AText, PathData.back().ControlPoint);
                ReadPoint(AText, PathData.back().EndPoint);
            } while (StartsWithNumber(AText));
            return;
        default:
            // An unknown character counts 0 numbers and is passed over without reading.
            for (int i = SkippedNumbers(ACommand); i > 0; --i)
                ReadNumber(AText);
        }
    } catch (const EConvertError &) {
    }
}
