#pragma once
// A small formula host for the engine's tests: sheets "Sheet1" (0) and
// "2020" (1) of 1000 rows and 260 columns whose cells and areas are made on
// demand, and one-line helpers that compile, dump and render formulas.

#include "GxArea.h"
#include "GxGridCalcExpress.h"
#include "GxTokenQueue.h"
#include "GxValue.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <map>
#include <span>
#include <memory>
#include <tuple>
#include <vector>

namespace formulatest {

class TTestCell : public TGxValue
{
public:
    TTestCell(std::int32_t ASheet, std::int32_t ACol, std::int32_t ARow) : FSheet(ASheet), FCol(ACol), FRow(ARow) {}
    std::int32_t GetCol() const override { return FCol; }
    std::int32_t GetRow() const override { return FRow; }
    std::int32_t GetClientCol() const override { return FCol; }
    std::int32_t GetClientRow() const override { return FRow; }
    std::int32_t GetSheetIndex() const override { return FSheet; }
    std::int32_t GetGlobalSheetIndex() const override { return FSheet; }

private:
    std::int32_t FSheet, FCol, FRow;
};

class TTestArea : public TGxArea
{
public:
    TTestArea(std::int32_t ASheet, const TGxAreaRecord &ARect) : FSheet(ASheet), FRect(ARect) {}
    std::int32_t GetSheetIndex() const override { return FSheet; }
    std::int32_t GetGlobalSheetIndex() const override { return FSheet; }
    std::int32_t GetClientLeft() const override { return FRect.Left; }
    std::int32_t GetClientTop() const override { return FRect.Top; }
    std::int32_t GetClientRight() const override { return FRect.Right; }
    std::int32_t GetClientBottom() const override { return FRect.Bottom; }
    bool IncludeCoord(const QPoint &APoint) const override
    {
        return APoint.x() >= FRect.Left && APoint.x() <= FRect.Right && APoint.y() >= FRect.Top
            && APoint.y() <= FRect.Bottom;
    }
    bool IsFullCol() const override { return FRect.Top < 0; }
    bool IsFullRow() const override { return FRect.Left < 0; }

private:
    std::int32_t FSheet;
    TGxAreaRecord FRect;
};

class TTestHost
{
public:
    static constexpr std::int32_t ColCount = 260;
    static constexpr std::int32_t RowCount = 1000;

    TTestHost()
    {
        Engine.OnGetSheetIndex = [this](const QString &AName, std::int32_t &AIndex) {
            for (qsizetype i = 0; i < Sheets.size(); ++i) {
                if (Sheets[i].compare(AName, Qt::CaseInsensitive) == 0)
                    AIndex = std::int32_t(i);
            }
        };
        Engine.OnGetSheetName = [this](std::int32_t AIndex, QString &AName) { AName = Sheets.value(AIndex); };
        Engine.OnGetRefObject = [this](std::int32_t ASheet, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj) {
            AObj = Cell(ASheet, ACol, ARow);
        };
        Engine.OnGetAreaObject = [this](std::int32_t ASheet, const TGxAreaRecord &ARect, TGxArea *&AObj) {
            AObj = Area(ASheet, ARect);
        };
    }

    TTestCell *Cell(std::int32_t ASheet, std::int32_t ACol, std::int32_t ARow)
    {
        if (ASheet < 0 || ASheet >= Sheets.size() || ACol < 0 || ACol >= ColCount || ARow < 0 || ARow >= RowCount)
            return nullptr;
        auto &cell = FCells[{ASheet, ACol, ARow}];
        if (!cell)
            cell = std::make_unique<TTestCell>(ASheet, ACol, ARow);
        return cell.get();
    }

    TTestArea *Area(std::int32_t ASheet, const TGxAreaRecord &ARect)
    {
        if (ASheet < 0 || ASheet >= Sheets.size() || ARect.Left < -1 || ARect.Top < -1 || ARect.Right >= ColCount
            || ARect.Bottom >= RowCount)
            return nullptr;
        FAreas.push_back(std::make_unique<TTestArea>(ASheet, ARect));
        return FAreas.back().get();
    }

    TGxTokenQueue Compile(const QString &AText, std::int32_t ASheet = 0, bool ARaise = true)
    {
        TGxTokenQueue queue;
        Engine.Compile(AText, queue, ASheet, ARaise);
        return queue;
    }

    QString Render(const QString &AText) { return Engine.BuildFormula(Compile(AText)); }

    QStringList Sheets = {QStringLiteral("Sheet1"), QStringLiteral("2020")};
    TGxGridCalcExpress Engine;

private:
    std::map<std::tuple<int, int, int>, std::unique_ptr<TTestCell>> FCells;
    std::vector<std::unique_ptr<TTestArea>> FAreas;
};

// A formula text and what a test expects of it.
struct TFormulaCase
{
    const char16_t *Text;
    const char16_t *Expected;
};

// Each text compiles (raising errors) to the tokens that Dump shows.
void ExpectCompiles(TTestHost &AHost, std::span<const TFormulaCase> ACases);
// Each text compiles and renders back as expected.
void ExpectRenders(TTestHost &AHost, std::span<const TFormulaCase> ACases);

// A value as tests expect it: "3", "\"x1\"" (a text), "TRUE", "#VALUE!",
// "date:36161", "datetime:1.5", "null", "area:1,2:3,4", "object".
QString Show(const TGxFormulaValue &AValue);
// The shown value of a formula compiled (raising errors) in sheet 0 and run
// for the cell at column 1, row 4 (B5).
QString Eval(TTestHost &AHost, const QString &AText);
// Each text evaluates to the shown value expected.
void ExpectEvals(TTestHost &AHost, std::span<const TFormulaCase> ACases);

// One readable word per token: "A1" (a cell, "Sheet!A1" with its sheet),
// "A1:B2", "2", ",", "()", "SUM/2" (ttFuncVar), "ABS" (ttFunc), "u-", "*",
// "#5:FOO" (an error with its code and text), "null", "\"x\"", "var:0",
// "id:X", "method:0/1", "TRUE".
QString Dump(const TGxGridCalcExpress &AEngine, const TGxTokenQueue &AQueue);

} // namespace formulatest
