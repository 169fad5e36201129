/*
 * Fills the function, constant and variable catalogues of the expression editor while the list
 * object is being constructed. Entries come from two kinds of source: function libraries, which
 * receive a catalogue and a loader call-back and add their own entries, and the constant tables
 * below, which AddMethods and AddConstants copy in. Catalogues and entries keep the order in which
 * they are added, so the order of statements in the constructor decides the order of the list. The
 * tables hold text only; nothing here evaluates an expression.
 */
#include "OrviClientExpressionList.h"

#include "OrviDateTimeFuncs.h"
#include "OrviIdentificationNoFuns.h"
#include "OrviMathFuncs.h"
#include "OrviParserExpress.h"
#include "OrviSetFuncs.h"
#include "OrviSystemVarObject.h"
#include "OrviTextFuncs.h"

#include <QtCore/QStringList>

#include <span>

namespace OrviClientExpressionListModule {

// One function entry of the fixed tables; an empty example shows as nothing.
struct TMethodText
{
    // Becomes both the caption and the inserted text, placeholders in angle brackets included.
    const char16_t *Syntax;
    const char16_t *Example;
    // The order syntax, example, usage matches AddMethodExpressItem; the loader call-back takes
    // usage before example.
    const char16_t *Usage;
};

// Adjacent literals join into one usage text, so the commas between fields matter: a lost one
// would merge two fields and leave Usage null. These rows follow the library's own text functions
// in the same catalogue.
constexpr TMethodText TextMethods[] = {
    {u"FIND(<要查找的字符串>,<被查找的字符串>,<开始位置>)", u"FIND(\"ab\",\"goabcabd\",5)=6",
     u"FIND用于查找其他文本串(within_text)内的文本串(find_text)，并从within_text的首字符开始返回find_text的起始位置编号。"
     u"此函数适用于双字节字符，它区分大小写但不允许使用通配符。"},
    {u"REPT(<字符串>,<重复次数>)", u"REPT(\"ruby,\",3)=ruby,ruby,ruby,",
     u"按照给定的次数重复显示文本。可以通过REPT函数对单元格进行重复填充。"},
    {u"CONCATENATE2(<分隔符>,<文本1>,<文本2>)", u"CONCATENATE2(\",\",\"ab\",\"cd\")=abcd",
     u"第一个参数中指定的分隔符，把后面的文本串起来。如我们想把C1和C2的文本字段在B1中都显示出来，我们可以写"
     u"=CONCATENATE2(\",\",IF(C1=TRUE,\"注塑\",\"\"), IF(C2=TRUE,\"印刷\",\"\"))，那么，如果C1、C2分别填写注塑和印刷，"
     u"那么 B1=注塑，印刷。如果C1和C2为空，B1=空。"},
    {u"TEXT(<数值>,<数字格式串>)", u"TEXT(0.1,\"0.00%\")=0.10%",
     u"将数值转换为按指定数字格式表示的文本，不能包含星号 (*)。 "},
};

constexpr TMethodText LogicMethods[] = {
    {u"OR(<条件1>,<条件2>)", u"OR(1+1=3,3>1)=TRUE", u"或"},
    {u"AND(<条件1>,<条件2>)", u"AND(1+1<2,1<3)=FALSE", u"与"},
};

// The results after "=" are typed in by hand. STDEV(1,3,5)=2, for instance, is the sample
// deviation: mean 3, squares 4+0+4=8, divided by 3-1, root of 4.
constexpr TMethodText MathMethods[] = {
    {u"ABS(<数值>)", u"ABS(-0.5)=0.5", u"返回某一参数的绝对值。"},
    {u"ROUND(<数值>,<小数位数>)", u"ROUND(3.141596,3)=3.142", u"按指定位数四舍五入某个数字。"},
    {u"ROUNDDOWN(<数值>,<小数位数>)", u"ROUNDDOWN(3.141596,3)=3.141", u"按绝对值减小的方向舍入某一数字。"},
    {u"ROUNDUP(<数值>,<小数位数>)", u"ROUNDUP(3.141596,3)=3.142", u"按绝对值增大的方向舍入一个数字。"},
    {u"CEILING(<数值>,<舍入基数>)", u"CEILING(3.141596,3)=6",
     u"将参数Number沿绝对值增大的方向，返回一个最接近的整数或基数significance的最小倍数。"},
    {u"INT(<数值>)", u"INT(35.501)=35", u"将任意实数向下取整为最接近的整数。"},
    {u"SQRT(<数值>)", u"SQRT(9)=3", u"返回某一正数的算术平方根。"},
    {u"POWER(<数值>,<幂>)", u"POWER(2,3)=8", u"返回给定数字的乘幂。"},
    {u"LOG10(<数值>)", u"LOG10(100)=2", u"返回以10为底的对数。"},
    {u"FIXED(<数值>,<小数位数>,<无逗号分隔符>)", u"FIXED(20.3569,4,TRUE)=20.357",
     u"按指定的小数位数四舍五入一个数，以小数格式设置后以文字串形式返回结果。"},
    {u"SIGN(<数值>)", u"SIGN(-3)=-1", u"返回数字的符号。正数返回1，零返回0，负数时返回-1。"},
    {u"STDEV(<数值1>, <数值2>,...)", u"STDEV(1,3,5)=2", u"估算样本的标准偏差。它反映了数据相对于平均值(mean)的离散程度。"},
};

// SIN, COS and TAN take radians, hence the RADIANS() in their examples. ASIN and ACOS have an
// empty example, which leaves the label "示例:" with nothing after it.
constexpr TMethodText GeometryMethods[] = {
    {u"SIN(<弧度>)", u"SIN(RADIANS(30))=0.5", u"返回某一角度的正弦值。"},
    {u"SINH(<数值>)", u"SINH(RADIANS(30))=0.547853474", u"返回任意实数的双曲正弦值。"},
    {u"ASINH(<数值>)", u"ASINH(10)=2.99822295", u"返回参数的反双曲正弦值。"},
    {u"ASIN(<数值>)", u"", u"反正弦函数"},
    {u"COS(<弧度>)", u"COS(RADIANS(60))=0.5", u"返回某一角度的余弦值。"},
    {u"COSH(<数值>)", u"COSH(0)=1", u"返回参数的双曲余弦值。"},
    {u"ACOSH(<数值>)", u"ACOSH(1)=0", u"返回参数的反双曲余弦值。"},
    {u"ACOS(<数值>)", u"", u"反余弦函数"},
    {u"TAN(<弧度>)", u"TAN(RADIANS(45))=1", u"返回某一角度的正切值。"},
    {u"TANH(<数值>)", u"TANH(0.5)=0.462117157", u"返回任意实数的双曲正切值。"},
    {u"ATAN(<数值>)", u"ATAN(1)*180/PI()=45", u"返回参数的反正切值。返回的数值以弧度表示，大小在-π/2～π/2之间。"},
    {u"ATANH(<数值>)", u"ATANH(0.76159416)=1.00000001", u"返回参数的反双曲正切值，参数必须在-1～1之间(不包括-1和1)。"},
    {u"DEGREES(<弧度>)", u"DEGREES(3.141592654)=180", u"将弧度转换为度。"},
    {u"RADIANS(<角度>)", u"RADIANS(360)=6.283185307", u"将一个表示角度的数值或参数转换为弧度。"},
    {u"PI()", u"2*PI()*PI()=19.7392088", u"返回圆周率π，精确到小数点后14位。"},
};

constexpr TMethodText MoneyMethods[] = {
    {u"RMB(<数值>)", u"RMB(16)=壹拾陆元整", u"把数字转换为人民币文字格式"},
};

// Each value is inserted behind its catalogue's name, so equal words in different tables stay
// distinct: "是" gives "常量.是" from this table and "询问框结果常量.是" from DlgResults.
constexpr const char16_t *Constants[] = {u"是", u"否", u"空", u"换行符"};
constexpr const char16_t *AgentStates[] = {u"准备中", u"准备就绪", u"用户锁定", u"通话中", u"线路忙"};
constexpr const char16_t *OperateTypes[] = {u"班长监听", u"呼叫转接",     u"准备就绪", u"坐席咨询",
                                            u"咨询转移呼叫", u"咨询返回", u"三方通话", u"用户静音",
                                            u"取消用户静音", u"坐席主动外呼", u"坐席强插", u"坐席强拆"};
constexpr const char16_t *DlgResults[] = {u"是",   u"否",   u"确定", u"取消", u"终止", u"重试",
                                          u"忽略", u"全部", u"全否", u"全是", u"关闭"};

// The span takes its length from the array passed in, so a new table row needs no count changed
// elsewhere.
void AddMethods(TOrviExpressionCatalog &ACatalog, std::span<const TMethodText> AMethods)
{
    // fromUtf16 without a length reads up to the terminating zero and copies, so entries do not
    // point into the tables.
    for (const TMethodText &method : AMethods)
        ACatalog.AddMethodExpressItem(QString::fromUtf16(method.Syntax), QString::fromUtf16(method.Example),
                                      QString::fromUtf16(method.Usage));
}

// Leaves the description out, so each entry shows its own value as description.
void AddConstants(TOrviExpressionCatalog &ACatalog, std::span<const char16_t *const> AValues)
{
    for (const char16_t *value : AValues)
        ACatalog.AddExpressItem(QString::fromUtf16(value));
}

} // namespace OrviClientExpressionListModule

