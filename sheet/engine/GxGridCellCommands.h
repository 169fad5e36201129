#pragma once
// The commands that change one cell: typing, copying, filling, entering a
// date-time, clearing, checking, and the two style commands. Each keeps
// what it needs to put the cell back.

#include "GxGridBaseCommand.h"
#include "GxStyleRecord.h"

#include <QtCore/QString>

#include <memory>

class TGxCellValueHolder;
class TGxGridStyle;
enum TGxGridPasteMode : std::uint8_t;

class TGxGridInputCellValueCommand : public TGxGridCellBaseCommand
{
public:
    // AValue is the typed text; the cell parses it as typed input.
    TGxGridInputCellValueCommand(TGxCell &ACell, const QString &AValue);
    TGxGridInputCellValueCommand(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow, const QString &AValue);
    ~TGxGridInputCellValueCommand() override;

    QString GetCommandName() const override { return QStringLiteral("InputCellValueCommand"); }

protected:
    QString GetDescription() const override;
    void Exec() override;
    void Undo() override;

private:
    std::unique_ptr<TGxCellValueHolder> FOldValue;
    QString FValue;
};

// Exchanges two holders: the new one on execution, the old one on undo.
class TGxGridCellValueCommand : public TGxGridCellBaseCommand
{
public:
    using TGxGridCellBaseCommand::TGxGridCellBaseCommand;
    ~TGxGridCellValueCommand() override;

protected:
    void Exec() override;
    void Undo() override;

    std::unique_ptr<TGxCellValueHolder> FOldValue;
    std::unique_ptr<TGxCellValueHolder> FNewValue;
};

class TGxGridCopyCellCommand : public TGxGridCellValueCommand
{
public:
    // ACell takes ANewValue's value and style as APasteMode says.
    TGxGridCopyCellCommand(TGxCell &ACell, TGxCell &ANewValue, TGxGridPasteMode APasteMode);

protected:
    QString GetDescription() const override;
};

class TGxGridFillCellCommand : public TGxGridCellValueCommand
{
public:
    // Without ANewStyle only the values are exchanged; the third form clears.
    TGxGridFillCellCommand(TGxCell &ACell, const QString &ANewValue, TGxGridPasteMode AMode,
                           const TGxGridStyle *ANewStyle);
    TGxGridFillCellCommand(TGxCell &ACell, long double ANewValue, TGxGridPasteMode AMode,
                           const TGxGridStyle *ANewStyle);
    TGxGridFillCellCommand(TGxCell &ACell, TGxGridPasteMode AMode, const TGxGridStyle *ANewStyle);

protected:
    QString GetDescription() const override;

private:
    void Hold(TGxCell &ACell, std::unique_ptr<TGxCellValueHolder> ANewValue, TGxGridPasteMode AMode,
              const TGxGridStyle *ANewStyle);
};

class TGxGridCellDateTimeCommand : public TGxGridCellValueCommand
{
public:
    TGxGridCellDateTimeCommand(TGxCell &ACell, double ADataTime);

protected:
    QString GetDescription() const override;
    void Exec() override;

private:
    double FDateTime;
};

class TGxGridClearCellCommand : public TGxGridCellBaseCommand
{
public:
    TGxGridClearCellCommand(TGxCell &ACell, bool AClearStyle);
    ~TGxGridClearCellCommand() override;

    QString GetCommandName() const override { return QStringLiteral("GridClearCellCommand"); }

protected:
    QString GetDescription() const override { return QStringLiteral("清除"); }
    void Exec() override;
    void Undo() override;

private:
    std::unique_ptr<TGxCellValueHolder> FOldValue;
    bool FClearStyle;
};

class TGxGridCheckCellCommand : public TGxGridCellBaseCommand
{
public:
    TGxGridCheckCellCommand(TGxCell &ACell, bool AChecked);

    QString GetCommandName() const override { return QStringLiteral("GridCheckCellCommand"); }

protected:
    QString GetDescription() const override;
    void Exec() override;
    void Undo() override;

private:
    bool FOldValue;
    bool FNewValue;
};

// Keeps the cell's style as it was before each run and assigns it back on undo.
class TGxGridCellStyleBaseCommand : public TGxGridCellBaseCommand
{
public:
    using TGxGridCellBaseCommand::TGxGridCellBaseCommand;
    ~TGxGridCellStyleBaseCommand() override;

protected:
    void Exec() override;
    void Undo() override;
    virtual void ApplyStyle(TGxGridStyle &AStyle) = 0;

private:
    std::unique_ptr<TGxGridStyle> FStyle;
};

class TGxGridSetCellBorderCommand : public TGxGridCellStyleBaseCommand
{
public:
    TGxGridSetCellBorderCommand(TGxCell &ACell, TGxGridBorderSides ASides, TGxGridBorderStyle AStyle, TColor AColor);

protected:
    void ApplyStyle(TGxGridStyle &AStyle) override;

private:
    TGxGridBorderSides FBorderSides;
    TGxGridBorderStyle FBorderStyle;
    TColor FBorderColor;
};

class TGxGridSetCellBgColorCommand : public TGxGridCellStyleBaseCommand
{
public:
    TGxGridSetCellBgColorCommand(TGxCell &ACell, TColor ABgColor);

protected:
    void ApplyStyle(TGxGridStyle &AStyle) override;

private:
    TColor FBgColor;
};
