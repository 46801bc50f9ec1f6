#include "rendering/long_text_lines.h"

#include <QTextLayout>

namespace korvel {

QString longTextDisplayForm(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return out;
}

qsizetype breakLongTextLines(const QString& text, qsizetype from, qsizetype window, const LongTextFormat& format,
                             std::vector<LongTextLine>& out) {
    const qsizetype size = text.size();
    if (from >= size) return size;
    window = std::max<qsizetype>(window, 256);
    QTextOption option;
    option.setWrapMode(format.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    std::vector<LongTextLine> lines;
    for (;;) {
        qsizetype end = std::min(size, from + window);
        // Never split a surrogate pair.
        if (end < size && end > from && text.at(end).isLowSurrogate()) ++end;
        QTextLayout layout(text.mid(from, end - from), format.font);
        layout.setTextOption(option);
        layout.beginLayout();
        lines.clear();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            if (format.wrap) line.setLineWidth(format.width);
            const qsizetype lineEnd = from + line.textStart() + line.textLength();
            const bool paragraphEnd =
                lineEnd >= size || (lineEnd > from && text.at(lineEnd - 1) == QChar::LineSeparator);
            lines.push_back(
                {from + line.textStart(), float(line.height()), float(line.naturalTextWidth()), paragraphEnd});
        }
        layout.endLayout();
        if (end == size) {
            out.insert(out.end(), lines.begin(), lines.end());
            return size;
        }
        if (lines.size() >= 2) {
            // The last line may have been cut by the window's end: it is laid out again from its start.
            out.insert(out.end(), lines.begin(), lines.end() - 1);
            return lines.back().start;
        }
        // One line filled the whole window (no wrapping, or no break opportunity): read more.
        window *= 2;
    }
}

}  // namespace korvel
