/*
 * Builds the list of built-in worksheet functions from a static table of signatures. Registration
 * walks the table, pairs each entry with the implementation that StdFunctionOf returns for the
 * same number, and stores the finished definition at the list position equal to that number. The
 * number is therefore the one link between signature, code and position, and it has to agree in
 * this table and in the one behind StdFunctionOf. Shared() builds its instance on first use and
 * hands it out as const.
 */
#include "GxStdFunctionList.h"

#include "GxStdFunctions_p.h"

namespace {

// One row of the table: the signature and help text of a function, without its code.
struct TStdFunctionEntry
{
    std::int32_t ID;
    const char16_t *Name;
    // May be shorter than the number of arguments accepted: SUM lists one type and takes an
    // unlimited number of arguments.
    std::vector<TGxFuncParamType> ParamTypes;
    TGxFuncParamType ResultType;
    // The implementations index their required arguments without a size check: ROUND reads
    // AParams[1] because its minimum is 2. Lowering a minimum here therefore needs a matching
    // check there.
    std::int32_t Min;
    std::int32_t Max; // -1: no limit
    const char16_t *Description;
};

// The numbers follow the spreadsheet file format's built-in function table
// where it has the function; 1003, 1004, 10001 and 10002 are our own.
const std::vector<TStdFunctionEntry> &StdFunctionTable()
{
    // A new row also needs an entry under the same number in StdFunctions(). Without it,
    // StdFunctionOf returns an empty function and the definition has no code to run.
    static const std::vector<TStdFunctionEntry> table = {
        {0, u"COUNT", {ptVar}, ptNumber, 1, -1, u"返回包含数字的单元格的个数以及返回参数列表中的数字个数"},
        {1, u"IF", {ptBoolean, ptVar, ptVar}, ptVar, 1, 3, u"判断是否满足某个条件，如果满足返回一个值，如果不满足返回另外一个值"},
        {4, u"SUM", {ptVar}, ptNumber, 1, -1, u"计算单元格区域中所有数值的和"},
        {5, u"AVERAGE", {ptVar}, ptNumber, 1, -1, u"返回其参数的算术平均值"},
        {6, u"MIN", {ptNumber}, ptNumber, 1, -1, u"返回一组数值中的最小值，忽略逻辑值及文本"},
        {7, u"MAX", {ptNumber}, ptNumber, 1, -1, u"返回一组数值中的最大值，忽略逻辑值及文本"},
        {8, u"ROW", {ptRef}, ptNumber, 0, 1, u"返回一个引用的行号"},
        {9, u"COLUMN", {ptRef}, ptNumber, 0, 1, u"返回一个引用的列号"},
        {12, u"STDEV", {ptNumber}, ptNumber, 1, -1, u"估算基于给定样本的标准偏差(忽略样本中的逻辑值和文本)"},
        {13, u"DOLLAR", {ptNumber, ptNumber}, ptString, 2, 2, u"按照货币格式及给定的小数位数，将数字转换成文本"},
        {14, u"FIXED", {ptNumber, ptNumber, ptBoolean}, ptString, 3, 3, u"用定点小数格式将数值舍入成特定位数并返回带或不带千分位符的文本"},
        {15, u"SIN", {ptNumber}, ptNumber, 1, 1, u"返回给定角度的正弦值"},
        {16, u"COS", {ptNumber}, ptNumber, 1, 1, u"返回给定角度的余弦值"},
        {17, u"TAN", {ptNumber}, ptNumber, 1, 1, u"返回给定角度的正切值"},
        {18, u"ATAN", {ptNumber}, ptNumber, 1, 1, u"返回反正切值，以弧度表示，大小在-pi/2到pi/2之间"},
        {19, u"PI", {}, ptNumber, 0, 0, u"返回圆周率Pi的值，3.14159265358979，精确到15位"},
        {20, u"SQRT", {ptNumber}, ptNumber, 1, 1, u"返回数值的平方根 SQTR(number)"},
        {21, u"EXP", {ptNumber}, ptNumber, 1, 1, u"返回e的n次方 EXP(number)"},
        {22, u"LN", {ptNumber}, ptNumber, 1, 1, u"返回给定数值的自然对数 LN(number)"},
        {23, u"LOG10", {ptNumber}, ptNumber, 1, 1, u"返回给定数值以10为底数的对数 LOG10(number)"},
        {24, u"ABS", {ptNumber}, ptNumber, 1, 1, u"求绝对值 ABS(number)"},
        {25, u"INT", {ptNumber}, ptNumber, 1, 1, u"将数值向下取整为最接近的整数"},
        {26, u"SIGN", {ptNumber}, ptNumber, 1, 1, u"返回数字的正负号：为正时，返回1；为0时，返回0； 为负时，返回-1"},
        {27, u"ROUND", {ptNumber, ptNumber}, ptNumber, 2, 2, u"按指定的位数对数值进行四舍五入 ROUND(nuber, num_digits)"},
        {30, u"REPT", {ptString, ptNumber}, ptString, 2, 2, u"根据指定次数重复文本。可用REPT在一个单元格中重复填写一个文本字符串 REPT(text, number_times)"},
        {31, u"MID", {ptString, ptNumber, ptNumber}, ptString, 3, 3, u"返回文本字符串中从指定位置开始的特定数目的字符，该数目由用户指定 MID(text, start_num, num_chars)"},
        {32, u"LEN", {ptString}, ptNumber, 1, 1, u"返回文本字符串中的字符个数 LEN(text)"},
        {36, u"AND", {ptBoolean}, ptBoolean, 1, -1, u""},
        {37, u"OR", {ptBoolean}, ptBoolean, 1, -1, u""},
        {63, u"RAND", {}, ptNumber, 0, 0, u"返回大于等于0且小于1的平均分布随机数"},
        {65, u"DATE", {ptNumber, ptNumber, ptNumber}, ptDate, 3, 3, u""},
        {66, u"TIME", {ptNumber, ptNumber, ptNumber}, ptNumber, 3, 3, u""},
        {67, u"DAY", {ptNumber}, ptNumber, 1, 1, u""},
        {68, u"MONTH", {ptNumber}, ptNumber, 1, 1, u""},
        {69, u"YEAR", {ptNumber}, ptNumber, 1, 1, u""},
        {74, u"NOW", {}, ptDateTime, 0, 0, u""},
        {124, u"FIND", {ptString, ptString, ptNumber}, ptNumber, 2, 3, u""},
        {169, u"COUNTA", {ptVar}, ptNumber, 1, -1, u"计算区域中非空单元格个数 COUNTA"},
        {193, u"STDEVP", {ptNumber}, ptNumber, 1, -1, u"估算基于给定样本总体的标准偏差(忽略样本中的逻辑值和文本)"},
        {212, u"ROUNDUP", {ptNumber, ptNumber}, ptNumber, 2, 2, u""},
        {213, u"ROUNDDOWN", {ptNumber, ptNumber}, ptNumber, 2, 2, u""},
        {221, u"TODAY", {}, ptDate, 0, 0, u""},
        {229, u"SINH", {ptNumber}, ptNumber, 1, 1, u"返回双曲正弦值"},
        {230, u"COSH", {ptNumber}, ptNumber, 1, 1, u"返回双曲余弦值"},
        {231, u"TANH", {ptNumber}, ptNumber, 1, 1, u"返回双曲正切值"},
        {232, u"ASINH", {ptNumber}, ptNumber, 1, 1, u"返回反双曲正弦值"},
        {233, u"ACOSH", {ptNumber}, ptNumber, 1, 1, u"返回反双曲余弦值"},
        {234, u"ATANH", {ptNumber}, ptNumber, 1, 1, u"返回反双曲正切值"},
        {288, u"CEILING", {ptNumber, ptNumber}, ptNumber, 2, 2, u""},
        {337, u"POWER", {ptNumber, ptNumber}, ptNumber, 2, 2, u""},
        {342, u"RADIANS", {ptNumber}, ptNumber, 1, 1, u""},
        {343, u"DEGREES", {ptNumber}, ptNumber, 1, 1, u""},
        {1003, u"SEGMENT", {ptString, ptString, ptNumber}, ptString, 3, 3, u""},
        {1004, u"RANDBETWEEN", {ptNumber, ptNumber}, ptNumber, 2, 2, u"返回一个介于指定数字之间的随机数"},
        {10001, u"VAL", {ptString, ptVar}, ptVar, 1, -1, u""},
        {10002, u"RMB", {ptNumber}, ptString, 1, 1, u""},
    };
    return table;
}

} // namespace

