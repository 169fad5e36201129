#include "GxBorderHelper.h"

#include <QtCore/QtGlobal>
#include <QtWidgets/QAbstractButton>

TGxBorderHelper::TGxBorderHelper(bool AMultiRow, bool AMultiCol, bool AISCombinateBtn)
    : FISCombinateBtn(AISCombinateBtn), FIsMultiCol(AMultiCol), FIsMultiRow(AMultiRow)
{
    Clear();
}

void TGxBorderHelper::Clear()
{
    FBorderColorList.fill(clNone);
    FBorderEnableList.fill(false);
    FBorderStyleList.fill(gbsThin);
}

void TGxBorderHelper::assgin(const TGxBorderHelper &ASource)
{
    FBorderColorList = ASource.FBorderColorList;
    FBorderEnableList = ASource.FBorderEnableList;
}

void TGxBorderHelper::SetNoBorderLine()
{
    for (int i = 0; i < GxBorderEntryCount; ++i) {
        SetBorderOn(i, false);
        FBorderHavedList[std::size_t(i)] = false;
    }
}

void TGxBorderHelper::SetCurBorderColor(TColor AValue) { FBorderColorList.fill(AValue); }

void TGxBorderHelper::SetBorderOn(int AIndex, bool AValue)
{
    const std::size_t index = Checked(AIndex);
    FBorderEnableList[index] = AValue;
    if (FISCombinateBtn && FBorderBtnList[index])
        FBorderBtnList[index]->setChecked(AValue);
}

std::size_t TGxBorderHelper::Checked(int AIndex)
{
    if (AIndex >= 0 && AIndex < GxBorderEntryCount)
        return std::size_t(AIndex);
    qWarning("border entry %d out of range", AIndex);
    return 0;
}
