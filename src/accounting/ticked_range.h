// A range the user ticks in a selection window: it counts only while ticked, and then both of its
// ends are in it.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

template <typename T>
struct TickedRange {
    bool ticked = false;
    T from{};
    T to{};

    // " AND column BETWEEN ? AND ?" while ticked, else nothing.
    QString condition(const QString& column) const
    {
        return ticked ? QStringLiteral(" AND ") + column + QStringLiteral(" BETWEEN ? AND ?") : QString();
    }
    // The two ends while ticked, in the order condition() binds them.
    void bind(QVariantList& values) const
    {
        if (ticked)
            values << from << to;
    }
};
