/*
 * Gives a test a working table map editor and short accessors to drive it and read it back. SetUp
 * builds the sheets, ties the tables of the template to them and installs the dialog handler
 * before it creates the view, which takes the helper, sheets and grid manager in InitView. A test
 * then calls Show, edits through cells and named controls, and reads the working copy through Copy
 * and CopyField, or the template itself through Table. Shown and Changes collect what the editor
 * reports.
 */
#pragma once
// The table map editor in a bare widget over the template 销售订单 on two
// real sheet grids ("表格1" sheet1 holding every table, "表格2" sheet2
// empty), in a page of the local platform server whose data-spec
// catalogue the editor loads. Message layers are recorded as
// "<title>|<text>" and answered from AnswerModal.

#include "../../../model/services/tests/ServicesFixture.h"
#include "../../../model/services/tests/TemplateFixture.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviDataGrid.h"
#include "OrviDataSpecHelper.h"
#include "OrviFieldMap.h"
#include "OrviFormGridManager.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "TableMapView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace tablemapviewtest {

class TTableMapViewTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        // The sheet kinds have to be registered before AddSheetExInfo below asks for one by its
        // type.
        RegisterSheetInfoKinds();
        for (const char *name : {"sheet1", "sheet2"}) {
            TOrviDataGrid *grid = Manager.AddDataSheet();
            grid->setObjectName(QString::fromLatin1(name));
            grid->SetColCount(12);
            grid->SetRowCount(16);
            // The QByteArray makes this compare the text; two plain char pointers would be
            // compared by address.
            const QString caption = name == QByteArray("sheet1") ? QStringLiteral("表格1") : QStringLiteral("表格2");
            auto *info = static_cast<TOrviGridExInfo *>(
                Sheets.AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType(), QString::fromLatin1(name), caption));
            info->SetGrid(grid);
        }
        for (TOrviTableMap *table : Template->TableMaps()) {
            // A table with a single record has no grid of its own: its placed fields name the grid
            // one by one. A table with many records names the grid itself and its fields leave the
            // name empty. A column of -1 marks a field without a place, which gets no grid.
            table->GridName = table->IsSingleData() ? QString() : QStringLiteral("sheet1");
            for (const auto &field : *table)
                field->SetGridName(table->IsSingleData() && field->Col != -1 ? QStringLiteral("sheet1") : QString());
        }
        SetShowModalForm([this](QDialog &AForm) {
            const auto *message = dynamic_cast<TMessageForm *>(&AForm);
            // A dialog that is no message form is recorded with its title and nothing after the
            // bar.
            Shown << AForm.windowTitle() + u'|' + (message ? message->Message()->text() : QString());
            // The dialog is answered without being run, so AnswerModal must be set before the
            // action that opens it.
            return AnswerModal;
        });
        // The helper gets the page service before InitView hands the helper to the view.
        Helper.InitPageService(FBizPageService);
        View = new TTableMapView(&Host);
        View->InitBizPageService(FBizPageService);
        View->InitSrcUserTemplate(Template.get());
        View->InitView(&Helper, &Sheets, &Manager);
        View->OnChanged = [this](TOrviBizConfigView &) { ++Changes; };
    }

    // Looks a table up in the template by its exact caption, letter case included. An unknown
    // caption throws, so a test stops there with a clear message.
    TOrviTableMap &Table(const QString &ACaption) const
    {
        for (TOrviTableMap *table : Template->TableMaps())
            if (table->Caption() == ACaption)
                return *table;
        throw std::runtime_error("no such table");
    }
    TOrviTableMap &Show(const QString &ACaption)
    {
        TOrviTableMap &table = Table(ACaption);
        View->UpdateTableMap(&table);
        // This is the template's table, not the editor's copy; edits reach it when the view saves.
        return table;
    }
    TOrviTableMap &Copy() const { return *View->OperateTableMap(); }
    TOrviFieldMap &CopyField(int ARow) const
    {
        // The row object carries the field map as an untyped pointer, so the row must be one that
        // holds a field. Row 1 corresponds to Items(0).
        return *static_cast<TOrviFieldMap *>(Grid().GetRowObject(ARow).Data);
    }

    TVornDataGrid &Grid() const { return *View->findChild<TVornDataGrid *>(QStringLiteral("gridTableDesign")); }
    TOrviDataGrid &Sheet(int AIndex) const { return *static_cast<TOrviDataGrid *>(Manager.Grid(AIndex)); }
    // Columns are looked up by name, which keeps tests independent of the column order.
    int Col(const char *AName) const { return Grid().ColumnByName(QString::fromLatin1(AName)).ColIndex(); }
    TGxCell &Cell(const char *AColumn, int ARow) const { return Grid().GetCells(Col(AColumn), ARow); }
    QString Text(const char *AColumn, int ARow) const { return Cell(AColumn, ARow).GetAsString(); }
    // What a designer types (or picks) into a cell.
    void Type(const char *AColumn, int ARow, const QString &AText) const { Cell(AColumn, ARow).SetAsString(AText); }
    bool Checked(const char *AColumn, int ARow) const { return Grid().GetCheckBoxCells(Col(AColumn), ARow).Checked(); }
    void Check(const char *AColumn, int ARow, bool AChecked) const
    {
        Grid().GetCheckBoxCells(Col(AColumn), ARow).SetChecked(AChecked);
    }
    // Whether the tool bar offers the button.
    bool ToolShown(const char *AButton) const
    {
        const QToolBar &bar = Control<QToolBar>("tbrFields");
        for (QAction *action : bar.actions())
            if (bar.widgetForAction(action) == &Control<QToolButton>(AButton))
                return action->isVisible();
        return false;
    }
    void Click(const char *AButton) const { View->findChild<QToolButton *>(QString::fromLatin1(AButton))->click(); }
    template <class TControl>
    TControl &Control(const char *AName) const
    {
        // The child must exist under this name and be of type TControl, since the result is
        // dereferenced at once.
        return *View->findChild<TControl *>(QString::fromLatin1(AName));
    }
    // Types into an editable combo and leaves it.
    void Leave(const char *ACombo, const QString &AText) const
    {
        QLineEdit &edit = *Control<QComboBox>(ACombo).lineEdit();
        edit.setText(AText);
        // setText does not emit editingFinished, so it is sent by hand, as leaving the box would.
        Q_EMIT edit.editingFinished();
    }
    void EditTableCaption(const QString &AText) const
    {
        QLineEdit &edit = Control<QLineEdit>("edtTableCaption");
        edit.setText(AText);
        // textEdited is meant for typing and setText does not emit it, hence the explicit signal.
        Q_EMIT edit.textEdited(AText);
    }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    QWidget Parent;
    TOrviFormGridManager Manager{&Parent};
    TOrviSheetInfoList Sheets;
    TOrviDataSpecHelper Helper;
    // Declared after the template, sheets and helper, so it is destroyed before them and the view
    // goes while the objects it works on still exist.
    QWidget Host;
    TTableMapView *View = nullptr;
    QStringList Shown;
    int AnswerModal = mrOk;
    int Changes = 0;
};

} // namespace tablemapviewtest
