#pragma once
// A data model behind a grid: it owns the data, performs row and column
// changes asked of it and reports every change back to its listeners. The
// grid registers one listener, which keeps the cells in step.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>

class IGqGridModel;

class IGqGridModelListener
{
public:
    virtual ~IGqGridModelListener() = default;

    // The texts and values of an inclusive rectangle changed.
    virtual void ModelCellsChanged(std::int32_t ALeftCol, std::int32_t ATopRow, std::int32_t ARightCol,
                                   std::int32_t ABottomRow, IGqGridModel &AModel) = 0;
    virtual void ModelRowsChanged(std::int32_t AIndex, std::int32_t ACount, bool AInserted, IGqGridModel &AModel) = 0;
    virtual void ModelColsChanged(std::int32_t AIndex, std::int32_t ACount, bool AInserted, IGqGridModel &AModel) = 0;
};

class IGqGridModel
{
public:
    virtual ~IGqGridModel() = default;

    virtual void InsertRows(std::int32_t AIndex, std::int32_t ACount) = 0;
    virtual void InsertCols(std::int32_t AIndex, std::int32_t ACount) = 0;
    virtual void DeleteRows(std::int32_t AIndex, std::int32_t ACount) = 0;
    virtual void DeleteCols(std::int32_t AIndex, std::int32_t ACount) = 0;
    // A null QVariant is the model's Null.
    virtual QVariant GetCellValue(std::int32_t ACol, std::int32_t ARow) const = 0;
    virtual QString GetCellText(std::int32_t ACol, std::int32_t ARow) const = 0;
    virtual std::int32_t GetRowCount() const = 0;
    virtual std::int32_t GetColCount() const = 0;
    virtual void AddListener(std::shared_ptr<IGqGridModelListener> AListener) = 0;
    virtual void RemoveListener(const std::shared_ptr<IGqGridModelListener> &AListener) = 0;
};
