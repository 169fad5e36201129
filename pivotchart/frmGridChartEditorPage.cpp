/*
 * Gives a chart editor page its change tracking and puts pages into host widgets. SetShape keeps a
 * JSON text of the chart, GetIsChanged writes the chart out again and compares, and the two free
 * functions embed a page or refuse a second one.
 */
#include "frmGridChartEditorPage.h"

#include "Exception.h"
#include "GxGridChartShape.h"
#include "JsonNode.h"

#include <QtGui/QFont>
#include <QtWidgets/QBoxLayout>

TfrmGridChartEditorPage::TfrmGridChartEditorPage(QWidget *AOwner) : TOrviBaseDlg(AOwner)
{
    QFont pageFont(QStringLiteral("Tahoma"));
    pageFont.setPixelSize(12);
    setFont(pageFont);
    resize(744, 386);
}

TfrmGridChartEditorPage::~TfrmGridChartEditorPage() = default;

void TfrmGridChartEditorPage::SetShape(GxShapeBases::TGxGridChartShape *AValue)
{
    if (AValue == FShape)
        return;
    FShape = AValue;
    // The text is taken before ShapeChanged runs, so whatever a subclass alters in the chart while
    // loading counts as a change.
    FShapeJsonSnapshoot = FShape ? FShape->WriteJson(plat::TJsonNode::Object())->AsJson() : QString();
    const TOrviDlgUpdateBracket bracket(*this);
    ShapeChanged(FShape);
}

bool TfrmGridChartEditorPage::GetIsChanged() const
{
    return FShape && !FShapeJsonSnapshoot.isEmpty() &&
           FShape->WriteJson(plat::TJsonNode::Object())->AsJson() != FShapeJsonSnapshoot;
}

void TfrmGridChartEditorPage::DoCloseQuery(TOrviBaseDlg *ASender, bool &ACanClose)
{
    Q_UNUSED(ASender);
    ACanClose = true;
}

void EmbedEditorPage(QWidget &AParent, TfrmGridChartEditorPage &APage)
{
    // Qt::Widget turns the dialog from a window into a plain child; changing the flags hides it,
    // hence show() at the end.
    APage.setWindowFlags(Qt::Widget);
    auto *layout = qobject_cast<QBoxLayout *>(AParent.layout());
    if (!layout) {
        layout = new QVBoxLayout(&AParent);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->insertWidget(0, &APage, 1);
    APage.show();
}

void CheckNoEditorPageIn(const QWidget &APanel)
{
    if (!APanel.findChildren<TfrmGridChartEditorPage *>(Qt::FindDirectChildrenOnly).isEmpty())
        throw Exception(QStringLiteral("窗体中已经有一个Editor Page，不能重复创建。"));
}
