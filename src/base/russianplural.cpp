#include "base/russianplural.h"

QString PluralForm(qint64 n, const QString& one, const QString& few, const QString& many) {
    // The remainders of a negative number are negative or zero; their magnitude is what counts.
    // (Taking the magnitude of n itself would overflow for the smallest qint64.)
    const qint64 lastTwo = n % 100 < 0 ? -(n % 100) : n % 100;
    const qint64 last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

QString CountText(qint64 n, const QString& one, const QString& few, const QString& many) {
    return QString::number(n) + u' ' + PluralForm(n, one, few, many);
}

QString GraduateCountText(qint64 n) {
    return CountText(n, QStringLiteral("выпускник"), QStringLiteral("выпускника"),
                     QStringLiteral("выпускников"));
}

QString SomeNamesText(const QStringList& names, int shown) {
    QString text = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() > shown)
        text += QStringLiteral(" и ещё %1").arg(names.size() - shown);
    return text;
}
