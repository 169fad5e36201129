// A template changed in the template designer, then a form of it: on the
// demo's sales order the designer types a text into a free cell, renames the
// order date and saves; form 1 then shows both.

#include "UserFormPageFixture.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviFormLayout.h"
#include "OrviMessageLayer.h"
#include "OrviUserFormController.h"
#include "OrviUserFormLayout.h"
#include "TemplateDesignStyleLayout.h"
#include "TemplateDesignView.h"
#include "../../../net/views/tests/NetViewsModalSpy.h"

#include <QtCore/QCoreApplication>

using namespace userformviewtest;

namespace {

class TUserFormDesignedTemplate : public TUserFormPageFixture<TUserFormView>
{
protected:
    TUserFormDesignedTemplate() : TUserFormPageFixture(quilltest::TServerData::Demo) {}

    std::unique_ptr<TTemplateDesignView> OpenDesigner()
    {
        auto designer = std::make_unique<TTemplateDesignView>();
        designer->resize(1200, 800);
        designer->InitPageService(FService);
        designer->InitView(*Fetch(QStringLiteral("/app/销售订单/design")), QString());
        designer->show();
        QCoreApplication::processEvents();
        return designer;
    }

    netviewstest::TModalSpy FSpy;
};

} // namespace

TEST_F(TUserFormDesignedTemplate, a_cell_typed_and_a_field_renamed_in_the_designer_show_in_the_saved_templates_form)
{
    const auto designer = OpenDesigner();
    TGxCustomDataGrid &sheet = *designer->StyleLayout().FindGrid(QStringLiteral("main"));
    sheet.GetCells(6, 1).SetAsString(QStringLiteral("Remark"));
    sheet.ChangeCurrent(QPoint(4, 1), true, true);
    designer->gridField->GetCells(2, 1).SetAsString(QStringLiteral("OrderDate"));

    ASSERT_TRUE(designer->Save()) << FSpy.Shown.join(u'\n').toStdString();

    // The demo's order keeps its key field, so the save asks nothing of it.
    EXPECT_FALSE(FSpy.Shown.contains(QStringLiteral("询问|主表缺少主键数据项,是否还要继续保存!")))
        << FSpy.Shown.join(u'\n').toStdString();
    Open(QStringLiteral("/app/销售订单/1"));
    TGxCustomDataGrid *form = FView->FormController().Layout().FindGrid(QStringLiteral("main"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetCells(6, 1).GetAsString(), u"Remark");
    EXPECT_FALSE(Cell(QStringLiteral("销售订单"), 0, QStringLiteral("OrderDate")).AsString().isEmpty());
}
