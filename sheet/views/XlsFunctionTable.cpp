#include "XlsFormulaDecoder.h"

#include <array>

namespace {

// The built-in worksheet functions of BIFF8 by number: minimum and maximum
// argument count (99: variable) and name. Numbers that only macro sheets
// use have no entry.
constexpr std::array<TXlsFunctionInfo, 368> XlsFunctions{{
    {0, 99, "COUNT"}, // 0
    {2, 3, "IF"}, // 1
    {1, 1, "ISNA"}, // 2
    {1, 1, "ISERROR"}, // 3
    {0, 99, "SUM"}, // 4
    {1, 99, "AVERAGE"}, // 5
    {1, 99, "MIN"}, // 6
    {1, 99, "MAX"}, // 7
    {0, 1, "ROW"}, // 8
    {0, 1, "COLUMN"}, // 9
    {0, 0, "NA"}, // 10
    {2, 99, "NPV"}, // 11
    {1, 99, "STDEV"}, // 12
    {1, 2, "DOLLAR"}, // 13
    {2, 3, "FIXED"}, // 14
    {1, 1, "SIN"}, // 15
    {1, 1, "COS"}, // 16
    {1, 1, "TAN"}, // 17
    {1, 1, "ATAN"}, // 18
    {0, 0, "PI"}, // 19
    {1, 1, "SQRT"}, // 20
    {1, 1, "EXP"}, // 21
    {1, 1, "LN"}, // 22
    {1, 1, "LOG10"}, // 23
    {1, 1, "ABS"}, // 24
    {1, 1, "INT"}, // 25
    {1, 1, "SIGN"}, // 26
    {2, 2, "ROUND"}, // 27
    {2, 3, "LOOKUP"}, // 28
    {2, 4, "INDEX"}, // 29
    {2, 2, "REPT"}, // 30
    {3, 3, "MID"}, // 31
    {1, 1, "LEN"}, // 32
    {1, 1, "VALUE"}, // 33
    {0, 0, "TRUE"}, // 34
    {0, 0, "FALSE"}, // 35
    {1, 99, "AND"}, // 36
    {1, 99, "OR"}, // 37
    {1, 1, "NOT"}, // 38
    {2, 2, "MOD"}, // 39
    {3, 3, "DCOUNT"}, // 40
    {3, 3, "DSUM"}, // 41
    {3, 3, "DAVERAGE"}, // 42
    {3, 3, "DMIN"}, // 43
    {3, 3, "DMAX"}, // 44
    {3, 3, "DSTDEV"}, // 45
    {1, 99, "VAR"}, // 46
    {3, 3, "DVAR"}, // 47
    {2, 2, "TEXT"}, // 48
    {1, 4, "LINEST"}, // 49
    {1, 4, "TREND"}, // 50
    {1, 4, "LOGEST"}, // 51
    {1, 4, "GROWTH"}, // 52
    {-1, -1, nullptr}, // 53: macro sheets only
    {-1, -1, nullptr}, // 54: macro sheets only
    {-1, -1, nullptr}, // 55: macro sheets only
    {3, 5, "PV"}, // 56
    {3, 5, "FV"}, // 57
    {3, 5, "NPER"}, // 58
    {3, 5, "PMT"}, // 59
    {3, 6, "RATE"}, // 60
    {3, 3, "MIRR"}, // 61
    {1, 2, "IRR"}, // 62
    {0, 0, "RAND"}, // 63
    {2, 3, "MATCH"}, // 64
    {3, 3, "DATE"}, // 65
    {3, 3, "TIME"}, // 66
    {1, 1, "DAY"}, // 67
    {1, 1, "MONTH"}, // 68
    {1, 1, "YEAR"}, // 69
    {1, 2, "WEEKDAY"}, // 70
    {1, 1, "HOUR"}, // 71
    {1, 1, "MINUTE"}, // 72
    {1, 1, "SECOND"}, // 73
    {0, 0, "NOW"}, // 74
    {1, 1, "AREAS"}, // 75
    {1, 1, "ROWS"}, // 76
    {1, 1, "COLUMNS"}, // 77
    {3, 5, "OFFSET"}, // 78
    {-1, -1, nullptr}, // 79: macro sheets only
    {-1, -1, nullptr}, // 80: macro sheets only
    {-1, -1, nullptr}, // 81: macro sheets only
    {2, 3, "SEARCH"}, // 82
    {1, 1, "TRANSPOSE"}, // 83
    {-1, -1, nullptr}, // 84: macro sheets only
    {-1, -1, nullptr}, // 85: macro sheets only
    {1, 1, "TYPE"}, // 86
    {-1, -1, nullptr}, // 87: macro sheets only
    {-1, -1, nullptr}, // 88: macro sheets only
    {-1, -1, nullptr}, // 89: macro sheets only
    {-1, -1, nullptr}, // 90: macro sheets only
    {-1, -1, nullptr}, // 91: macro sheets only
    {4, 4, "SERIESSUM"}, // 92
    {-1, -1, nullptr}, // 93: macro sheets only
    {-1, -1, nullptr}, // 94: macro sheets only
    {-1, -1, nullptr}, // 95: macro sheets only
    {-1, -1, nullptr}, // 96: macro sheets only
    {2, 2, "ATAN2"}, // 97
    {1, 1, "ASIN"}, // 98
    {1, 1, "ACOS"}, // 99
    {2, 99, "CHOOSE"}, // 100
    {3, 4, "HLOOKUP"}, // 101
    {3, 4, "VLOOKUP"}, // 102
    {-1, -1, nullptr}, // 103: macro sheets only
    {-1, -1, nullptr}, // 104: macro sheets only
    {1, 1, "ISREF"}, // 105
    {-1, -1, nullptr}, // 106: macro sheets only
    {-1, -1, nullptr}, // 107: macro sheets only
    {-1, -1, nullptr}, // 108: macro sheets only
    {1, 2, "LOG"}, // 109
    {-1, -1, nullptr}, // 110: macro sheets only
    {1, 1, "CHAR"}, // 111
    {1, 1, "LOWER"}, // 112
    {1, 1, "UPPER"}, // 113
    {1, 1, "PROPER"}, // 114
    {1, 2, "LEFT"}, // 115
    {1, 2, "RIGHT"}, // 116
    {2, 2, "EXACT"}, // 117
    {1, 1, "TRIM"}, // 118
    {4, 4, "REPLACE"}, // 119
    {3, 4, "SUBSTITUTE"}, // 120
    {1, 1, "CODE"}, // 121
    {-1, -1, nullptr}, // 122: macro sheets only
    {-1, -1, nullptr}, // 123: macro sheets only
    {2, 3, "FIND"}, // 124
    {1, 2, "CELL"}, // 125
    {1, 1, "ISERR"}, // 126
    {1, 1, "ISTEXT"}, // 127
    {1, 1, "ISNUMBER"}, // 128
    {1, 1, "ISBLANK"}, // 129
    {1, 1, "T"}, // 130
    {1, 1, "N"}, // 131
    {-1, -1, nullptr}, // 132: macro sheets only
    {-1, -1, nullptr}, // 133: macro sheets only
    {-1, -1, nullptr}, // 134: macro sheets only
    {-1, -1, nullptr}, // 135: macro sheets only
    {-1, -1, nullptr}, // 136: macro sheets only
    {-1, -1, nullptr}, // 137: macro sheets only
    {-1, -1, nullptr}, // 138: macro sheets only
    {-1, -1, nullptr}, // 139: macro sheets only
    {1, 1, "DATEVALUE"}, // 140
    {1, 1, "TIMEVALUE"}, // 141
    {3, 3, "SLN"}, // 142
    {4, 4, "SYD"}, // 143
    {4, 5, "DDB"}, // 144
    {-1, -1, nullptr}, // 145: macro sheets only
    {-1, -1, nullptr}, // 146: macro sheets only
    {-1, -1, nullptr}, // 147: macro sheets only
    {1, 2, "INDIRECT"}, // 148
    {-1, -1, nullptr}, // 149: macro sheets only
    {-1, -1, nullptr}, // 150: macro sheets only
    {-1, -1, nullptr}, // 151: macro sheets only
    {-1, -1, nullptr}, // 152: macro sheets only
    {-1, -1, nullptr}, // 153: macro sheets only
    {-1, -1, nullptr}, // 154: macro sheets only
    {-1, -1, nullptr}, // 155: macro sheets only
    {-1, -1, nullptr}, // 156: macro sheets only
    {-1, -1, nullptr}, // 157: macro sheets only
    {-1, -1, nullptr}, // 158: macro sheets only
    {-1, -1, nullptr}, // 159: macro sheets only
    {-1, -1, nullptr}, // 160: macro sheets only
    {-1, -1, nullptr}, // 161: macro sheets only
    {1, 1, "CLEAN"}, // 162
    {1, 1, "MDETERM"}, // 163
    {1, 1, "MINVERSE"}, // 164
    {2, 2, "MMULT"}, // 165
    {-1, -1, nullptr}, // 166: macro sheets only
    {4, 6, "IPMT"}, // 167
    {4, 6, "PPMT"}, // 168
    {0, 99, "COUNTA"}, // 169
    {-1, -1, nullptr}, // 170: macro sheets only
    {-1, -1, nullptr}, // 171: macro sheets only
    {-1, -1, nullptr}, // 172: macro sheets only
    {-1, -1, nullptr}, // 173: macro sheets only
    {-1, -1, nullptr}, // 174: macro sheets only
    {-1, -1, nullptr}, // 175: macro sheets only
    {-1, -1, nullptr}, // 176: macro sheets only
    {-1, -1, nullptr}, // 177: macro sheets only
    {-1, -1, nullptr}, // 178: macro sheets only
    {-1, -1, nullptr}, // 179: macro sheets only
    {-1, -1, nullptr}, // 180: macro sheets only
    {-1, -1, nullptr}, // 181: macro sheets only
    {-1, -1, nullptr}, // 182: macro sheets only
    {0, 99, "PRODUCT"}, // 183
    {1, 1, "FACT"}, // 184
    {-1, -1, nullptr}, // 185: macro sheets only
    {-1, -1, nullptr}, // 186: macro sheets only
    {-1, -1, nullptr}, // 187: macro sheets only
    {-1, -1, nullptr}, // 188: macro sheets only
    {3, 3, "DPRODUCT"}, // 189
    {1, 1, "ISNONTEXT"}, // 190
    {-1, -1, nullptr}, // 191: macro sheets only
    {-1, -1, nullptr}, // 192: macro sheets only
    {1, 99, "STDEVP"}, // 193
    {1, 99, "VARP"}, // 194
    {3, 3, "DSTDEVP"}, // 195
    {3, 3, "DVARP"}, // 196
    {1, 2, "TRUNC"}, // 197
    {1, 1, "ISLOGICAL"}, // 198
    {3, 3, "DCOUNTA"}, // 199
    {-1, -1, nullptr}, // 200: macro sheets only
    {-1, -1, nullptr}, // 201: macro sheets only
    {-1, -1, nullptr}, // 202: macro sheets only
    {-1, -1, nullptr}, // 203: macro sheets only
    {1, 2, "USDOLLAR"}, // 204
    {2, 3, "FINDB"}, // 205
    {2, 3, "SEARCHB"}, // 206
    {4, 4, "REPLACEB"}, // 207
    {1, 2, "LEFTB"}, // 208
    {1, 2, "RIGHTB"}, // 209
    {3, 3, "MIDB"}, // 210
    {1, 1, "LENB"}, // 211
    {2, 2, "ROUNDUP"}, // 212
    {2, 2, "ROUNDDOWN"}, // 213
    {1, 1, "ASC"}, // 214
    {1, 1, "DBCS"}, // 215
    {2, 3, "RANK"}, // 216
    {-1, -1, nullptr}, // 217: macro sheets only
    {-1, -1, nullptr}, // 218: macro sheets only
    {2, 5, "ADDRESS"}, // 219
    {2, 3, "DAYS360"}, // 220
    {0, 0, "TODAY"}, // 221
    {5, 7, "VDB"}, // 222
    {-1, -1, nullptr}, // 223: macro sheets only
    {-1, -1, nullptr}, // 224: macro sheets only
    {-1, -1, nullptr}, // 225: macro sheets only
    {-1, -1, nullptr}, // 226: macro sheets only
    {1, 99, "MEDIAN"}, // 227
    {1, 99, "SUMPRODUCT"}, // 228
    {1, 1, "SINH"}, // 229
    {1, 1, "COSH"}, // 230
    {1, 1, "TANH"}, // 231
    {1, 1, "ASINH"}, // 232
    {1, 1, "ACOSH"}, // 233
    {1, 1, "ATANH"}, // 234
    {3, 3, "DGET"}, // 235
    {-1, -1, nullptr}, // 236: macro sheets only
    {-1, -1, nullptr}, // 237: macro sheets only
    {-1, -1, nullptr}, // 238: macro sheets only
    {-1, -1, nullptr}, // 239: macro sheets only
    {-1, -1, nullptr}, // 240: macro sheets only
    {-1, -1, nullptr}, // 241: macro sheets only
    {-1, -1, nullptr}, // 242: macro sheets only
    {-1, -1, nullptr}, // 243: macro sheets only
    {1, 1, "INFO"}, // 244
    {-1, -1, nullptr}, // 245: macro sheets only
    {-1, -1, nullptr}, // 246: macro sheets only
    {4, 5, "DB"}, // 247
    {-1, -1, nullptr}, // 248: macro sheets only
    {-1, -1, nullptr}, // 249: macro sheets only
    {-1, -1, nullptr}, // 250: macro sheets only
    {-1, -1, nullptr}, // 251: macro sheets only
    {2, 2, "FREQUENCY"}, // 252
    {-1, -1, nullptr}, // 253: macro sheets only
    {-1, -1, nullptr}, // 254: macro sheets only
    {1, 99, "255"}, // 255: named by its first argument
    {-1, -1, nullptr}, // 256: macro sheets only
    {-1, -1, nullptr}, // 257: macro sheets only
    {-1, -1, nullptr}, // 258: macro sheets only
    {-1, -1, nullptr}, // 259: macro sheets only
    {-1, -1, nullptr}, // 260: macro sheets only
    {1, 1, "ERROR.TYPE"}, // 261
    {-1, -1, nullptr}, // 262: macro sheets only
    {-1, -1, nullptr}, // 263: macro sheets only
    {-1, -1, nullptr}, // 264: macro sheets only
    {-1, -1, nullptr}, // 265: macro sheets only
    {-1, -1, nullptr}, // 266: macro sheets only
    {-1, -1, nullptr}, // 267: macro sheets only
    {-1, -1, nullptr}, // 268: macro sheets only
    {1, 99, "AVEDEV"}, // 269
    {3, 5, "BETADIST"}, // 270
    {1, 1, "GAMMALN"}, // 271
    {3, 5, "BETAINV"}, // 272
    {4, 4, "BINOMDIST"}, // 273
    {2, 2, "CHIDIST"}, // 274
    {2, 2, "CHIINV"}, // 275
    {2, 2, "COMBIN"}, // 276
    {3, 3, "CONFIDENCE"}, // 277
    {3, 3, "CRITBINOM"}, // 278
    {1, 1, "EVEN"}, // 279
    {3, 3, "EXPONDIST"}, // 280
    {3, 3, "FDIST"}, // 281
    {3, 3, "FINV"}, // 282
    {1, 1, "FISHER"}, // 283
    {1, 1, "FISHERINV"}, // 284
    {2, 2, "FLOOR"}, // 285
    {4, 4, "GAMMADIST"}, // 286
    {3, 3, "GAMMAINV"}, // 287
    {2, 2, "CEILING"}, // 288
    {4, 4, "HYPGEOMDIST"}, // 289
    {3, 3, "LOGNORMDIST"}, // 290
    {3, 3, "LOGINV"}, // 291
    {3, 3, "NEGBINOMDIST"}, // 292
    {4, 4, "NORMDIST"}, // 293
    {1, 1, "NORMSDIST"}, // 294
    {3, 3, "NORMINV"}, // 295
    {1, 1, "NORMSINV"}, // 296
    {3, 3, "STANDARDIZE"}, // 297
    {1, 1, "ODD"}, // 298
    {2, 2, "PERMUT"}, // 299
    {3, 3, "POISSON"}, // 300
    {3, 3, "TDIST"}, // 301
    {4, 4, "WEIBULL"}, // 302
    {2, 2, "SUMXMY2"}, // 303
    {2, 2, "SUMX2MY2"}, // 304
    {2, 2, "SUMX2PY2"}, // 305
    {2, 2, "CHITEST"}, // 306
    {2, 2, "CORREL"}, // 307
    {2, 2, "COVAR"}, // 308
    {3, 3, "FORECAST"}, // 309
    {2, 2, "FTEST"}, // 310
    {2, 2, "INTERCEPT"}, // 311
    {2, 2, "PEARSON"}, // 312
    {2, 2, "RSQ"}, // 313
    {2, 2, "STEYX"}, // 314
    {2, 2, "SLOPE"}, // 315
    {4, 4, "TTEST"}, // 316
    {3, 4, "PROB"}, // 317
    {1, 99, "DEVSQ"}, // 318
    {1, 99, "GEOMEAN"}, // 319
    {1, 99, "HARMEAN"}, // 320
    {0, 99, "SUMSQ"}, // 321
    {1, 99, "KURT"}, // 322
    {1, 99, "SKEW"}, // 323
    {2, 3, "ZTEST"}, // 324
    {2, 2, "LARGE"}, // 325
    {2, 2, "SMALL"}, // 326
    {2, 2, "QUARTILE"}, // 327
    {2, 2, "PERCENTILE"}, // 328
    {2, 3, "PERCENTRANK"}, // 329
    {1, 99, "MODE"}, // 330
    {2, 2, "TRIMMEAN"}, // 331
    {2, 2, "TINV"}, // 332
    {-1, -1, nullptr}, // 333: macro sheets only
    {-1, -1, nullptr}, // 334: macro sheets only
    {-1, -1, nullptr}, // 335: macro sheets only
    {0, 99, "CONCATENATE"}, // 336
    {2, 2, "POWER"}, // 337
    {-1, -1, nullptr}, // 338: macro sheets only
    {-1, -1, nullptr}, // 339: macro sheets only
    {-1, -1, nullptr}, // 340: macro sheets only
    {-1, -1, nullptr}, // 341: macro sheets only
    {1, 1, "RADIANS"}, // 342
    {1, 1, "DEGREES"}, // 343
    {2, 99, "SUBTOTAL"}, // 344
    {2, 3, "SUMIF"}, // 345
    {2, 2, "COUNTIF"}, // 346
    {1, 1, "COUNTBLANK"}, // 347
    {-1, -1, nullptr}, // 348: macro sheets only
    {-1, -1, nullptr}, // 349: macro sheets only
    {4, 4, "ISPMT"}, // 350
    {3, 3, "DATEDIF"}, // 351
    {1, 1, "DATESTRING"}, // 352
    {2, 2, "NUMBERSTRING"}, // 353
    {1, 2, "ROMAN"}, // 354
    {-1, -1, nullptr}, // 355: macro sheets only
    {-1, -1, nullptr}, // 356: macro sheets only
    {-1, -1, nullptr}, // 357: macro sheets only
    {2, 2, "GETPIVOTDATA"}, // 358
    {1, 2, "HYPERLINK"}, // 359
    {1, 1, "PHONETIC"}, // 360
    {1, 99, "AVERAGEA"}, // 361
    {1, 99, "MAXA"}, // 362
    {1, 99, "MINA"}, // 363
    {1, 99, "STDEVPA"}, // 364
    {1, 99, "VARPA"}, // 365
    {1, 99, "STDEVA"}, // 366
    {1, 99, "VARA"}, // 367
}};

} // namespace

bool XlsFunctionInfo(int AIndex, TXlsFunctionInfo &AInfo)
{
    if (AIndex < 0 || AIndex >= int(XlsFunctions.size()) || !XlsFunctions[std::size_t(AIndex)].Name)
        return false;
    AInfo = XlsFunctions[std::size_t(AIndex)];
    return true;
}
