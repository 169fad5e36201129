#pragma once
// Shared by the data-source definition classes.

#include <memory>

class TOrviDataSrcDefine;

// A new object of ASource's class with ASource assigned into it.
template <class T>
std::unique_ptr<TOrviDataSrcDefine> OrviCloneDataSrc(const T &ASource)
{
    auto result = std::make_unique<T>();
    result->Assign(&ASource);
    return result;
}
