#include "SetDataRowCellStyleProcedureView.h"

#include "ErrorView.h"
#include "OrviBizClass.h"
#include "OrviFieldStyleRows_p.h"
#include "OrviProcedureTableBindController.h"
#include "OrviPropDefine.h"
#include "OrviStyleProcedures.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

using OrviFieldStyleRows::TOrviFieldStyleRows;

TSetDataRowCellStyleProcedureView::TSetDataRowCellStyleProcedureView(QWidget *AOwner)
    : TSetDataRowStyleBaseView(AOwner, QStringLiteral("设置数据行单元格样式"))
{
    InnerLayout().addWidget(ConditionPanel());
    gridFieldStyle = WidgetKit::ColumnGrid(
        *this, "gridFieldStyle",
        {{"field", u"数据项", cellDefault, 140}, {"style", u"单元格样式", cellEllipsisBtn, 180}}, {"field"});
    InnerLayout().addWidget(gridFieldStyle, 1);
    FFieldStyleCtrler = std::make_unique<TOrviFieldStyleRows<TOrviGridCellStyleItem>>(*this, *gridFieldStyle, FStyleCol);
    FFieldStyleCtrler->FieldOfRow = [this](int ARow) { return FieldOfRow(ARow); };
    FFieldStyleCtrler->AddItem = [this](int ARow, std::unique_ptr<TOrviCellStyleDefine> AStyle) -> auto & {
        return FOperateProcedure->StyleConfig.Add(FieldOfRow(ARow)->Name(), std::move(AStyle));
    };
    gridFieldStyle->OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == FStyleCol)
            ShowingException([this, ARow] { FFieldStyleCtrler->EditRowStyle(ARow); });
    };
    CreateToolBar();
    TableBindController().OnTableChanged = [this](TOrviObjectField *) { ShowFieldStyles(); };
}

TSetDataRowCellStyleProcedureView::~TSetDataRowCellStyleProcedureView() = default;

void TSetDataRowCellStyleProcedureView::CreateToolBar()
{
    using WidgetKit::Captioned;
    tbrStyle = WidgetKit::Named<QToolBar>(*this, "tbrStyle");
    tbrStyle->addWidget(WidgetKit::Label(*tbrStyle, QStringLiteral("样式设置")));
    const std::pair<const char *, const char16_t *> buttons[] = {
        {"btnDelete", u"删除"}, {"btnCopy", u"复制"}, {"btnPaste", u"粘贴"}};
    const std::function<void()> actions[] = {[this] { FFieldStyleCtrler->DeleteSelectedStyles(); },
                                             [this] { FFieldStyleCtrler->CopyStyle(); },
                                             [this] { FFieldStyleCtrler->PasteStyle(); }};
    for (int i = 0; i < 3; ++i) {
        auto *button = Captioned<QToolButton>(*tbrStyle, buttons[i].first, QString::fromUtf16(buttons[i].second));
        tbrStyle->addWidget(button);
        connect(button, &QToolButton::clicked, this, [action = actions[i]] { ShowingException(action); });
    }
    InnerLayout().addWidget(tbrStyle);
}

void TSetDataRowCellStyleProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviSetDataRowCellStyleProcedure &>(AProcedure);
    InitRowStyleProcedure(*FOperateProcedure);
    FFieldStyleCtrler->Controller().InitObjManager(
        std::shared_ptr<IOrviList<TOrviGridCellStyleItem>>(std::shared_ptr<void>(), &FOperateProcedure->StyleConfig));
}

void TSetDataRowCellStyleProcedureView::InnerInitView()
{
    TSetDataRowStyleBaseView::InnerInitView();
    ShowFieldStyles();
}

TOrviField *TSetDataRowCellStyleProcedureView::FieldOfRow(int ARow) const
{
    return ARow >= 1 && ARow <= int(FRowFields.size()) ? FRowFields[std::size_t(ARow - 1)] : nullptr;
}

void TSetDataRowCellStyleProcedureView::ShowFieldStyles()
{
    const TOrviUpdateScope update(UpdateCtrl());
    const IOrviBizClass *table = FOperateProcedure->BizClass();
    tbrStyle->setEnabled(table != nullptr);
    FRowFields.clear();
    for (int i = 0; table && i < table->GetBasePropDefineCount(); ++i)
        if (TOrviField *field = table->GetBasePropDefine(i))
            FRowFields.push_back(field);
    gridFieldStyle->SetRowCount(1);
    gridFieldStyle->SetRowCount(int(FRowFields.size()) + 1);
    for (int row = 1; row <= int(FRowFields.size()); ++row) {
        gridFieldStyle->GetCells(FFieldCol, row).SetText(FRowFields[std::size_t(row - 1)]->Caption());
        if (TOrviGridCellStyleItem *item = FOperateProcedure->StyleConfig.Find(FRowFields[std::size_t(row - 1)]->Name()))
            FFieldStyleCtrler->BindRow(row, *item);
    }
}

QObject *TSetDataRowCellStyleProcedureView::Save()
{
    SaveRowChoice();
    DoChanged();
    return nullptr;
}
