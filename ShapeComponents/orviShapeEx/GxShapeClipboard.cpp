#include "GxShapeClipboard.h"

#include "GxShape.h"
#include "GxShapeJson.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <memory>

using plat::JsonPtr;
using plat::TJsonNode;

const QString OrviShapeClipboardFormat = QStringLiteral(R"(application/x-qt-windows-mime;value="Orvi Shape Object")");

bool HasShapeClipboardData()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(OrviShapeClipboardFormat);
}

void CopyShapeToClipboard(GxNewShapeIntfs::IShape *AShape)
{
    QString text = GxShapeJson::GetShapeJsonText(AShape);
    if (text.isEmpty())
        return;
    const JsonPtr json = TJsonNode::Parse(text);
    if (json && json->Contains(QStringLiteral("custom"))) {
        json->SetBoolean(QStringLiteral("custom"), true);
        text = json->AsJson(plat::TJsonForm::Compact);
    }
    auto data = std::make_unique<QMimeData>();
    data->setData(OrviShapeClipboardFormat, text.toUtf8());
    QGuiApplication::clipboard()->setMimeData(data.release());
}

QString ReadShapeClipboardText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(OrviShapeClipboardFormat))
        return {};
    return QString::fromUtf8(data->data(OrviShapeClipboardFormat));
}

GxNewShapeIntfs::TShapeRef PasteShapeFromClipboard(GxNewShapeIntfs::IShape *AParent)
{
    return CreateShapeFromJsonText(ReadShapeClipboardText(), AParent, {});
}

GxNewShapeIntfs::TShapeRef CreateShapeFromJsonText(const QString &AText, GxNewShapeIntfs::IShape *AParent,
                                                   const QString &AName)
{
    if (!AParent || AText.isEmpty())
        return nullptr;
    const JsonPtr json = TJsonNode::Parse(AText);
    if (!json)
        return nullptr;
    GxNewShapeIntfs::TShapeRef shape = GxShapeJson::CreateShapeFromJsonObject(json, AParent, AName);
    if (shape)
        shape->GetObject()->LoadChildrenFromJson(json);
    return shape;
}
