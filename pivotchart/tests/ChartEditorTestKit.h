#pragma once
// What the chart editor tests share: the sales order template (订单明细 is
// tableDefine1 with 商品, 数量, 单价, 金额; 收款计划 tableDefine2), a chart
// shape on an offscreen grid, the message layers answered as a script says,
// and the colour dialog answered by a scripted provider.

#include "../../design/template/tests/DesignFormWatch.h"
#include "ChartShapeTestKit.h"
#include "CommonDialogs.h"
#include "OrviBizClass.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <deque>
#include <memory>

namespace charteditortest {

// Answers every message layer shown while it lives with the next queued
// button ("Yes", "No", "OK", "Cancel"), else with "OK" or "No", and keeps
// the texts.
class TMessageAnswers
{
public:
    explicit TMessageAnswers(std::initializer_list<const char *> AButtons = {})
        : FWatch([this](TMessageForm &AForm) { Answer(AForm); })
    {
        for (const char *button : AButtons)
            FButtons.push_back(QString::fromLatin1(button));
    }

    const QStringList &Texts() const { return FTexts; }
    const QStringList &Captions() const { return FCaptions; }

private:
    void Answer(TMessageForm &AForm)
    {
        FTexts << AForm.Message()->text();
        FCaptions << AForm.windowTitle();
        QString button = QStringLiteral("OK");
        if (!FButtons.empty()) {
            button = FButtons.front();
            FButtons.pop_front();
        } else if (!AForm.findChild<QPushButton *>(button)) {
            button = QStringLiteral("No");
        }
        AForm.findChild<QPushButton *>(button)->click();
    }

    std::deque<QString> FButtons;
    QStringList FTexts;
    QStringList FCaptions;
    designtest::TFormWatch<TMessageForm> FWatch;
};

class TChartEditorTest : public charttest::TChartShapeTest
{
protected:
    void SetUp() override
    {
        TChartShapeTest::SetUp();
        Chart = AddChart();
    }

    IOrviBizClass *Table(const char *AName) const { return Template->FindBizClassByName(QString::fromLatin1(AName)); }
    TOrviObjectField *TableDefine(const char *AName) const { return Table(AName)->GetBizClassPropDefine(); }
    TOrviField *Field(const char *ATable, const char *ACaption) const
    {
        return Table(ATable)->FindBasePropDefineByCaption(QString::fromUtf8(ACaption));
    }
    QString ChartJson() const { return Chart->WriteJson(plat::TJsonNode::Object())->AsJson(); }

    const std::unique_ptr<TOrviUserTemplate> Template = charttest::SalesOrder();
    std::shared_ptr<GxShapeBases::TGxGridChartShape> Chart;
    plat::TDialogScript Dialogs;
};

// 0xRRGGBB as the window system's colour.
constexpr plat::TColor Rgb(std::uint32_t ARgb)
{
    return ((ARgb & 0xFF) << 16) | (ARgb & 0xFF00) | ((ARgb >> 16) & 0xFF);
}

} // namespace charteditortest
