#pragma once
// The rows the program's start must leave in each registry, written out
// once: every registry's row texts, and the few rows that views still being
// built will add.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

enum class TRowOrder {
    // The registry answers its rows in registration order, and the order
    // counts.
    Registered,
    // A dictionary: only the rows count, not their order.
    Keyed,
};

struct TRegistryRows
{
    QString Registry;
    TRowOrder Order;
    QStringList Rows;
};

const std::vector<TRegistryRows> &ExpectedRegistryRows();

// The start runs once per process, so its checks run in a fresh child
// process: AReport there must answer no lines, which are shown otherwise.
void ExpectNoReportInChild(const std::function<QStringList()> &AReport);
// The same after the program's start.
void ExpectNoReportAfterStart(const std::function<QStringList()> &AReport);
