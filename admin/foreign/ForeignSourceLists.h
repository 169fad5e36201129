#pragma once
// The two lists that the designers over registered data sources offer: the
// sources themselves, through the list select of the source template's
// field "外部数据源"."名称", and the items of one source (its tables, its
// remote templates), read from the first page of the source's list form.
// Main thread; both block until the server answered.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

class TOrviListForm;
class TOrviTemplate;
struct TOrviBizPageService;

// The chosen source's name; nothing when none was chosen, or when the
// source template lacks the table or its field (a warning is shown then).
// Raises "未发现字段,请检查!" when the list's result has no column "name".
std::optional<QString> OrviPickForeignSource(const TOrviBizPageService &APageService,
                                             const TOrviTemplate *ASrcTemplate);

// The values of the field captioned AFieldCaption in the first 1000 rows of
// ASourceName's list form, which is made on first use (paging size 9999)
// and otherwise pointed at the source. Errors are raised with the context
// "加载数据源[<source>]的数据表列表时出错!".
QStringList OrviListSourceItems(std::unique_ptr<TOrviListForm> &AListForm, const TOrviBizPageService &APageService,
                                const QString &ASourceName, const QString &AFieldCaption);
