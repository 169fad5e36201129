#pragma once
// Merging and splitting as undoable commands. Each run collects the merged
// regions that the range meets, so that undo puts exactly those back.

#include "GxGridBaseCommand.h"

#include <QtCore/QRect>

#include <vector>

class TGxGridMergeCommand : public TGxGridBaseCommand
{
public:
    TGxGridMergeCommand(TGxCustomGrid &AGrid, const QRect &AMergeRange);

protected:
    QString GetDescription() const override { return QStringLiteral("合并单元格"); }
    void Exec() override;
    void Undo() override;

private:
    QRect FNewMergeRange;
    std::vector<QRect> FOldMergeRangeList;
};

class TGxGridSplitCommand : public TGxGridBaseCommand
{
public:
    TGxGridSplitCommand(TGxCustomGrid &AGrid, const QRect &ASplitRange);

protected:
    QString GetDescription() const override { return QStringLiteral("取消合并单元格"); }
    void Exec() override;
    void Undo() override;

private:
    QRect FNewSplitRange;
    std::vector<QRect> FOldMergeRangeList;
};
