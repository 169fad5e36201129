#include "XlsFormulaDecoder.h"

#include "FormatSettings.h"
#include "XlsRecord.h"

#include <QtCore/QStringList>
#include <QtCore/QtEndian>

#include <array>
#include <cstring>

namespace {

constexpr int XlsMaxColumn = 255;

const std::array<const char *, 15> XlsBinaryOperators{"+", "-", "*", "/", "^", "&", "<", "<=", "=", ">=", ">", "<>",
                                                      nullptr, ",", ":"};

const QString XlsValMissing = QStringLiteral("<Val missing>");

// A bounded run of bytes with a read position.
class TXlsByteCursor
{
public:
    TXlsByteCursor(const char *AData, int ASize) : FData(AData), FSize(ASize) {}

    bool AtEnd() const { return FPos >= FSize; }
    void Skip(qint64 ACount) { Take(ACount); }
    std::uint8_t Byte() { return std::uint8_t(*Take(1)); }
    std::uint16_t Word() { return qFromLittleEndian<quint16>(Take(2)); }
    double Double()
    {
        const quint64 bits = qFromLittleEndian<quint64>(Take(8));
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // ACount characters after an option byte: 16-bit or 8-bit (Latin-1).
    QString Text(int ACount)
    {
        const bool wide = Byte() & 0x01;
        const char *bytes = Take(qint64(ACount) * (wide ? 2 : 1));
        if (!wide)
            return QString::fromLatin1(bytes, ACount);
        QString text(ACount, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(bytes, ACount, text.data());
        return text;
    }

private:
    const char *Take(qint64 ACount)
    {
        if (ACount < 0 || FPos + ACount > FSize)
            RaiseXlsReadFault();
        const char *at = FData + FPos;
        FPos += ACount;
        return at;
    }

    const char *FData;
    qint64 FSize;
    qint64 FPos = 0;
};

QString XlsColumnText(int ACol)
{
    if (ACol < 26)
        return QChar(u'A' + ACol);
    return QString(QChar(u'A' + ACol / 26 - 1)) + QChar(u'A' + ACol % 26);
}

QString UnknownTokenText(std::uint8_t AToken)
{
    return QStringLiteral("Unknown ptg[%1]").arg(QString::number(AToken, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

class TXlsFormulaDecoder
{
public:
    TXlsFormulaDecoder(const QByteArray &ATokens, int ALength, const TGetNameEvent &AGetName, int ARow, int ACol)
        : FTokens(ATokens.constData(), qBound(0, ALength, int(ATokens.size()))),
          FArrays(ATokens.constData() + qBound(0, ALength, int(ATokens.size())),
                  int(ATokens.size()) - qBound(0, ALength, int(ATokens.size()))),
          FGetName(AGetName), FRow(ARow), FCol(ACol)
    {
        if (ALength > ATokens.size())
            RaiseXlsReadFault();
    }

    QString Decode()
    {
        while (!FTokens.AtEnd() && DecodeToken(FTokens.Byte())) {
        }
        return FStack.isEmpty() ? QStringLiteral("[ERROR]") : FStack.last();
    }

private:
    bool DecodeToken(std::uint8_t AToken);
    bool DecodeOperator(std::uint8_t AToken);
    // False for a class base it does not know.
    bool DecodeOperand(std::uint8_t ABase);
    void Push(const QString &AText);
    QString Pop();
    QStringList PopArgs(int ACount);
    void Attribute();
    void Function();
    void FunctionVarArgs();
    QString ArrayConstant();
    QString ArrayValue();
    QString CellText(std::uint16_t ARow, std::uint16_t AColWord, bool ARelativeToCell) const;
    QString AreaText(bool ARelativeToCell);
    QString SheetText(std::uint16_t AIndex) const;
    QString Name(TNameType AType, int ASheet, int AName) const;

    TXlsByteCursor FTokens;
    TXlsByteCursor FArrays;
    const TGetNameEvent &FGetName;
    QStringList FStack;
    int FRow;
    int FCol;
};

void TXlsFormulaDecoder::Push(const QString &AText)
{
    if (AText.size() > XlsFormulaMaxText)
        RaiseXlsReadFault();
    FStack.append(AText);
}

QString TXlsFormulaDecoder::Pop()
{
    if (FStack.isEmpty())
        RaiseXlsReadFault();
    return FStack.takeLast();
}

QStringList TXlsFormulaDecoder::PopArgs(int ACount)
{
    if (ACount < 0 || ACount > FStack.size())
        RaiseXlsReadFault();
    const QStringList args = FStack.mid(FStack.size() - ACount);
    FStack.resize(FStack.size() - ACount);
    return args;
}

QString TXlsFormulaDecoder::Name(TNameType AType, int ASheet, int AName) const
{
    return FGetName ? FGetName(AType, ASheet, AName) : QStringLiteral("#NAME?");
}

// Returns false where decoding stops (an unknown token).
// Operand codes come in three classes (0x20, 0x40, 0x60) of one meaning;
// codes above 0x7F are none. An unknown code stops, named as read.
bool TXlsFormulaDecoder::DecodeToken(std::uint8_t AToken)
{
    if (AToken < 0x20)
        return DecodeOperator(AToken);
    if (AToken <= 0x7F && DecodeOperand(std::uint8_t((AToken & 0x1F) | 0x20)))
        return true;
    Push(UnknownTokenText(AToken));
    return false;
}

bool TXlsFormulaDecoder::DecodeOperator(std::uint8_t AToken)
{
    switch (AToken) {
    case 0x01: FTokens.Skip(4); return true;
    case 0x12: return true;
    case 0x13: FStack.isEmpty() ? Push(XlsValMissing) : Push(QLatin1Char('-') + Pop()); return true;
    case 0x14: FStack.isEmpty() ? Push(XlsValMissing) : Push(Pop() + QLatin1Char('%')); return true;
    case 0x15: Push(QLatin1Char('(') + Pop() + QLatin1Char(')')); return true;
    case 0x16: Push(QString()); return true;
    case 0x17: {
        const std::uint8_t count = FTokens.Byte();
        Push(QLatin1Char('"') + FTokens.Text(count) + QLatin1Char('"'));
        return true;
    }
    case 0x19: Attribute(); return true;
    case 0x1C: Push(ErrorCodeToText(FTokens.Byte())); return true;
    case 0x1D: Push(FTokens.Byte() ? QStringLiteral("True") : QStringLiteral("False")); return true;
    case 0x1E: Push(QString::number(FTokens.Word())); return true;
    case 0x1F: Push(plat::FormatGeneralInvariant(FTokens.Double(), 15)); return true;
    default: break;
    }
    if ((AToken >= 0x03 && AToken <= 0x0E) || AToken == 0x10 || AToken == 0x11) {
        if (FStack.size() < 2) {
            Push(XlsValMissing);
            return true;
        }
        const QString right = Pop();
        Push(Pop() + QLatin1String(XlsBinaryOperators[AToken - 0x03]) + right);
        return true;
    }
    Push(UnknownTokenText(AToken));
    return false;
}

void TXlsFormulaDecoder::Attribute()
{
    const std::uint8_t options = FTokens.Byte();
    const std::uint16_t data = FTokens.Word();
    if (options & 0x04)
        FTokens.Skip(2 * (qint64(data) + 1));
    else if (options & 0x10)
        Push(QStringLiteral("SUM(") + Pop() + QLatin1Char(')'));
}

void TXlsFormulaDecoder::Function()
{
    const std::uint16_t index = FTokens.Word();
    TXlsFunctionInfo info;
    if (!XlsFunctionInfo(index, info)) {
        Push(QStringLiteral("?<%1>?(").arg(index) + Pop() + QLatin1Char(')'));
        return;
    }
    const QStringList args = PopArgs(info.MinArgs);
    Push(QLatin1String(info.Name) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')'));
}

void TXlsFormulaDecoder::FunctionVarArgs()
{
    int count = FTokens.Byte() & 0x7F;
    const int index = FTokens.Word() & 0x7FFF;
    TXlsFunctionInfo info;
    QString name;
    if (!XlsFunctionInfo(index, info) || (info.Name[0] >= '0' && info.Name[0] <= '9')) {
        // Named by its first argument (add-in and macro functions).
        if (count < 1 || count > FStack.size())
            RaiseXlsReadFault();
        name = FStack.takeAt(FStack.size() - count);
        --count;
    } else {
        name = QLatin1String(info.Name);
    }
    const QStringList args = PopArgs(count);
    Push(name + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')'));
}

bool TXlsFormulaDecoder::DecodeOperand(std::uint8_t ABase)
{
    switch (ABase) {
    case 0x20: FTokens.Skip(7); Push(ArrayConstant()); return true;
    case 0x21: Function(); return true;
    case 0x22: FunctionVarArgs(); return true;
    case 0x23: {
        const int name = FTokens.Word();
        FTokens.Skip(2);
        Push(Name(TNameType::ntName, -1, name));
        return true;
    }
    case 0x24:
    case 0x2C: {
        const std::uint16_t row = FTokens.Word();
        Push(CellText(row, FTokens.Word(), ABase == 0x2C));
        return true;
    }
    case 0x25:
    case 0x2D: Push(AreaText(ABase == 0x2D)); return true;
    case 0x26:
    case 0x27:
    case 0x28: FTokens.Skip(6); return true;
    case 0x29: FTokens.Skip(2); return true;
    case 0x2A: FTokens.Skip(4); Push(QStringLiteral("#REF!")); return true;
    case 0x2B: FTokens.Skip(8); Push(QStringLiteral("#REF!")); return true;
    case 0x39: {
        const int sheet = FTokens.Word();
        const int name = FTokens.Word();
        FTokens.Skip(2);
        Push(Name(TNameType::ntExternSheet, sheet, name));
        return true;
    }
    case 0x3A: {
        const QString sheet = SheetText(FTokens.Word());
        const std::uint16_t row = FTokens.Word();
        Push(sheet + CellText(row, FTokens.Word(), false));
        return true;
    }
    case 0x3B: {
        const QString sheet = Name(TNameType::ntExternSheet, FTokens.Word(), -1);
        Push(sheet + AreaText(false));
        return true;
    }
    case 0x3C:
    case 0x3D: {
        const QString sheet = Name(TNameType::ntExternSheet, FTokens.Word(), -1);
        FTokens.Skip(ABase == 0x3C ? 4 : 8);
        Push(sheet + QStringLiteral("#REF!"));
        return true;
    }
    default: break;
    }
    return false;
}

// A sheet text that starts with a digit is quoted, its "!" kept outside.
QString TXlsFormulaDecoder::SheetText(std::uint16_t AIndex) const
{
    QString sheet = Name(TNameType::ntExternSheet, AIndex, -1);
    if (!sheet.isEmpty() && sheet[0].isDigit()) {
        const bool bang = sheet.endsWith(QLatin1Char('!'));
        sheet = QLatin1Char('\'') + (bang ? sheet.chopped(1) : sheet) + QLatin1Char('\'') + (bang ? QStringLiteral("!") : QString());
    }
    return sheet;
}

QString TXlsFormulaDecoder::CellText(std::uint16_t ARow, std::uint16_t AColWord, bool ARelativeToCell) const
{
    const bool relCol = AColWord & 0x4000;
    const bool relRow = AColWord & 0x8000;
    int col = AColWord & 0x3FFF;
    int row = ARow;
    if (ARelativeToCell && relCol)
        col = (FCol + std::int8_t(AColWord & 0xFF)) & 0xFF;
    if (ARelativeToCell && relRow)
        row = (FRow + std::int16_t(ARow)) & 0xFFFF;
    return CellRefToText(col, row, !relCol, !relRow);
}

QString TXlsFormulaDecoder::AreaText(bool ARelativeToCell)
{
    const std::uint16_t firstRow = FTokens.Word();
    const std::uint16_t lastRow = FTokens.Word();
    const std::uint16_t firstCol = FTokens.Word();
    const std::uint16_t lastCol = FTokens.Word();
    return CellText(firstRow, firstCol, ARelativeToCell) + QLatin1Char(':') + CellText(lastRow, lastCol, ARelativeToCell);
}

// {v,v;v,v}: columns by ",", rows by ";"; the values follow the token array.
QString TXlsFormulaDecoder::ArrayConstant()
{
    const int cols = FArrays.Byte() + 1;
    const int rows = FArrays.Word() + 1;
    QString text = QStringLiteral("{");
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (col > 0)
                text += QLatin1Char(',');
            text += ArrayValue();
            if (text.size() > XlsFormulaMaxText)
                RaiseXlsReadFault();
        }
        if (row + 1 < rows)
            text += QLatin1Char(';');
    }
    return text + QLatin1Char('}');
}

QString TXlsFormulaDecoder::ArrayValue()
{
    switch (FArrays.Byte()) {
    case 0x01: return plat::FormatGeneralInvariant(FArrays.Double(), 15);
    case 0x02: {
        const std::uint16_t count = FArrays.Word();
        return QLatin1Char('"') + FArrays.Text(count) + QLatin1Char('"');
    }
    case 0x04: {
        const bool value = FArrays.Byte();
        FArrays.Skip(7);
        return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    case 0x10: {
        const QString error = ErrorCodeToText(FArrays.Byte());
        FArrays.Skip(7);
        return error;
    }
    default: FArrays.Skip(8); return QString();
    }
}

} // namespace

QString TokensToFormulaText(const QByteArray &ATokens, int ALength, const TGetNameEvent &AGetName, int ARow,
                            int ACol)
{
    return TXlsFormulaDecoder(ATokens, ALength, AGetName, ARow, ACol).Decode();
}

QString CellRefToText(int ACol, int ARow, bool AAbsCol, bool AAbsRow)
{
    if (ACol < 0 || ACol > XlsMaxColumn)
        return QStringLiteral("#REF!");
    QString text;
    if (AAbsCol)
        text += QLatin1Char('$');
    text += XlsColumnText(ACol);
    if (AAbsRow)
        text += QLatin1Char('$');
    return text + QString::number(ARow + 1);
}
