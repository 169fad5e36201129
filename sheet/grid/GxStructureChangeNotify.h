#pragma once
// What a print range implements to follow the rows and columns of its grid:
// the data grid tells it of every direct insert (ACount > 0) and delete
// (ACount < 0) at a grid index.

#include <cstdint>

class IGxStructureChangeNotify
{
public:
    virtual void ColsChanged(std::int32_t AIndex, std::int32_t ACount) = 0;
    virtual void RowsChanged(std::int32_t AIndex, std::int32_t ACount) = 0;

protected:
    ~IGxStructureChangeNotify() = default;
};
