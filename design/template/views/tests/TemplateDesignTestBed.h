#pragma once
// The template design view in a test: the designer page of a template on
// the local platform server, opened through the page service and the view
// registry as a page opens it, shown offscreen; questions and message boxes
// are recorded by their texts and answered from the designer test bed's
// queue. The fixture 销售订单 opens from /app/销售订单/design with its style
// file (the one grid "main" of 8 × 14); new templates from design_pages.py.

#include "DesignerTestBed.h"

#include "FormLayoutTestKit.h"
#include "GxCustomDataGrid.h"
#include "LogicRegistration.h"
#include "OrviFixedClientFormulaHook.h"
#include "OrviPreviewTemplateProcedure.h"
#include "OrviUserTemplateDesignHelper.h"
#include "TemplateDesignStyleLayout.h"
#include "TemplateDesignView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>

namespace templatedesigntest {

class TTemplateDesignTestBed : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        TDesignerTestBed::SetUp();
        RegisterLogic();
        formlayouttest::RegisterAll();
        FSavedPreviewer = SetTemplatePreviewer({});
        RegisterTemplateDesignViews();
        FSavedFixHook = FixedClientFormulaHook();
        FixedClientFormulaHook() = &TOrviFixedClientFormulaAssignProcedure::Fixed;
    }
    void TearDown() override
    {
        FixedClientFormulaHook() = FSavedFixHook;
        SetTemplatePreviewer(FSavedPreviewer);
        TDesignerTestBed::TearDown();
    }

    // The designer of the page at APath, shown; the server's log starts after it.
    template <class TView = TTemplateDesignView>
    std::unique_ptr<TView> OpenDesigner(const QString &APath)
    {
        std::unique_ptr<TView> view = Open<TView>(APath);
        if (view) {
            view->resize(1200, 800);
            view->show();
            QCoreApplication::processEvents();
        }
        FServer.Reset();
        return view;
    }
    std::unique_ptr<TTemplateDesignView> OpenSalesOrder() { return OpenDesigner(SalesOrderPath); }
    // A new template of design_pages.py: "/design/<name>?new=1" with the
    // members of AExtra and the content type AType.
    static QString NewTemplatePath(const QString &AName, const QString &AExtra,
                                   const QString &AType = TTemplateDesignView::ContentType())
    {
        return QStringLiteral("/design/") + QString::fromLatin1(QUrl::toPercentEncoding(AName)) +
               QStringLiteral("?new=1&") + Param(QStringLiteral("type"), AType) + u'&' +
               Param(QStringLiteral("extra"), AExtra);
    }

    static TGxCustomDataGrid &MainGrid(const TTemplateDesignView &AView)
    {
        return *AView.StyleLayout().FindGrid(QStringLiteral("main"));
    }
    static TOrviTableMap &Table(const TTemplateDesignView &AView, const QString &ACaption)
    {
        return *AView.TemplateForm()->FindTableMapByCaption(ACaption);
    }
    static TOrviFieldMap &Field(const TTemplateDesignView &AView, const QString &ATable, const QString &ACaption)
    {
        return *Table(AView, ATable).FindFieldMapByCaption(ACaption);
    }
    // The property grid's value in its row.
    static QString FieldValue(const TTemplateDesignView &AView, int ARow)
    {
        return AView.gridField->GetCells(2, ARow).GetAsString();
    }
    static void SelectCell(TTemplateDesignView &AView, int ACol, int ARow)
    {
        MainGrid(AView).ChangeCurrent(QPoint(ACol, ARow), true, true);
    }

    static inline const QString SalesOrderPath = QStringLiteral("/app/销售订单/design");

private:
    TOrviFixedClientFormulaProc FSavedFixHook;
    TOrviTemplatePreviewer FSavedPreviewer;
};

// A test on the designer of the sales order, opened before it.
class TTemplateDesignPageTest : public TTemplateDesignTestBed
{
protected:
    void SetUp() override
    {
        TTemplateDesignTestBed::SetUp();
        View = OpenSalesOrder();
        ASSERT_EQ(OpenErrorText(), u"(opened)");
    }
    void TearDown() override
    {
        View.reset();
        TTemplateDesignTestBed::TearDown();
    }

    std::unique_ptr<TTemplateDesignView> View;
};

// The page with its grid "main" active and nothing changed yet.
class TTemplateDesignGridTest : public TTemplateDesignPageTest
{
protected:
    void SetUp() override
    {
        TTemplateDesignPageTest::SetUp();
        Grid = &MainGrid(*View);
        View->SetActiveGrid(Grid);
        View->SetIsChanged(false);
    }

    TGxCustomDataGrid *Grid = nullptr;
};

} // namespace templatedesigntest
