/*
 * Replaces the data-interface picker with one that answers at once, so a press on a Regulate cell
 * runs the editor's selection path without a window. PickFor makes the row current, stores the
 * choice in the view and fires the cell button; the view's Execute then passes the choice to the
 * select callback it was given. Tests read the outcome from the editor's copy through SourceOf,
 * and the way it was asked from SelectLog.
 */
#pragma once
// The table map editor of TableMapViewKit.h with a data-interface
// selection view that picks what the test names (through the helper's
// select callback) and logs how it was asked, and interfaces of the
// template's own made by the tests.

#include "OrviAutoCodeDefine.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviListDataSpecDefine.h"
#include "OrviTemplateFunctions.h"
#include "OrviTreeSelectDataSpecDefine.h"
#include "TableMapViewKit.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

namespace tablemapfieldpagestest {

class TPickingSelectView : public IOrviDataSpecSelectView
{
public:
    explicit TPickingSelectView(QStringList &ALog) : FLog(ALog) {}

    void InitSpecManagers(const TOrviBizPageService &, TOrviDataSpecDefineManager &,
                          TOrviDataSpecCatalogManager &) override
    {
    }
    void SetSelectEvent(TOrviFuncDataSrcEvent AEvent) override { Select = std::move(AEvent); }
    void SetModifyEvent(TOrviFuncDataSrcEvent AEvent) override { Modify = std::move(AEvent); }
    void UpdateOwnerTemplate(TOrviUserTemplate *ATemplate) override { FOwner = ATemplate; }
    TOrviUserTemplate *OwnerTemplate() const override { return FOwner; }
    void FilterSpecType(const std::optional<TOrviDataSpecType> &AType) override
    {
        FLog << (AType ? QStringLiteral("filter:") + GetDataSpecTypeCaption(*AType) : QStringLiteral("filter:all"));
    }
    bool Execute(const TOrviQueryFuncDataSrc *ADataSrc) override
    {
        // Without a source but with the owner 销售订单 this logs "execute:none owner:销售订单"; without an
        // owner the suffix is dropped.
        FLog << QStringLiteral("execute:") + (ADataSrc ? ADataSrc->DataSpecName : QStringLiteral("none")) +
                    (FOwner ? QStringLiteral(" owner:") + FOwner->GetName() : QString());
        // A null Pick plays a cancel: no callback and a false result. With a Pick, Select must
        // have been set, as calling an empty std::function throws.
        if (Pick)
            Select(*Pick, PickCaption);
        return Pick != nullptr;
    }

    TOrviFuncDataSrcEvent Select;
    TOrviFuncDataSrcEvent Modify;
    const IOrviTemplateFuncInfo *Pick = nullptr;
    QString PickCaption;

private:
    QStringList &FLog;
    TOrviUserTemplate *FOwner = nullptr;
};

class TTableMapFieldPagesTest : public tablemapviewtest::TTableMapViewTest
{
protected:
    void SetUp() override
    {
        // Registered before the base SetUp, so that a view made during it is already this one.
        TOrviDataSpecHelper::SetSelectViewMaker([this] {
            auto view = std::make_unique<TPickingSelectView>(SelectLog);
            // Only observes the view, whose ownership goes to the caller. It stays null until a
            // view has been made.
            SelectView = view.get();
            return view;
        });
        TTableMapViewTest::SetUp();
    }
    void TearDown() override
    {
        TOrviDataSpecHelper::SetSelectViewMaker({});
        TTableMapViewTest::TearDown();
    }

    // An interface of the template's own, named by the template's list.
    template <class TDefine>
    TDefine &OwnSpec(const QString &ACaption)
    {
        auto define = std::make_unique<TDefine>();
        define->Caption = ACaption;
        define->OwnerId = QStringLiteral("self");
        define->OwnerName = Template->GetName();
        // Moving the unique_ptr hands over ownership but leaves the object in place, so the
        // reference holds for as long as the template's list keeps it.
        TDefine &result = *define;
        Template->Functions().Add(std::move(define));
        return result;
    }
    // The designer picks AFuncInfo for the field of the row.
    void PickFor(int ARow, const IOrviTemplateFuncInfo *AFuncInfo, const QString &ACaption = QStringLiteral("接口"))
    {
        Grid().ChangeCurrent(QPoint(Col("Regulate"), ARow), true, true);
        // The view must exist by now, since SelectView is used without a check.
        SelectView->Pick = AFuncInfo;
        SelectView->PickCaption = ACaption;
        Grid().OnCellButtonClick(&Grid(), Col("Regulate"), ARow);
    }
    void MakeCurrent(int ARow) { Grid().ChangeCurrent(QPoint(Col("FieldCaption"), ARow), true, true); }
    TOrviQueryFuncDataSrc *SourceOf(int ARow) const
    {
        // Null stands for a field without a spec as well as for a spec without a source.
        return CopyField(ARow).HasSpec() ? CopyField(ARow).SpecMap()->DataSrc() : nullptr;
    }
    // What a designer types into an edit.
    void TypeInto(const char *AEdit, const QString &AText) const
    {
        QLineEdit &edit = Control<QLineEdit>(AEdit);
        edit.setText(AText);
        // QLineEdit emits textEdited only for a user's typing, not for setText, so it is emitted
        // by hand.
        Q_EMIT edit.textEdited(AText);
    }
    void ClickBox(const char *ABox) const { Control<QCheckBox>(ABox).click(); }
    QTabWidget &Pages() const { return Control<QTabWidget>("pgcTable"); }
    bool TabShown(const char *APage) const
    {
        return Pages().isTabVisible(Pages().indexOf(&Control<QWidget>(APage)));
    }
    QWidget *CurrentPage() const { return Pages().currentWidget(); }

    TPickingSelectView *SelectView = nullptr;
    QStringList SelectLog;
};

} // namespace tablemapfieldpagestest
