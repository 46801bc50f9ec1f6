// Line breaking of a long plain text in pieces: the lines that start at a given offset are laid out
// within a window of the text, never the whole text at once, so a caller can stop after the lines it
// needs and continue later (or on a worker thread: nothing here touches shared state).
//
// The lines match what a QML Text with the same font, width and wrap mode makes of the whole text: line
// breaking is greedy, so a line depends only on where it starts and on the text after that start. A window
// gives every line but its last, which may have been cut by the window's end.
#pragma once

#include <QFont>
#include <QString>
#include <vector>

namespace korvel {

struct LongTextLine {
    qsizetype start = 0;  // offset of the line's first character in the text
    float height = 0;
    // Width of the line's characters; a paragraph's natural width is the sum over its lines.
    float naturalWidth = 0;
    bool endsParagraph = false;  // the line ends with a line separator or the text's end
};

struct LongTextFormat {
    QFont font;
    bool wrap = true;
    double width = 0;  // line width when wrapping
};

// `text` with its newlines as line separators, the form a plain QML Text lays out.
QString longTextDisplayForm(const QString& text);

// Appends the lines that start at `from` (a line start) to `out`, reading at least `window` characters
// when the text has them, and gives where the next line starts (text.size() at the end).
qsizetype breakLongTextLines(const QString& text, qsizetype from, qsizetype window, const LongTextFormat& format,
                             std::vector<LongTextLine>& out);

}  // namespace korvel
