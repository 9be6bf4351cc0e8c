// The states of a commitment (K_Bedehi.BGN), the same codes as a participation receipt's: 1 and
// 2 are open, 9 collected, 10 not paid, 3 posted by the accounting link. A commitment accounting
// holds keeps its state whoever tries to change it.
#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace CommitmentState {
constexpr qint32 Issued = 1;
constexpr qint32 Revisit = 2;
constexpr qint32 Posted = 3;
constexpr qint32 Collected = 9;
constexpr qint32 NotPaid = 10;
}

namespace CommitmentTexts {
inline const QString Posted = QStringLiteral("اين تعهد به حسابداري ارسال شده و وضعيت آن قابل تغيير نمي باشد");
}

// Gives the commitments of `codes` that are still open the state and the action date, in one
// statement; `marked` receives how many changed. False after a reported failure: nothing changed.
bool MDL_Mark_Commitments(const QList<qint64>& codes, qint32 state, const QString& date, qint64& marked);
