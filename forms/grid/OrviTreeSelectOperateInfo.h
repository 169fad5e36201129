#pragma once
// The two settings records of tree selection: at run time any node may be
// chosen; elsewhere the caller says whether only leaves may.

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