TGxStdFunctionList::TGxStdFunctionList()
{
    // Each instance fills itself, so a list is complete as soon as it is constructed.
    RegisterStdFunctions();
}

const TGxStdFunctionList &TGxStdFunctionList::Shared()
{
    // A local static is built on the first call, and the language guarantees that this happens
    // once even if several threads arrive together.
    static const TGxStdFunctionList list;
    return list;
}

void TGxStdFunctionList::RegisterStdFunctions()
{
    for (const TStdFunctionEntry &entry : StdFunctionTable()) {
        AddStdFunction(entry.ID, QString::fromUtf16(entry.Name), entry.ParamTypes, entry.ResultType, entry.Min,
                       entry.Max, StdFunctionOf(entry.ID), QString::fromUtf16(entry.Description));
    }
}

// AID is used directly as an index, so it must not be negative. The definition lives on the heap,
// so the returned reference stays valid while the list grows. Adding the same number again
// replaces the earlier definition.
TGxFormulaFunctionDefine &TGxStdFunctionList::AddStdFunction(std::int32_t AID, const QString &AName,
                                                             const std::vector<TGxFuncParamType> &AParamTypes,
                                                             TGxFuncParamType AResultType,
                                                             std::int32_t AMinParamCount,
                                                             std::int32_t AMaxParamCount,
                                                             TGxFormulaFunction AFunction,
                                                             const QString &ADescription)
{
    const std::int32_t maxCount = AMaxParamCount < 0 ? GxUnlimitedParams : AMaxParamCount;
    // Runs before the list is touched, so a definition refused by an exception leaves the list as
    // it was. Mind the order of the arguments: the maximum comes before the minimum here, and
    // after it in the constructor below.
    CheckFunctionDefine(AName, std::int32_t(AParamTypes.size()), maxCount, AMinParamCount);
    auto define = std::make_unique<TGxFormulaFunctionDefine>(AID, AName, AParamTypes, AResultType, AMinParamCount,
                                                             maxCount, std::move(AFunction));
    define->SetDescription(ADescription);
    // Grows the list just far enough. If it ends at position 1 (IF) and SUM arrives with 4, it
    // grows to five slots, and 2 and 3 stay empty. Code that walks the list has to expect such
    // slots.
    if (std::size_t(AID) >= FList.size())
        FList.resize(std::size_t(AID) + 1);
    FList[std::size_t(AID)] = std::move(define);
    return *FList[std::size_t(AID)];
}
