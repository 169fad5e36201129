#pragma once
// The process-wide registry of grid controls by class name, so that stored
// forms can make the grid kind they name. Filled by the library's
// registration routine; registering a name again replaces its factory.
// Main thread only.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class QWidget;
class TGxCustomGrid;

using TGxGridFactory = std::function<std::unique_ptr<TGxCustomGrid>(QWidget *AParent)>;

void RegisterGridClass(const QString &AName, TGxGridFactory AFactory);
// Null for an unknown name.
std::unique_ptr<TGxCustomGrid> CreateGridByName(const QString &AName, QWidget *AParent = nullptr);
// The registered names, in no particular order.
QStringList GridClassNames();
