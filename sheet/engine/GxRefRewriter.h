#pragma once
// Shifts the relative references of a token queue in place, asking the host
// for the cell or area at the new place. A reference whose new place the host
// cannot give (off the sheet) becomes a #REF! error token in place; the
// tokens after it stay intact.

#include <cstdint>

class TGxGridCalcExpress;
class TGxTokenQueue;

// Where a sheet-qualified reference keeps its sheet from.
enum class TGxOwnSheet { SheetIndex, GlobalSheetIndex };

class TGxRefRewriter
{
public:
    TGxRefRewriter(const TGxGridCalcExpress &AEngine, std::int32_t APlainSheet, TGxOwnSheet AOwnSheet,
                   std::int32_t AOffsetCol, std::int32_t AOffsetRow);

    void Rewrite(TGxTokenQueue &ATokens) const;

private:
    // Each returns whether the token was replaced by an error token.
    bool RewriteRef(TGxTokenQueue &ATokens) const;
    bool RewriteArea(TGxTokenQueue &ATokens) const;
    void ReplaceByRefError(TGxTokenQueue &ATokens) const;
    // The sheet of the new place: the given one for references without a
    // sheet, else the old reference's own.
    std::int32_t SheetOf(bool APlain, std::int32_t ASheetIndex, std::int32_t AGlobalSheetIndex) const;

    const TGxGridCalcExpress &FEngine;
    std::int32_t FPlainSheet;
    TGxOwnSheet FOwnSheet;
    std::int32_t FOffsetCol;
    std::int32_t FOffsetRow;
};
