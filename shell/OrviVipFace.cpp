#include "OrviVipFace.h"

#include "OrviException.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace OrviVipFace {

QJsonObject ReadDefinition(const QString &AName)
{
    QFile file(QStringLiteral(":/vipforms/%1.json").arg(AName));
    if (!file.open(QIODevice::ReadOnly))
        throw EOrviException(QStringLiteral("找不到样式 %1").arg(AName));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject())
        throw EOrviException(error.errorString());
    return document.object();
}

QWidget *MakeControl(QWidget &AHost, const QString &AClass, const QString &ACaption)
{
    if (AClass == u"TOrviEdit") {
        auto *edit = new QLineEdit(&AHost);
        edit->setText(ACaption);
        return edit;
    }
    if (AClass == u"TOrviButton")
        return new QPushButton(ACaption, &AHost);
    if (AClass == u"TOrviCheckBox")
        return new QCheckBox(ACaption, &AHost);
    if (AClass == u"TOrviLabel") {
        auto *label = new QLabel(ACaption, &AHost);
        label->setWordWrap(true);
        return label;
    }
    throw EOrviException(QStringLiteral("未知的控件类型:%1").arg(AClass));
}

TOrviVipFaceInfo Load(QWidget &AHost, const QString &AName)
{
    const QJsonObject definition = ReadDefinition(AName);
    qDeleteAll(AHost.findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    for (const QJsonValue &value : definition.value(u"controls").toArray()) {
        const QJsonObject item = value.toObject();
        QWidget *control = MakeControl(AHost, item.value(u"className").toString(), item.value(u"caption").toString());
        control->setObjectName(item.value(u"name").toString());
        control->setGeometry(item.value(u"left").toInt(), item.value(u"top").toInt(), item.value(u"width").toInt(),
                             item.value(u"height").toInt());
        control->show();
    }
    return {definition.value(u"caption").toString(), QColor(definition.value(u"color").toString(QStringLiteral("#FFFFFF"))),
            QSize(definition.value(u"width").toInt(), definition.value(u"height").toInt())};
}

} // namespace OrviVipFace
