// SPDX-FileCopyrightText: 2026 Seed f956c0a2 maintainers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/shared/shown_text.h"

QString shortenedInMiddle(const QString& text) {
    if (text.size() <= kShownTextLimit)
        return text;
    qsizetype headEnd = kShownTextLimit / 2;
    qsizetype tailStart = text.size() - kShownTextLimit / 2;
    if (text.at(headEnd).isLowSurrogate())
        --headEnd; // the head ends before the pair rather than inside it
    if (text.at(tailStart).isLowSurrogate())
        ++tailStart;
    return text.left(headEnd) + QChar(0x2026) + text.mid(tailStart);
}

QString asEditShowsIt(const QString& text) {
    QString shown = text;
    for (QChar& c : shown)
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    return shown;
}

QString shownText(const QString& text) {
    return asEditShowsIt(shortenedInMiddle(text));
}
