#pragma once
// What a view answers when an expression needs "the current record" of one
// of its tables: the record the user has selected there, or none.

class QString;
class TOrviBizObject;

class IOrviBizTableSelectFunc
{
public:
    virtual ~IOrviBizTableSelectFunc() = default;
    virtual TOrviBizObject *GetSelectBizObject(const QString &ABizClassName) = 0;
};
