#pragma once
// A list of path commands (move, line, cubic curve, close) with a compact
// text form: "M 10,20 L 30,40 C 1,2 3,4 5,6 Z ". Coordinates are absolute;
// numbers use "." as the decimal separator.

#include "OrviBrush.h"
#include "OrviGeom.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

enum TOrviPathPointKind : std::uint8_t { ovPathPointMoveTo, ovPathPointLineTo, ovPathPointCurveTo, ovPathPointClose };

// A move or line keeps its point in StartPoint; a curve its control points in
// StartPoint and ControlPoint and its end in EndPoint; a close entry has no
// point of its own (the polygon builder stores the last vertex in it).
struct TOrviPathPoint
{
    TOrviPathPointKind Kind = ovPathPointMoveTo;
    TOrviPoint StartPoint;
    TOrviPoint ControlPoint;
    TOrviPoint EndPoint;
};

class TOrviPathData
{
public:
    TOrviPathData() = default;
    TOrviPathData(const TOrviPathData &) = delete;
    TOrviPathData &operator=(const TOrviPathData &) = delete;
    // Fires OnDestroyHandle when a handle is set.
    ~TOrviPathData();

    // Copies the points, sets NeedUpdate and fires OnChanged.
    void Assign(const TOrviPathData &ASource);
    // The appenders set NeedUpdate and fire nothing.
    void MoveTo(TOrviPoint P);
    void LineTo(TOrviPoint P);
    void CurveTo(TOrviPoint AControlPoint1, TOrviPoint AControlPoint2, TOrviPoint AEndPoint);
    void ClosePath();
    // From (65535, 65535, -65535, -65535), widened by every point that is not
    // a close entry's; an empty path keeps the start (Left > Right).
    TOrviRect GetBounds() const;
    bool IsEmpty() const { return PathData.empty(); }
    QString Data() const;
    // Replaces the path with the one the text describes; unknown characters
    // and malformed numbers are skipped. Fires OnChanged, sets NeedUpdate.
    void SetData(const QString &AValue);

    void *Handle() const { return FHandle; }
    void SetHandle(void *AValue) { FHandle = AValue; }
    bool NeedUpdate() const { return FNeedUpdate; }
    void SetNeedUpdate(bool AValue) { FNeedUpdate = AValue; }

    std::vector<TOrviPathPoint> PathData;
    TOrviNotify OnChanged;
    TOrviNotify OnDestroyHandle;

private:
    void Append(TOrviPathPointKind AKind, TOrviPoint P);
    void ParseCommand(QChar ACommand, QString &AText);

    bool FNeedUpdate = false;
    void *FHandle = nullptr;
};
