#pragma once
// The values that the form's style file put into the cells of new records,
// kept so that opening a form can write them again after its records were
// renewed: one entry per record that had any, in record order, each with
// its record's index and its {field, value} items.

#include <QtCore/QVariant>

#include <vector>

class TOrviBizField;

struct TOrviStyleValueItem
{
    TOrviBizField *Field = nullptr;
    // The grid cell's own value.
    QVariant Value;
};

struct TOrviStyleObject
{
    int MapIndex = 0;
    std::vector<TOrviStyleValueItem> Items;
};

using TOrviStyleValueBuffer = std::vector<TOrviStyleObject>;
