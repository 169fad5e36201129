#pragma once
// Renaming an object in the object paths of business code blocks.

#include <QtCore/QString>

// APath with the first of its "."-separated segments that equals
// AOldObjName, ignoring case, replaced by ANewObjName; a name inside a
// longer segment ("WorkOrders" for "Orders") is left alone. An empty old
// name changes nothing.
QString OrviReplaceObjPathName(const QString &APath, const QString &AOldObjName, const QString &ANewObjName);
