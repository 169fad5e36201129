#pragma once
// Grows multi-line edit boxes with their text. A box has "no scroll bars"
// when both bars are switched off, and "only the vertical bar" when that one
// is always on and the other off.

class QPlainTextEdit;

class TOrviMemoHelper
{
public:
    TOrviMemoHelper() = delete;

    // Grows the box to the height its lines need (one line more after a
    // final line feed), at most AMaxHeight when that is above 0; returns the
    // new height, or -1 when the box was already high enough. An uncapped
    // box loses its scroll bars; a capped one follows AutoVScrollBar.
    static int AutoHeight(QPlainTextEdit *AMemo, int AMaxHeight);
    // Shows the vertical bar (scrolled to the end) on a box without bars that
    // is lower than its text, and removes it again once the text fits.
    static void AutoVScrollBar(QPlainTextEdit *AMemo);
};
