#pragma once
// The template 销售订单 of the local platform server's fixture, read from
// the source tree, and a catalogue filled by hand.

#include "OrviDataSpecCatalogManager.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <memory>

namespace servicestest {

inline std::unique_ptr<TOrviUserTemplate> SalesOrderTemplate()
{
    QFile file(QDir(quilltest::SourceDir()).filePath("testing/fixtures/templates/sales_order.template.json"));
    file.open(QIODevice::ReadOnly);
    auto templ = std::make_unique<TOrviUserTemplate>();
    templ->ReadFromJsonStr(QString::fromUtf8(file.readAll()));
    return templ;
}

// Sets the flags of a catalogue item.
inline void SetFlags(TOrviDataSpecCatalogManager &ACatalog, const QString &AOwnerId, const QString &ASpecName,
                     bool IsAllowInput, bool IsCreateOnSave)
{
    TOrviDataSpecItem *item = nullptr;
    if (ACatalog.FindCatalogItem(AOwnerId, ASpecName, item)) {
        item->IsAllowInput = IsAllowInput;
        item->IsCreateOnSave = IsCreateOnSave;
    }
}

} // namespace servicestest
