#pragma once
// References to business classes inside JSON objects: a class is named by
// its name, which the template resolves (case counting).

#include "JsonNode.h"

#include <QtCore/QString>

class IOrviBizClass;
class IOrviBizTemplate;

class TOrviBizClassHelper
{
public:
    TOrviBizClassHelper() = delete;

    // "tableName" and "tablePath" (the path rooted at an empty name); nothing without a class.
    static void SaveToJson(const plat::JsonPtr &AObjJo, const IOrviBizClass *ABizClass);
    // Only the name, under APropName.
    static void SaveToJson(const plat::JsonPtr &AObjJo, const QString &APropName, const IOrviBizClass *ABizClass);
    // The class named under APropName; false without an object, template or class.
    static bool ReadFromJson(const IOrviBizTemplate *ATemplate, const plat::JsonPtr &AObjJo,
                             IOrviBizClass *&ABizClassResult, const QString &APropName = QStringLiteral("tableName"));
};