TOrviClientExpressionList::TOrviClientExpressionList()
{
    using namespace OrviClientExpressionListModule;
    // One call-back serves each library below; it adds to whichever catalogue the library passes
    // back as sender.
    const TOrviFunDefineLoader loader = FunDefineLoader();

    // The reference stays valid while further catalogues are added, because the list holds them by
    // pointer. Two libraries fill this one catalogue, one after the other.
    TOrviExpressionCatalog &dates = AddCatalog(QStringLiteral("日期与时间函数"));
    TOrviDateTimeFuncs::LoadFunDefine(&dates, loader);
    TOrviDateTimeFuncs2::LoadFunDefine(&dates, loader);

    TOrviExpressionCatalog &texts = AddCatalog(QStringLiteral("字符串函数"));
    TOrviTextFuncs::LoadFunDefine(&texts, loader);
    AddMethods(texts, TextMethods);

    AddMethods(AddCatalog(QStringLiteral("逻辑函数")), LogicMethods);
    // For constants the catalogue name is part of the inserted text, so renaming one of these four
    // also changes the expressions the editor produces from it.
    AddConstants(AddCatalog(QStringLiteral("常量")), Constants);
    AddConstants(AddCatalog(QStringLiteral("座席状态常量")), AgentStates);
    AddConstants(AddCatalog(QStringLiteral("通讯操作类型常量")), OperateTypes);
    AddConstants(AddCatalog(QStringLiteral("询问框结果常量")), DlgResults);

    // The variable names are asked for once, here; a name added to the system variables later does
    // not appear in an existing list. They are inserted with the prefix "系统变量.".
    TOrviExpressionCatalog &vars = AddCatalog(QStringLiteral("系统变量"));
    QStringList names;
    TOrviSystemVarObject::GetVarList(names);
    for (const QString &name : names)
        vars.AddExpressItem(name);

    // Here the table rows come before the library's functions, the reverse of the text catalogue.
    TOrviExpressionCatalog &maths = AddCatalog(QStringLiteral("数学函数"));
    AddMethods(maths, MathMethods);
    TOrviMathFuncs::LoadFunDefine(&maths, loader);

    TOrviSetFuncs::LoadFunDefine(&AddCatalog(QStringLiteral("集合函数")), loader);
    AddMethods(AddCatalog(QStringLiteral("几何函数")), GeometryMethods);
    AddMethods(AddCatalog(QStringLiteral("货币函数")), MoneyMethods);
    TOrviParserExpress::LoadFunDefine(&AddCatalog(QStringLiteral("求值函数")), loader);
    TOrviIdentificationNoFuns::LoadFunDefine(&AddCatalog(QStringLiteral("证件号码相关")), loader);
}
