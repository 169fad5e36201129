#pragma once
// How a tree selection behaves: with the run-time settings of the form, or
// with an only-leaf rule of its own.

struct TOrviTreeSelectOperateInfo
{
    bool IsUseRunTime = false;
    bool IsOnlySelectLeafNode = false;
};

class TOrviTreeSelectOperateInfoFactory
{
public:
    TOrviTreeSelectOperateInfoFactory() = delete;

    static TOrviTreeSelectOperateInfo CreateRunTimeTreeOperateInfo() { return {true, false}; }
    static TOrviTreeSelectOperateInfo CreateNotRunTimeOperateInfo(bool IsOnlySelectLeafNode)
    {
        return {false, IsOnlySelectLeafNode};
    }
};
