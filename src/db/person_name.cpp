#include "db/person_name.h"

namespace {

// A part without the blanks at its ends, '' where it is NULL.
QString trimmedPart(const QString& part)
{
    return QStringLiteral("COALESCE(TRIM(") + part + QStringLiteral("), '')");
}

}

QString MDL_Name_Sql(const QStringList& parts)
{
    if (parts.size() == 1)
        return QStringLiteral("TRIM(") + parts.front() + QLatin1Char(')');
    // Each part is added after a blank and the ends of what is joined so far are trimmed: an empty
    // part leaves no blank behind, at the ends or between two others. Cheaper than cutting off a
    // blank put before every part that holds a text, on every row a name is searched or sorted by.
    QString joined = trimmedPart(parts.front());
    for (qsizetype i = 1; i < parts.size(); ++i)
        joined = QStringLiteral("TRIM(") + joined + QStringLiteral(" || ' ' || ") + trimmedPart(parts.at(i)) + QLatin1Char(')');
    return QStringLiteral("CASE WHEN COALESCE(") + parts.join(QStringLiteral(", ")) + QStringLiteral(") IS NULL THEN NULL ELSE ")
           + joined + QStringLiteral(" END");
}

QString MDL_Name_Text(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts) {
        qsizetype begin = 0;
        qsizetype end = part.size();
        while (begin < end && part.at(begin) == QLatin1Char(' '))
            ++begin;
        while (end > begin && part.at(end - 1) == QLatin1Char(' '))
            --end;
        if (end > begin)
            kept << part.sliced(begin, end - begin);
    }
    return kept.join(QLatin1Char(' '));
}
