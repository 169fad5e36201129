#pragma once
// The fixture template 销售订单 (master with the state field 状态, the
// vertical table 订单明细 and the horizontal 收款计划) with lookups of its
// tables and fields by caption, and small helpers of the picker tests.

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviPropDefine.h"
#include "../../../model/services/tests/TemplateFixture.h"

#include <QtWidgets/QPushButton>

#include <memory>
#include <vector>

namespace designpickertest {

using TFieldList = std::vector<TOrviField *>;

inline void ClickButton(QWidget &AView, const char *AButton)
{
    AView.findChild<QPushButton *>(AButton)->click();
}

// The first node of that caption in tree order, or none.
inline TGxTreeNode *NodeByCaption(const TGxTree &ATree, const QString &ACaption)
{
    for (int i = 0; i < ATree.Count(); ++i)
        if (ATree.Items(i)->Caption() == ACaption)
            return ATree.Items(i);
    return nullptr;
}

// Each node's caption indented two spaces per level.
inline QStringList IndentedCaptions(const TGxTree &ATree)
{
    QStringList captions;
    for (int i = 0; i < ATree.Count(); ++i)
        captions << QString(ATree.Items(i)->Level() * 2, u' ') + ATree.Items(i)->Caption();
    return captions;
}

class TSalesOrderTest : public ::testing::Test
{
protected:
    IOrviBizClass *Detail(const QString &ACaption) const { return Template->FindDetailTableByCaption(ACaption); }
    TOrviField *MasterField(const QString &ACaption) const { return Template->FindBasePropDefineByCaption(ACaption); }
    TOrviField *DetailField(const QString &ATable, const QString &ACaption) const
    {
        return Detail(ATable)->FindBasePropDefineByCaption(ACaption);
    }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
};

} // namespace designpickertest
