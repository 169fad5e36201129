#pragma once
// The failures of the Excel import: a worksheet cell that breaks the
// template's layout, and a worksheet that ends before the layout does.

#include "Exception.h"

#include <QtCore/QPoint>

class EOrviSheetPosException : public Exception
{
public:
    EOrviSheetPosException(const QString &AMessage, const QPoint &APos) : Exception(AMessage), FPos(APos) {}

    // The offending cell: column and row from 0.
    const QPoint &Pos() const { return FPos; }
    QString ClassName() const override { return QStringLiteral("EOrviSheetPosException"); }

private:
    QPoint FPos;
};

class EOrviSheetCompleteException : public Exception
{
public:
    EOrviSheetCompleteException() : Exception(QStringLiteral("数据不完整")) {}
    QString ClassName() const override { return QStringLiteral("EOrviSheetCompleteException"); }
};
